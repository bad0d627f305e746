#pragma once
// Reading the small table files under tests/fixtures/data.

#include <fstream>
#include <sstream>
#include <string>

namespace velmora::test {

inline std::string ReadDataFixture(const std::string& name) {
  std::ifstream in(std::string(VELMORA_FIXTURES_DIR) + "/data/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace velmora::test
