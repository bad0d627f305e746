#pragma once
// Emscripten 3.1.6 ships libc++ 13, whose <charconv> has std::from_chars for integers only; the game also
// reads float and double with it (launch options, playthrough scripts). The browser build force-includes
// this header (web/CMakeLists.txt), which adds the two overloads for the general format with the standard
// contract: no leading space or '+', no hex prefix, the value untouched on error, errc::result_out_of_range
// outside the type's range. Desktop builds never see it.

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000

namespace velmora::compat {

template <typename T>
std::from_chars_result FromCharsFloat(const char* first, const char* last, T& value) {
  const char* digits = first != last && *first == '-' ? first + 1 : first;
  const bool refused = digits == last || *digits == ' ' || *digits == '\t' || *digits == '\n' || *digits == '+' ||
                       *digits == '-' || (last - digits >= 2 && digits[0] == '0' && (digits[1] | 0x20) == 'x');
  if (refused) return {first, std::errc::invalid_argument};
  const std::string text(first, last);  // strtod needs a terminated string
  char* end = nullptr;
  errno = 0;
  const T parsed = sizeof(T) == sizeof(float) ? static_cast<T>(std::strtof(text.c_str(), &end))
                                              : static_cast<T>(std::strtod(text.c_str(), &end));
  if (end == text.c_str()) return {first, std::errc::invalid_argument};
  const char* stop = first + (end - text.c_str());
  if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
  value = parsed;
  return {stop, std::errc()};
}

}  // namespace velmora::compat

namespace std {

inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format = chars_format::general) {
  return velmora::compat::FromCharsFloat(first, last, value);
}

inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
  return velmora::compat::FromCharsFloat(first, last, value);
}

}  // namespace std

#endif
