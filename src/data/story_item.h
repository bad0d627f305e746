#pragma once
// One row of the "stories" table or of the built-in tutorial: one line of one page of a story.

#include <cstdint>
#include <string>

namespace velmora {

struct StoryItem {
  std::string storyId;          // "story" + three digits, or "tutorial001"
  std::int32_t storyPage = 0;   // pages of a story count from 1, its rows consecutive
  std::string storyDescriptionJP;
  std::string storyDescriptionEN;

  bool operator==(const StoryItem&) const = default;
};

}  // namespace velmora
