#pragma once
// The text encodings of int and bool arrays in the preference store (the puzzles' entered state):
//   int array:  Base64 of [1][n x int32 little-endian]
//   bool array: Base64 of [2][n as int32 little-endian][n bits, least significant bit first]
// A value with the wrong layout reads as an empty array with a log line naming the key.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/preferences.h"

namespace velmora {

class PreferenceArrays {
 public:
  static std::string EncodeIntArray(std::span<const int> values);
  static std::string EncodeBoolArray(const std::vector<bool>& values);
  // `key` only names the value in the log lines.
  static std::vector<int> DecodeIntArray(std::string_view key, std::string_view text);
  static std::vector<bool> DecodeBoolArray(std::string_view key, std::string_view text);

  // Store access; an absent key reads as an empty array. Setters do not flush.
  static std::vector<int> GetIntArray(const Preferences& store, std::string_view key);
  static std::vector<bool> GetBoolArray(const Preferences& store, std::string_view key);
  static void SetIntArray(Preferences& store, std::string_view key, std::span<const int> values);
  static void SetBoolArray(Preferences& store, std::string_view key, const std::vector<bool>& values);
};

}  // namespace velmora
