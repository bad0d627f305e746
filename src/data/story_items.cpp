/*
 * Gathers the rows of two texts in one static list and turns the rows of a story into pages of
 * text lines. Both loaders go through AppendFromText, which leaves out rows without a usable page
 * number. GetStoryListFromId scans the list anew on each call, so it shows what the last load left
 * there.
 */
#include "data/story_items.h"

#include <string>
#include <utility>

#include "data/game_language.h"
#include "data/table_lookup.h"
#include "data/table_text_source.h"
#include "platform/log.h"

namespace velmora {

bool StoryItems::InitProcess(std::string_view titleId) { return LoadStoryItemsData(titleId); }

bool StoryItems::LoadStoryItemsData(std::string_view /*titleId*/) {
  storyItems.clear();
  const auto stories = TableTextSource::BundleText(kBundleName, kAssetName);
  if (stories) AppendFromText(*stories, kAssetName);
  const auto tutorial = TableTextSource::ResourceText(kTutorialResource);
  if (tutorial) AppendFromText(*tutorial, kTutorialResource);
  TableTextSource::ReleaseUnusedResources();
  // Tells only whether both texts were found; a text whose rows were all rejected still counts as
  // found.
  return stories && tutorial;
}

std::size_t StoryItems::LoadStoryItemsFromText(std::string_view storiesText, std::string_view tutorialText) {
  storyItems.clear();
  return AppendFromText(storiesText, kAssetName) + AppendFromText(tutorialText, kTutorialResource);
}

std::size_t StoryItems::AppendFromText(std::string_view text, std::string_view tableName) {
  return ParseTableText(text, tableName, kFieldsRead, [tableName](const TableFields& fields, std::size_t lineNumber) {
    const auto page = ParseTableInt32(fields[1]);
    if (!page) {
      // The page number places the line; without it the line cannot be shown in the right place.
      Debug::LogError("Table \"" + std::string(tableName) + "\" line " + std::to_string(lineNumber) +
                      ": storyPage \"" + std::string(fields[1]) + "\" is not an integer; line skipped.");
      // False keeps the row out of the parser's count of accepted lines.
      return false;
    }
    storyItems.push_back(StoryItem{std::string(fields[0]), *page, std::string(fields[2]), std::string(fields[3])});
    return true;
  });
}

StoryItem* StoryItems::GetStoryItemAtIndex(int index) { return table_lookup::AtIndex(storyItems, index); }

int StoryItems::GetStoryItemIndexFromId(std::string_view id) {
  return table_lookup::IndexFromId(storyItems, &StoryItem::storyId, id);
}

StoryItem* StoryItems::GetStoryItemFromId(std::string_view id) {
  return table_lookup::FromId(storyItems, &StoryItem::storyId, id);
}

StoryPageList StoryItems::GetStoryListFromId(std::string_view storyId, bool needTutorial, std::string_view language) {
  StoryPageList pages;
  AppendPages(pages, storyId, language);
  // The flag alone is not enough: with `needTutorial` set, "story002" still yields just its own
  // pages.
  if (needTutorial && storyId == kTutorialHostStoryId) AppendPages(pages, kTutorialStoryId, language);
  return pages;
}

StoryPageList StoryItems::GetStoryListFromId(std::string_view storyId, bool needTutorial) {
  return GetStoryListFromId(storyId, needTutorial, GameLanguage::SystemLanguage());
}

// Each scan starts from page number 0 but keeps adding to the page list's last page, so a second
// story that begins at page 1 starts a page of its own.
void StoryItems::AppendPages(StoryPageList& pages, std::string_view storyId, std::string_view language) {
  std::int32_t lastPage = 0;
  for (const StoryItem& record : storyItems) {
    if (record.storyId != storyId) continue;
    // Compares with the previous matching row only, so the numbers mark breaks and are not sorted:
    // rows 1, 1, 2 give two pages, while 1, 2, 1 give three.
    if (record.storyPage != lastPage) pages.emplace_back();
    // A first row numbered 0 equals the starting `lastPage`, so no page has been opened yet, and
    // calling back() on the empty list would be undefined behaviour.
    if (!pages.empty()) {
      pages.back().push_back(GameLanguage::Shown(record.storyDescriptionJP, record.storyDescriptionEN, language));
    }
    lastPage = record.storyPage;
  }
}

}  // namespace velmora
