// The solved marks of the hint list cover the shipped hints table: every hint has a topic, which a new game
// leaves unsolved and the end of the game leaves solved.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "screens/hint_topics.h"

namespace velmora::test {
namespace {

std::vector<std::string> ShippedHintIds() {
  std::ifstream in(std::filesystem::path(VELMORA_SOURCE_DIR) / "content" / "tables" / "hints.tsv");
  std::vector<std::string> ids;
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) ids.push_back(line.substr(0, line.find('\t')));
  return ids;
}

TEST(HintTopics, EveryShippedHintHasATopicThatOnlyTheGameItselfSolves) {
  const std::vector<std::string> ids = ShippedHintIds();
  ASSERT_FALSE(ids.empty());
  const GameFlagQuery none = [](const std::string&) { return false; };
  const GameFlagQuery all = [](const std::string&) { return true; };
  for (const std::string& id : ids) {
    EXPECT_FALSE(IsHintTopicSolved(id, none, none)) << id << ": solved in a new game";
    EXPECT_TRUE(IsHintTopicSolved(id, all, none) || IsHintTopicSolved(id, none, all)) << id << ": no topic row";
  }
  EXPECT_FALSE(IsHintTopicSolved("hint999", all, all)) << "a hint the table gains later is never marked";
}

}  // namespace
}  // namespace velmora::test
