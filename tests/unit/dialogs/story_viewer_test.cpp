// The story viewer and the plain typewriter: the one-second start, 0.05 s a character, a tap completing a
// line, the next tap going on (line, page, close), skip, and pages in the device language.

#include "data/story_items.h"
#include "dialogs_fixture.h"
#include "platform/log.h"
#include "screens/story_controller.h"
#include "screens/text_controller.h"

namespace velmora::testing {
namespace {

// The middle of a 750 by 1334 pixel screen.
constexpr Vector2 kScreenCentre{375.0f, 667.0f};

class StoryViewerTest : public DialogsTest {
 protected:
  // The controller types into the Text on its own object, so both components are put on the same
  // one.
  void SetUp() override {
    DialogsTest::SetUp();
    GameObject* object = GameObject::Create("StoryText");
    label = object->AddComponent<Text>();
    story = object->AddComponent<StoryController>();
  }
  // Pages are handed over directly, without the story table. The id only has to come back in
  // host.closedStories when the viewer closes.
  void Begin(StoryPageList pages) {
    story->scenarioList = std::move(pages);
    story->InitAndStart("story002");
  }
  void Tap() { runner.TapAt(kScreenCentre); }
  // Past the countdown and into the first line.
  void StartTyping() {
    // The 0.05 s beyond the countdown is worth about one character. The ASSERT below leaves only
    // this helper; the calling test carries on after a failure.
    runner.StepSeconds(1.05f);
    ASSERT_TRUE(story->startFlag);
  }
  Text* label = nullptr;
  StoryController* story = nullptr;
};

TEST_F(StoryViewerTest, TypingBeginsAfterOneSecondAndATapBeforeDoesNothing) {
  Begin({{"0123456789"}});
  runner.StepSeconds(0.5f);
  Tap();
  // The clock stands at 0.8 s here, still inside the countdown, and the next 0.25 s take it to
  // 1.05 s.
  runner.StepSeconds(0.3f);
  EXPECT_FALSE(story->startFlag);
  EXPECT_EQ(label->text, "");
  runner.StepSeconds(0.25f);
  EXPECT_TRUE(story->startFlag);
  EXPECT_TRUE(story->messageFlow);
  EXPECT_LT(label->text.size(), 10u) << "the early tap did not complete the line";
}

TEST_F(StoryViewerTest, ALineTypesAtFiveHundredthsOfASecondACharacter) {
  Begin({{"0123456789"}});  // 10 characters: 0.5 s
  StartTyping();
  runner.StepSeconds(0.25f);
  // About 0.3 s of typing makes 6 characters at most; the lower bound of 4 leaves room for frame
  // rounding.
  EXPECT_GE(label->text.size(), 4u);
  EXPECT_LE(label->text.size(), 6u);
  EXPECT_TRUE(story->messageFlow);
  runner.StepSeconds(0.3f);
  EXPECT_EQ(label->text, "0123456789");
  runner.StepFrames(1);
  EXPECT_FALSE(story->messageFlow) << "the line counts as complete once shown whole";
}

TEST_F(StoryViewerTest, JapaneseLinesGrowByWholeCharacters) {
  Begin({{"あいうえおかきくけこ"}});
  StartTyping();
  const std::string line = "あいうえおかきくけこ";
  // Each of these characters takes three bytes in UTF-8, so a length that is no multiple of 3
  // means a broken one. Forty frames of 1/60 s are about 0.67 s, enough for ten characters at 0.05
  // s.
  for (int frame = 0; frame < 40; ++frame) {
    runner.StepFrames(1);
    ASSERT_EQ(label->text.size() % 3, 0u) << "cut inside a character: " << label->text;
    ASSERT_EQ(line.substr(0, label->text.size()), label->text);
  }
  EXPECT_EQ(label->text, line);
}

TEST_F(StoryViewerTest, TapsCompleteALineThenGoOnByLineAndPageAndFinallyClose) {
  Begin({{"first line", "second line"}, {"next page"}});
  StartTyping();
  Tap();
  EXPECT_EQ(label->text, "first line");
  EXPECT_FALSE(story->messageFlow);

  Tap();  // the next line types below the first
  EXPECT_TRUE(story->messageFlow);
  // "second line" has 11 characters and needs 0.55 s, so a full second shows it whole without a
  // completing tap.
  runner.StepSeconds(1.0f);
  EXPECT_EQ(label->text, "first line\n\nsecond line");

  Tap();  // the next page starts empty
  EXPECT_EQ(story->currentPage, 1);
  EXPECT_EQ(label->text.find("first line"), std::string::npos);
  Tap();
  EXPECT_EQ(label->text, "next page");
  EXPECT_TRUE(host.closedStories.empty());

  Tap();  // after the last line of the last page
  EXPECT_EQ(host.closedStories, std::vector<std::string>{"story002"});
  Tap();
  runner.StepFrames(2);
  EXPECT_EQ(host.closedStories.size(), 1u) << "closed once";
}

TEST_F(StoryViewerTest, SkipClosesAtOnceEvenDuringTheCountdown) {
  Begin({{"a line"}});
  runner.StepSeconds(0.2f);
  story->ButtonClickForSkipStory();
  EXPECT_EQ(host.closedStories, std::vector<std::string>{"story002"});
  // This goes well past the end of the countdown, which must neither start typing nor close the
  // story again.
  runner.StepSeconds(1.5f);
  EXPECT_EQ(host.closedStories.size(), 1u);
  EXPECT_EQ(label->text, "");
}

TEST_F(StoryViewerTest, AStoryWithoutLinesIsClosedWithALogLine) {
  // Capturing starts before the story does, so the message is caught whether it comes at once or
  // after the countdown.
  LogCapture log;
  Begin({});
  runner.StepSeconds(1.1f);
  EXPECT_EQ(host.closedStories, std::vector<std::string>{"story002"});
  EXPECT_TRUE(log.Contains("has no line"));
}

TEST_F(StoryViewerTest, ShowStoryTakesThePagesInTheDeviceLanguage) {
  // The columns are story id, page number, Japanese text and English text. Rows with the same page
  // number become lines of one page, so three rows give two pages. French has no column and gets
  // the English text.
  StoryItems::LoadStoryItemsFromText("story002\t1\t一行目\tFirst line\nstory002\t1\t二行目\tSecond line\n"
                                     "story002\t2\t次のページ\tNext page\n",
                                     "");
  const struct {
    const char* language;
    StoryPageList pages;
  } cases[] = {{"Japanese", {{"一行目", "二行目"}, {"次のページ"}}},
               {"English", {{"First line", "Second line"}, {"Next page"}}},
               {"French", {{"First line", "Second line"}, {"Next page"}}}};
  for (const auto& c : cases) {
    language = c.language;
    story->ShowStory("story002");
    EXPECT_EQ(story->scenarioList, c.pages) << c.language;
    EXPECT_EQ(story->storyId, "story002");
    EXPECT_TRUE(story->readyFlag);
  }
  // The story table is static and outlives the fixture, so it is emptied to keep these rows out of
  // later tests.
  StoryItems::storyItems.clear();
}

TEST_F(StoryViewerTest, ThePlainTypewriterStartsEachLineAtATap) {
  GameObject* object = GameObject::Create("Typewriter");
  Text* text = object->AddComponent<Text>();
  auto* typewriter = object->AddComponent<TextController>();
  typewriter->scenarios = {"abcd", "ef"};
  runner.StepFrames(1);  // Start types line 0
  runner.StepSeconds(0.1f);
  EXPECT_EQ(text->text, "ab");
  Tap();  // no completion step: the next line starts at once
  // currentLine counts the lines already started, so 2 means both have been taken and the next tap
  // finds nothing to type.
  EXPECT_EQ(typewriter->currentLine, 2);
  runner.StepSeconds(0.2f);
  EXPECT_EQ(text->text, "ef");
  Tap();  // no lines left
  runner.StepFrames(1);
  EXPECT_EQ(text->text, "ef");
  EXPECT_EQ(typewriter->editedText, "ef");
}

}  // namespace
}  // namespace velmora::testing
