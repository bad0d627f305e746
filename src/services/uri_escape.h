#pragma once
// Percent-encoding of a UTF-8 text for a URI component: the unreserved characters (letters, digits, "-",
// ".", "_", "~") stay as they are and every other byte becomes "%XX" in upper-case hexadecimal, so line
// feeds, blanks, reserved characters and every byte of a multi-byte character are escaped.

#include <string>
#include <string_view>

namespace velmora {

class UriEscape {
 public:
  static std::string EscapeDataString(std::string_view text);
  static bool IsUnreserved(char c);
};

}  // namespace velmora
