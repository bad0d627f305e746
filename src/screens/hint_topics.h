#pragma once
// Which hint topics the player has already solved, for the mark on their rows of the hint list. A topic is
// solved once each of its steps is: a step is a game flag, or an item the player holds (the tag still to be
// read, the keepsake carried), whichever comes first. The rows and texts of the list are the hints table's;
// only the mark comes from here.

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

struct HintTopicStep {
  std::string_view flag;      // done when this game flag is set (empty: only the item counts)
  std::string_view heldItem;  // or while this item is held (empty: only the flag counts)
};

struct HintTopic {
  std::string_view hintId;
  std::vector<HintTopicStep> steps;  // all of them
};

std::span<const HintTopic> HintTopics();

using GameFlagQuery = std::function<bool(const std::string&)>;
// False for a hint id without a topic row, so that a new row of the table is never marked by mistake.
bool IsHintTopicSolved(std::string_view hintId, const GameFlagQuery& flag, const GameFlagQuery& holds);

}  // namespace velmora
