// Story pages and endings: the ending chosen by the key items held, the clear marks it stores, the title
// view's ending buttons, locked and unlocked, and a replay through the advert gate.

#include <gtest/gtest.h>

#include "game_scene_fixture.h"
#include "persistence/preference_keys.h"
#include "persistence/stored_preferences.h"
#include "platform/image.h"

namespace velmora::test {
namespace {

// Turns the hook calls into lines of text in one shared list, so a single comparison checks which
// hooks ran, with what arguments and in what order, and that no other recorded hook ran.
class RecordingHooks : public GameControllerHooks {
 public:
  void DisplayMessage(const std::string& text) override { calls.push_back("message " + text); }
  void StartStory(const std::string& storyId, const std::string& backgroundId) override {
    calls.push_back("story " + storyId + " over " + backgroundId);
  }
  // Grants the replay at once, inside the call, after recording it. An empty callback is
  // tolerated.
  void RequestEndingReplay(int selectedEnding, std::function<void()> granted) override {
    calls.push_back("replay gate " + std::to_string(selectedEnding));
    if (granted) granted();
  }
  void ShowReviewPrompt() override { calls.push_back("review"); }
  void ShowReplayHint() override { calls.push_back("replay hint"); }
  // Hands over the list and leaves it empty, so a check sees just the calls made since the
  // previous Take.
  std::vector<std::string> Take() { return std::exchange(calls, {}); }
  std::vector<std::string> calls;
};

class GameStory : public GameScene {
 protected:
  GameManager& Playing() {
    GameManager& gm = PlayingInFirstRoom([this](GameManager& manager) {
      manager.controllerHooks = [this]() -> GameControllerHooks* { return &hooks_; };
    });
    // Drops the calls made while the scene opened, so that they do not appear in a test's first
    // check.
    hooks_.Take();
    return gm;
  }
  std::string Picture(std::string_view path) { return Ui(path)->GetComponent<Image>()->spriteName(); }
  bool Cleared(std::string_view key) { return StoredPreferences::GetBool(*prefs_, key); }
  RecordingHooks hooks_;
};

TEST_F(GameStory, TheKeyItemsHeldChooseTheEndingAndItsClearMarks) {
  struct Case {
    std::vector<std::string> held;
    const char* story;
    const char* picture;
    std::vector<const char*> unlocked;  // the buttons with their unlocked picture afterwards
  };
  // The second and third cases differ by one item, item032 in place of item001, and that changes
  // the ending. A better ending also unlocks the buttons of the lesser ones, so BadButton is
  // unlocked in all three.
  const std::vector<Case> cases = {
      {{}, "story004", "brimvale9_bg_ending04", {"BadButton"}},
      {{"item045", "item001", "item051"}, "story003", "brimvale9_bg_ending03", {"NormalButton", "BadButton"}},
      {{"item051", "item032", "item045"}, "story002", "brimvale9_bg_ending02", {"TrueButton", "NormalButton", "BadButton"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.story);
    // Clear marks outlive a scene, so they are wiped before the next pass; otherwise a button
    // could look unlocked because of an earlier case.
    prefs_->DeleteAll();
    GameManager& gm = Playing();
    for (const std::string& id : c.held) gm.AddKeyItem(id, false, false);
    gm.CloseAllPopupItems();
    gm.GoEnding();
    EXPECT_EQ(hooks_.Take(), std::vector<std::string>{std::string("story ") + c.story + " over bg_ending01"});
    EXPECT_TRUE(Shown("StoryDialog"));
    EXPECT_FALSE(Shown("Header"));
    EXPECT_EQ(Picture("StoryDialog/Container/Background/Image"), "brimvale9_bg_ending01");
    // The story opens over the same background in all three cases. The chosen ending already shows
    // in the picture of EndingDialog, which is set before that dialog appears.
    EXPECT_EQ(Picture("EndingDialog/Container/Background/Image"), c.picture);

    gm.ClosePopupDialogStory(c.story);
    EXPECT_FALSE(Shown("StoryDialog"));
    EXPECT_TRUE(Shown("EndingDialog"));
    EXPECT_EQ(hooks_.Take(), std::vector<std::string>{"replay hint"});
    EXPECT_TRUE(Cleared(PreferenceKeys::kCleared));
    // A second Preferences object reads the file afresh, so the mark is found only if it was
    // really written and not just held in memory by prefs_.
    Preferences reread(prefs_->File());  // flushed to the file
    EXPECT_EQ(StoredPreferences::GetBool(reread, PreferenceKeys::kCleared3), true);

    gm.RefreshEndingButtonImages();
    for (const char* button : {"TrueButton", "NormalButton", "BadButton"}) {
      const bool unlocked = std::find(c.unlocked.begin(), c.unlocked.end(), std::string_view(button)) != c.unlocked.end();
      // One comparison checks both directions: the locked picture must be there when the button is
      // not listed, and must be absent when it is.
      EXPECT_EQ(Picture(std::string("TopView/Canvas/EndingButtons/") + button) == "bt_end_locked", !unlocked) << button;
    }
    // The scene is closed before its save file is removed, so that the next pass starts a new game
    // without the items held in this one.
    CloseGameScene();
    fs::remove(SaveFile::Path());
  }
}

TEST_F(GameStory, NoEndingIsChosenOnceTheGameIsMarkedFinished) {
  GameManager& gm = Playing();
  gm.SetGameFlag("keed1", true);
  gm.GoEnding();
  // An empty call list together with a closed dialog shows that GoEnding did nothing visible here,
  // although with no key items it would otherwise pick story004.
  EXPECT_TRUE(hooks_.Take().empty());
  EXPECT_FALSE(Shown("StoryDialog"));
}

TEST_F(GameStory, ClosingTheOpeningStoryBringsBackTheHeaderAndStoresNoClearMark) {
  GameManager& gm = Playing();
  gm.DisplayStory("story001", "bg_game01_01");
  EXPECT_EQ(hooks_.Take(), std::vector<std::string>{"story story001 over bg_game01_01"});
  EXPECT_FALSE(Shown("Header"));
  EXPECT_FALSE(Shown("Footer"));
  // The story id decides what follows: story001 leads back to the room, while the ending stories
  // above lead to EndingDialog and store clear marks.
  gm.ClosePopupDialogStory("story001");
  for (const char* area : {"Header", "Footer", "HeaderAdArea", "FooterAdArea"}) EXPECT_TRUE(Shown(area)) << area;
  EXPECT_FALSE(Shown("EndingDialog"));
  EXPECT_FALSE(Cleared(PreferenceKeys::kCleared));
  EXPECT_TRUE(hooks_.Take().empty());
}

// The opening story closes over the cell's first message: the closing tap leaves the message on its first
// page, and the next tap turns it.
TEST_F(GameStory, TheTapClosingTheStoryLeavesTheMessageUnderItOnItsFirstPage) {
  GameManager& gm = Playing();
  // The page shown last is created first. Both calls add to one popup, which is why its text list
  // has two entries below.
  gm.CreatePopupItem(false, true, kPopupNarration, "Second page", false, false, nullptr, nullptr, nullptr, "");
  gm.CreatePopupItem(true, false, kPopupNarration, "First page", false, false, nullptr, nullptr, nullptr, "");
  gm.OpenPopupArea();
  ASSERT_EQ(gm.popupItems.back().popupCustomTextList.size(), 2u);
  gm.DisplayStory("story001", "bg_game01_01");
  gm.ClosePopupDialogStory("story001");
  // No time passes between closing the story and this tap, so it plays the part of the closing
  // touch still reaching the room.
  TapPath(InRoom("bg_game01_01", "object001/Object"));
  EXPECT_EQ(gm.popupItems.back().popupCustomTextList.size(), 2u);
  // After 0.4 s the same tap on the same object counts again and turns the page.
  runner_->StepSeconds(0.4f);
  TapPath(InRoom("bg_game01_01", "object001/Object"));
  EXPECT_EQ(gm.popupItems.back().popupCustomTextList.size(), 1u);
}

TEST_F(GameStory, LockedEndingButtonsTellTheirConditionAndUnlockedOnesReplayWithoutAReview) {
  GameManager& gm = Playing();
  gm.ButtonClickForHome();
  runner_->StepSeconds(1.2f);
  ASSERT_TRUE(Shown("TopView"));
  TakeSounds();
  // Stores the marks directly instead of playing the endings. kCleared1 is left out, so the True
  // End button stays locked while the Normal End button is open.
  StoredPreferences::SetBool(*prefs_, PreferenceKeys::kCleared, true);
  StoredPreferences::SetBool(*prefs_, PreferenceKeys::kCleared2, true);
  StoredPreferences::SetBool(*prefs_, PreferenceKeys::kCleared3, true);
  StoredPreferences::SetBool(*prefs_, PreferenceKeys::kClearIntroShown, true);

  gm.ButtonClickForTrueEnd();
  EXPECT_EQ(hooks_.Take(), std::vector<std::string>{"message If you get True Ending this will be unlocked."});
  EXPECT_EQ(TakeSounds(), std::vector<std::string>{"se_button1"});
  EXPECT_EQ(gm.selectedEnding, 0);

  gm.ButtonClickForNormalEnd();
  // The gate is asked at once, but the story starts later, during the wait that follows. This
  // exact match would fail if both came together.
  EXPECT_EQ(hooks_.Take(), std::vector<std::string>{"replay gate 2"});
  runner_->StepSeconds(1.2f);
  EXPECT_EQ(hooks_.Take(), std::vector<std::string>{"story story003 over bg_ending01"});
  EXPECT_FALSE(Shown("TopView"));
  EXPECT_EQ(Picture("EndingDialog/Container/Background/Image"), "brimvale9_bg_ending03");
  gm.ClosePopupDialogStory("story003");
  EXPECT_TRUE(Shown("EndingDialog"));
  // kClearIntroShown is set, and with it a first clear asks for a review, as the next test shows.
  // The empty list is therefore due to this being a replay.
  EXPECT_TRUE(hooks_.Take().empty());  // a replay asks for no review
  EXPECT_FALSE(Cleared(PreferenceKeys::kCleared1));
}

TEST_F(GameStory, AFirstClearAfterTheIntroductionAsksForAReview) {
  GameManager& gm = Playing();
  StoredPreferences::SetBool(*prefs_, PreferenceKeys::kClearIntroShown, true);
  // With no key items held this picks story004. The call that starts it is then discarded, leaving
  // just what closing the story triggers.
  gm.GoEnding();
  hooks_.Take();
  gm.ClosePopupDialogStory("story004");
  EXPECT_EQ(hooks_.Take(), std::vector<std::string>{"review"});
}

TEST_F(GameStory, JapaneseDevicesReadTheLockedConditionInJapanese) {
  // The language is set before the scene opens, so the game runs in Japanese from its start.
  runner_->SetLanguage("Japanese");
  GameManager& gm = Playing();
  // No clear mark has been stored, so even the Bad End button is locked and answers with its
  // condition.
  gm.ButtonClickForBadEnd();
  EXPECT_EQ(hooks_.Take(), std::vector<std::string>{"message 「解放条件」\nBad End以上でクリア"});
}

}  // namespace
}  // namespace velmora::test
