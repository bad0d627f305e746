/*
 * Loads the fixture files as text and turns them into bytes or entry pairs, which the tests
 * compare with codec results; kNrbfFixtures names the cases and tells which table kind each one
 * holds.
 */
#pragma once
// Reading the .NET dictionary fixtures: .b64 (the game's stored text), .hex (the message bytes) and
// .txt (the expected entries, key TAB value per line, in message order).

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace velmora::testing {

inline std::filesystem::path NrbfFixture(const std::string& name) {
  return std::filesystem::path(VELMORA_FIXTURES_DIR) / "nrbf-dotnet" / name;
}

inline std::string ReadWhole(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline std::string Trimmed(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
  return s;
}

inline std::vector<std::uint8_t> FromHex(const std::string& hex) {
  std::vector<std::uint8_t> out;
  // Two digits make one byte, so ff gives 255; an odd last digit is left out.
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    out.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  }
  return out;
}

inline std::vector<std::pair<std::string, std::string>> ReadEntries(const std::string& text) {
  std::vector<std::pair<std::string, std::string>> out;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    // An entry with an empty key still has its TAB, so a blank line cannot be an entry.
    if (line.empty()) continue;
    const auto tab = line.find('\t');
    // The first TAB splits the line; without one the whole line is the key and the value is empty.
    out.emplace_back(line.substr(0, tab), tab == std::string::npos ? "" : line.substr(tab + 1));
  }
  return out;
}

struct NrbfFixtureCase {
  const char* name;
  bool boolTable;
};

inline const NrbfFixtureCase kNrbfFixtures[] = {
    {"a_empty_string_bool", true},
    {"b_string_bool_3", true},
    {"e_empty_string_int", false},
    {"f_string_int_3", false},
};

}  // namespace velmora::testing
