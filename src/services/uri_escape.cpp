/*
 * Builds the escaped text in one pass over the bytes, with no decoding of UTF-8.
 */
#include "services/uri_escape.h"

namespace velmora {

bool UriEscape::IsUnreserved(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

std::string UriEscape::EscapeDataString(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string escaped;
  escaped.reserve(text.size() * 3);
  for (const char c : text) {
    if (IsUnreserved(c)) {
      escaped.push_back(c);
      continue;
    }
    // Where char is signed, 0xE3 would be negative and its shift would index before kHex; as
    // unsigned it gives "%E3".
    const auto byte = static_cast<unsigned char>(c);
    escaped.push_back('%');
    escaped.push_back(kHex[byte >> 4]);
    escaped.push_back(kHex[byte & 0x0F]);
  }
  return escaped;
}

}  // namespace velmora
