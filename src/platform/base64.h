#pragma once
// Base64 with the standard alphabet and '=' padding, no line breaks: the text form of the save file,
// of the flag tables inside it and of the stored-preference arrays.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

class Base64 {
 public:
  static std::string Encode(std::span<const std::uint8_t> bytes);
  static std::string Encode(std::string_view bytes);

  // Decodes `text`; ASCII whitespace anywhere (a trailing line break, wrapped lines) is skipped.
  // Returns an empty optional for a character outside the alphabet, a length that is not a whole
  // number of 4-character groups, or padding anywhere but at the end.
  static std::optional<std::vector<std::uint8_t>> Decode(std::string_view text);
  // The same, returning the bytes as a string (for texts such as UTF-8 JSON).
  static std::optional<std::string> DecodeToString(std::string_view text);
};

}  // namespace velmora
