// The story viewer's pages: page breaks, the language column and the tutorial that follows story001.

#include <gtest/gtest.h>

#include <string>

#include "data/game_language.h"
#include "data/story_items.h"
#include "tests/unit/data/data_fixtures.h"

namespace velmora {
namespace {

// The story table is static, so it is loaded afresh for each test; tests further down replace it
// with rows of their own.
class StoryPages : public ::testing::Test {
 protected:
  void SetUp() override {
    StoryItems::LoadStoryItemsFromText(test::ReadDataFixture("stories.tsv"), test::ReadDataFixture("tutorial.tsv"));
  }
};

// The outer list holds pages and the inner lists hold lines: story001 has a page of two lines,
// then a page of one.
const StoryPageList kStory001JP = {{"目が覚めると、知らない部屋にいた。", "窓はない。"}, {"扉の向こうで足音がする。"}};
const StoryPageList kTutorialJP = {{"画面をタップして調べよう。"}, {"アイテムは下のバーに入る。"}};

TEST_F(StoryPages, RowsOfOnePageNumberMakeOnePage) {
  EXPECT_EQ(StoryItems::GetStoryListFromId("story001", false, "Japanese"), kStory001JP);
  // An unknown id gives a list without pages, not one empty page.
  EXPECT_EQ(StoryItems::GetStoryListFromId("story009", false, "Japanese"), StoryPageList{});
}

TEST_F(StoryPages, TheTutorialFollowsStory001OnlyWhenNeeded) {
  StoryPageList withTutorial = kStory001JP;
  // The tutorial's two pages come after the story's two as pages of their own, four in all.
  withTutorial.insert(withTutorial.end(), kTutorialJP.begin(), kTutorialJP.end());
  EXPECT_EQ(StoryItems::GetStoryListFromId("story001", true, "Japanese"), withTutorial);
  EXPECT_EQ(StoryItems::GetStoryListFromId("story001", false, "Japanese"), kStory001JP);
  // Any other story is left alone, flag or not.
  EXPECT_EQ(StoryItems::GetStoryListFromId("story002", true, "Japanese"), (StoryPageList{{"外の光がまぶしい。"}}));
}

TEST_F(StoryPages, OtherLanguagesReadTheEnglishColumnAndAnEmptyLineShowsDots) {
  EXPECT_EQ(StoryItems::GetStoryListFromId("story001", false, "English"),
            (StoryPageList{{"I woke in a room I did not know.", "There are no windows."}, {"Footsteps beyond the door."}}));
  // Index [1][0] is the first line of the second page.
  EXPECT_EQ(StoryItems::GetStoryListFromId("story001", false, "French")[1][0], "Footsteps beyond the door.");
  EXPECT_EQ(StoryItems::GetStoryListFromId("story002", false, "English"), (StoryPageList{{"……"}}));
}

// Without a language argument the call asks the installed source each time. The lambda refers to
// the local string, so the source has to be cleared before this function returns.
TEST_F(StoryPages, TheSystemLanguageIsAskedAtEachCall) {
  std::string language = "Japanese";
  GameLanguage::SetSystemLanguageSource([&language] { return language; });
  EXPECT_EQ(StoryItems::GetStoryListFromId("story001", false)[1][0], "扉の向こうで足音がする。");
  language = "English";
  EXPECT_EQ(StoryItems::GetStoryListFromId("story001", false)[1][0], "Footsteps beyond the door.");
  GameLanguage::SetSystemLanguageSource(nullptr);
}

// The cases fit one rule: a row opens a page when its number differs from the row before it,
// counting from 0. In "0:a 1:b" the first row sees no change and has no page to join, so it is
// lost; in "1:a 2:b 1:c" each number differs from the last, giving three pages.
TEST(StoryPageBreaks, FollowThePageNumberOfEachRowInTurn) {
  struct Case {
    const char* name;
    const char* rows;  // "page:line" pairs of story001, one row each
    StoryPageList pages;
  };
  const Case cases[] = {
      {"page zero before any page is dropped", "0:a 1:b", {{"b"}}},
      {"page zero after a page starts a page", "1:a 0:b", {{"a"}, {"b"}}},
      {"a repeated number after a break starts again", "1:a 2:b 1:c", {{"a"}, {"b"}, {"c"}}},
      {"numbers need not be consecutive", "3:a 3:b 7:c", {{"a", "b"}, {"c"}}},
  };
  for (const Case& c : cases) {
    std::string text;
    std::string rows = c.rows;
    // The loop has no step of its own. For "0:a 1:b" start goes from 0 to 4 and then to 8, past
    // the length of 7, which ends it.
    for (std::size_t start = 0; start < rows.size();) {
      std::size_t end = rows.find(' ', start);
      if (end == std::string::npos) end = rows.size();
      const std::string row = rows.substr(start, end - start);
      const std::size_t colon = row.find(':');
      // Builds the columns id, page, Japanese and English, so "0:a" becomes story001, 0, a and a
      // dash. The final line feed is needed, since the parser drops a last line without one.
      text += "story001\t" + row.substr(0, colon) + "\t" + row.substr(colon + 1) + "\t-\n";
      start = end + 1;
    }
    StoryItems::LoadStoryItemsFromText(text, "");
    EXPECT_EQ(StoryItems::GetStoryListFromId("story001", false, "Japanese"), c.pages) << c.name;
  }
}

// The story ends on page 1 and the tutorial starts at 0, yet "t" lands beside "a". The page number
// therefore starts again from 0 for the tutorial while the pages already built are kept; row 1
// then opens the page with "u".
TEST(StoryPageBreaks, ATutorialStartingAtPageZeroJoinsTheStorysLastPage) {
  StoryItems::LoadStoryItemsFromText("story001\t1\ta\t-\n", "tutorial001\t0\tt\t-\ntutorial001\t1\tu\t-\n");
  EXPECT_EQ(StoryItems::GetStoryListFromId("story001", true, "Japanese"), (StoryPageList{{"a", "t"}, {"u"}}));
}

}  // namespace
}  // namespace velmora
