#pragma once
// The "stories" table followed by the built-in tutorial story ("Text/tutorial", same layout), and the
// page builder of the story viewer.
// The list is filled once per start of the game scene; pointers from the lookups stay valid until
// the next load.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "data/story_item.h"
#include "data/table_parser.h"

namespace velmora {

// A story as the viewer shows it: pages in order, each a list of text lines.
using StoryPageList = std::vector<std::vector<std::string>>;

class StoryItems {
 public:
  static constexpr std::string_view kBundleName = "ab_brimvale9_text";
  static constexpr std::string_view kAssetName = "stories";
  static constexpr std::string_view kTutorialResource = "Text/tutorial";
  static constexpr std::string_view kTutorialStoryId = "tutorial001";
  static constexpr std::string_view kTutorialHostStoryId = "story001";
  static constexpr std::size_t kFieldsRead = 4;

  static inline std::vector<StoryItem> storyItems;

  // Loads both parts afresh; the title id is not used. False when either text was not found (the
  // other part is still read).
  static bool InitProcess(std::string_view titleId);
  // Clears the list, reads "stories" from its bundle, appends the built-in tutorial, then releases
  // unused resources.
  static bool LoadStoryItemsData(std::string_view titleId);
  // Replaces the list with the records of `storiesText` followed by those of `tutorialText`;
  // returns how many were read.
  static std::size_t LoadStoryItemsFromText(std::string_view storiesText, std::string_view tutorialText);

  static StoryItem* GetStoryItemAtIndex(int index);
  // Position of the first row of that story, or 0 when there is none.
  static int GetStoryItemIndexFromId(std::string_view id);
  // The first row of that story, or nullptr.
  static StoryItem* GetStoryItemFromId(std::string_view id);

  // The pages of a story in `language` (the Japanese lines for "Japanese", the English ones
  // otherwise; an empty line shows as "……"). A new page starts whenever a row's page number differs
  // from the previous row's; a row numbered 0 before any page is dropped. With `needTutorial` set,
  // the pages of "tutorial001" follow those of "story001".
  static StoryPageList GetStoryListFromId(std::string_view storyId, bool needTutorial, std::string_view language);
  // The same in the current system language.
  static StoryPageList GetStoryListFromId(std::string_view storyId, bool needTutorial);

 private:
  static std::size_t AppendFromText(std::string_view text, std::string_view tableName);
  static void AppendPages(StoryPageList& pages, std::string_view storyId, std::string_view language);
};

}  // namespace velmora
