// Building the game from the save or anew, the title view's buttons and the 1 s curtain transitions.

#include <gtest/gtest.h>

#include "game_scene_fixture.h"
#include "persistence/preference_keys.h"
#include "persistence/stored_preferences.h"
#include "platform/camera.h"
#include "platform/log.h"
#include "platform/screen.h"
#include "visual/fade_controller.h"

namespace velmora::test {
namespace {

using GameLifecycle = GameScene;

// Opening the scene already builds the room, the hints and a first save. The title view lies over
// them and touches are held back until the player enters.
TEST_F(GameLifecycle, NewGameBuildsTheFirstRoomBehindTheTitleView) {
  GameManager& gm = OpenGameScene();
  EXPECT_TRUE(Shown("TopView"));
  EXPECT_TRUE(gm.restrictTouchFlag);
  EXPECT_EQ(RoomNames(), std::vector<std::string>{"bg_game01_01"});
  EXPECT_EQ(Rooms().CurrentRoomId(), "bg_game01_01");
  EXPECT_EQ(LabelText("Header/RoomNameText"), "Cell");
  EXPECT_EQ(gm.saveData->hintDatas.size(), 2u);
  // Sounds are collected after one frame has run, here the opening curtain followed by the title
  // music.
  runner_->StepFrames(1);
  EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"se_curtain", "brimvale9_bgm_main"}));
  EXPECT_TRUE(StoredPreferences::GetBool(*prefs_, PreferenceKeys::kGameScreenReached));

  // The first save already records where the player stands, but is not yet a game to continue.
  SaveData saved = SavedRecord();
  EXPECT_FALSE(saved.saved);
  EXPECT_EQ(saved.roomManagerItem.rmCurrentParentRoomName, "bg_game01_01");
  EXPECT_EQ(saved.roomManagerItem.rmCurrentRoomItem.roomId, "bg_game01_01");
}

TEST_F(GameLifecycle, StartPlaysTheOpeningAndEntersAfterTheOneSecondCurtain) {
  std::vector<std::string> stories;
  struct Recorder : GameControllerHooks {
    // A local struct cannot use the variables of the function around it, so the list is handed in
    // as a pointer.
    std::vector<std::string>* stories;
    void StartStory(const std::string& id, const std::string& background) override {
      stories->push_back(id + " over " + background);
    }
  } hooks;
  hooks.stories = &stories;
  // The hooks go in through the setup callback, so they are already in place when the start button
  // asks for the story.
  GameManager& gm = OpenGameScene([&](GameManager& m) { m.controllerHooks = [&] { return &hooks; }; });
  runner_->StepFrames(1);
  // Empties the record of the scene's opening sounds, so the lists below hold just what the start
  // button causes.
  TakeSounds();

  gm.ButtonClickForStart();
  EXPECT_EQ(stories, std::vector<std::string>{"story001 over bg_opening01"});
  // The story, these flags and the first page are all in place right after the press. The curtain
  // delays the change of view, not the state of the game.
  for (const char* flag : {"keop1", "ke009G", "ke009GS", "ke026S", "ke030S", "keM01"})
    EXPECT_TRUE(gm.GetGameFlag(flag)) << flag;
  EXPECT_EQ(MessageText(), "I woke up in a room I did not know.");
  // Narration is drawn on the same message box as every other page.
  EXPECT_FALSE(Shown("MessageArea/Image1"));
  EXPECT_TRUE(Shown("MessageArea/Image2"));
  // The requested change is kept here until the curtain has closed, and the views switch then.
  EXPECT_EQ(gm.selectButtonIndexForPopup, GameManager::kEnterGame);

  runner_->StepFrames(1);
  EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"se_button1", "se_curtain"}));
  EXPECT_TRUE(CurtainPlays(gm, "CurtainClosure"));
  runner_->StepFrames(58);  // 59 frames: just under one second
  EXPECT_TRUE(Shown("TopView"));
  // Now 61 frames, about 1.017 s, so the change has happened.
  runner_->StepFrames(2);
  EXPECT_FALSE(Shown("TopView"));
  EXPECT_TRUE(Shown("Header"));
  EXPECT_TRUE(Shown("Footer"));
  EXPECT_FALSE(gm.restrictTouchFlag);
  EXPECT_TRUE(CurtainPlays(gm, "CurtainOpen"));
  EXPECT_EQ(TakeSounds(), std::vector<std::string>{"brimvale9_bgm_game01"});
  gm.controllerHooks = nullptr;  // the recorder ends with this test, before the scene does
}

TEST_F(GameLifecycle, StartWithASavedGameOnlyAsksWhetherToRestart) {
  GameManager& gm = OpenGameScene();
  // Set by hand in place of a game saved from play. The flag alone makes the start button ask.
  gm.saveData->saved = true;
  runner_->StepFrames(1);
  TakeSounds();
  gm.ButtonClickForStart();
  runner_->StepFrames(1);
  EXPECT_TRUE(Shown("InitDialog"));
  EXPECT_EQ(LabelText("InitDialog/Container/ConstInitLabel"), "Would you like to delete the save data and restart?");
  // No button sound, no curtain and no pending change: until the player answers, nothing but the
  // dialog happens.
  EXPECT_TRUE(TakeSounds().empty());
  EXPECT_EQ(gm.selectButtonIndexForPopup, GameManager::kNoTransition);
}

TEST_F(GameLifecycle, TheDeviceLanguagePicksEveryShownText) {
  struct Case {
    const char* language;
    const char* roomName;
    const char* firstPage;
    const char* restartQuestion;
  };
  // French has no texts of its own here and gets the English ones.
  for (const Case& c : {Case{"Japanese", "独房", "知らない部屋で目が覚めた。", "セーブデータを削除して\n最初からやり直しますか？"},
                        Case{"French", "Cell", "I woke up in a room I did not know.",
                             "Would you like to delete the save data and restart?"}}) {
    SCOPED_TRACE(c.language);
    // The language is set before the scene opens, so the texts laid out while it is built follow
    // it too.
    runner_->SetLanguage(c.language);
    GameManager& gm = OpenGameScene();
    EnterNewGame(gm);
    EXPECT_EQ(LabelText("Header/RoomNameText"), c.roomName);
    EXPECT_EQ(MessageText(), c.firstPage);
    // The message id is the same in either language. Just the text looked up for it differs.
    EXPECT_EQ(gm.lastDisplayedMessageId, "me_d000001");
    gm.ButtonClickForStart();  // the game is not saved from play yet: nothing to ask
    gm.saveData->saved = true;
    gm.ButtonClickForStart();
    EXPECT_EQ(LabelText("InitDialog/Container/ConstInitLabel"), c.restartQuestion);
    CloseGameScene();
  }
}

TEST_F(GameLifecycle, ContinuePressedTwiceDuringTheCurtainRequestsOneTransition) {
  GameManager& gm = OpenGameScene();
  runner_->StepFrames(1);
  TakeSounds();
  gm.ButtonClickForContinue();
  runner_->StepFrames(30);
  gm.ButtonClickForContinue();
  // The two runs make 70 frames, about 1.17 s from the first press but only 0.67 s from the
  // second. The title view being gone shows that the second press did not start the wait again.
  runner_->StepFrames(40);
  EXPECT_EQ(runner_->audio().PlayCount("se_curtain"), 2);  // the scene's opening one and this curtain
  EXPECT_EQ(runner_->audio().PlayCount("brimvale9_bgm_game01"), 1);
  EXPECT_FALSE(Shown("TopView"));
}

TEST_F(GameLifecycle, HomeGoesBackToTheTitleViewWithTheGameKept) {
  GameManager& gm = OpenGameScene();
  EnterNewGame(gm);
  gm.CloseAllPopupItems();
  TakeSounds();
  gm.ButtonClickForHome();
  // Slightly longer than the one-second curtain, so the change to the title view is complete.
  runner_->StepSeconds(1.1f);
  EXPECT_TRUE(Shown("TopView"));
  EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"se_button1", "se_curtain", "brimvale9_bgm_main"}));
  EXPECT_EQ(RoomNames(), std::vector<std::string>{"bg_game01_01"});
}

// The block ends the first scene before the second opens, so the reference to the old manager
// cannot be used by mistake. What carries over is the save.
TEST_F(GameLifecycle, ContinueAfterASceneRestartReturnsToTheSavedRoom) {
  {
    GameManager& gm = OpenGameScene();
    EnterNewGame(gm);
    gm.CloseAllPopupItems();
    // Closing the last page keeps touches off for about 0.3 s, so the move to the right waits
    // until that has passed.
    runner_->StepSeconds(0.5f);
    gm.ButtonClickForRight();
    runner_->StepSeconds(0.5f);
    ASSERT_EQ(Rooms().CurrentRoomId(), "bg_game01_02");
    CloseGameScene();
  }
  GameManager& gm = OpenGameScene();
  // The saved room is built as soon as the scene opens, before the player chooses to continue.
  EXPECT_EQ(RoomNames(), std::vector<std::string>{"bg_game01_02"});
  EXPECT_TRUE(gm.GetGameFlag("keM02"));
  gm.ButtonClickForContinue();
  runner_->StepSeconds(1.2f);
  EXPECT_EQ(Rooms().CurrentRoomId(), "bg_game01_02");
  EXPECT_EQ(LabelText("Header/RoomNameText"), "Cell – desk");
  EXPECT_FALSE(Shown("MessageArea"));  // the opening is not shown again
}

TEST_F(GameLifecycle, AGameSavedBeforeItsFirstMoveCanBeContinued) {
  {
    GameManager& gm = OpenGameScene();
    EnterNewGame(gm);
    gm.SetGameFlag("ke002", true);
    // A new game's first record is not marked as saved. This call marks it, so the game can be
    // continued although the player has not left the first room.
    gm.SaveProcess(false);  // what any touch does with AutoSave on
    CloseGameScene();
  }
  GameManager& gm = OpenGameScene();
  EXPECT_TRUE(SaveProcessor::CanContinue(*gm.saveData));
  EXPECT_TRUE(gm.GetGameFlag("ke002"));
  EXPECT_EQ(Rooms().CurrentRoomId(), "bg_game01_01");
  EXPECT_EQ(RoomNames(), std::vector<std::string>{"bg_game01_01"});
  gm.ButtonClickForStart();
  EXPECT_TRUE(Shown("InitDialog"));
}

TEST_F(GameLifecycle, RestartErasesTheProgressAndRebuildsANewGame) {
  {
    GameManager& gm = OpenGameScene();
    EnterNewGame(gm);
    gm.CloseAllPopupItems();
    runner_->StepSeconds(0.5f);
    gm.ButtonClickForRight();
    runner_->StepSeconds(0.5f);
    CloseGameScene();
  }
  // Only the presence of this key matters: the restart has to remove it along with the game's own
  // progress.
  prefs_->SetString("brimvale9SGMK001", "AQMAAAA=");
  GameManager& gm = OpenGameScene();
  gm.ButtonClickForStart();
  gm.ButtonClickForInitOk();
  EXPECT_FALSE(Shown("InitDialog"));
  EXPECT_FALSE(prefs_->HasKey("brimvale9SGMK001"));
  EXPECT_EQ(Rooms().CurrentRoomId(), "bg_game01_01");
  // The move to the second room had set this flag, as the test for continuing shows, so its
  // absence means the old progress is gone.
  EXPECT_FALSE(gm.GetGameFlag("keM02"));
  EXPECT_TRUE(gm.GetGameFlag("keop1"));  // set again by the opening
  EXPECT_EQ(MessageText(), "I woke up in a room I did not know.");
  runner_->StepSeconds(1.2f);
  EXPECT_EQ(RoomNames(), std::vector<std::string>{"bg_game01_01"});
}

TEST_F(GameLifecycle, TheBackKeyAsksToQuitOnlyOnTheTitleViewOfAnAndroidDevice) {
  struct Case {
    const char* platform;
    bool inGame;
    bool asks;
  };
  for (const Case& c : {Case{"Android", false, true}, Case{"Android", true, false}, Case{"Linux", false, false}}) {
    SCOPED_TRACE(std::string(c.platform) + (c.inGame ? " in game" : " on the title view"));
    // Set before the scene opens, and compared for all three cases, so the two that must not ask
    // are checked as well.
    runner_->device().platform = c.platform;
    GameManager& gm = OpenGameScene();
    if (c.inGame) EnterNewGame(gm);
    runner_->PressBack();
    EXPECT_EQ(Shown("FinishDialog"), c.asks);
    if (c.asks) {
      EXPECT_EQ(LabelText("FinishDialog/Container/ConstFinishLabel"), "Do you want to finish?");
    }
    CloseGameScene();
  }
}

TEST_F(GameLifecycle, TheCameraKeepsTheDesignWidthOnTallScreens) {
  struct Case {
    int width, height;
    float halfHeight;
  };
  GameManager& gm = OpenGameScene();
  // The size is half the visible height, so half the width is size times width over height. 5.778
  // x 1440 / 2960 and 6.087 x 1125 / 2436 both give about 2.811. At 768x1024 that width would need
  // a size of only about 3.75, but the size stays at 5 and more is seen at the sides.
  for (const Case& c : {Case{1080, 1920, 5.0f}, Case{1440, 2960, 5.778f}, Case{1125, 2436, 6.087f},
                        Case{768, 1024, 5.0f}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    Screen::SetSize(c.width, c.height);
    // Zeroed so that a call which leaves the size alone fails, instead of passing on the value
    // from the case before.
    Camera::Main().orthographicSize = 0.0f;
    gm.StableAspect();
    EXPECT_NEAR(Camera::Main().orthographicSize, c.halfHeight, 0.001f);
  }
}

TEST_F(GameLifecycle, ClosingTheLastPageKeepsRoomTouchesOffForAShortWhile) {
  GameManager& gm = OpenGameScene();
  EnterNewGame(gm);
  ASSERT_TRUE(Shown("MessageArea"));
  gm.CloseAllPopupItems();
  EXPECT_TRUE(gm.restrictTouchFlag);
  runner_->StepFrames(17);  // 0.283 s
  EXPECT_TRUE(gm.restrictTouchFlag);
  // Nineteen frames make about 0.317 s, so touches come back between 0.283 s and that moment.
  runner_->StepFrames(2);
  EXPECT_FALSE(gm.restrictTouchFlag);
}

}  // namespace
}  // namespace velmora::test

namespace velmora::test {
namespace {

using GameTransitions = GameScene;

TEST_F(GameTransitions, TheEndingTakesOverAPendingTransition) {
  GameManager& gm = OpenGameScene();
  EnterNewGame(gm);
  gm.CloseAllPopupItems();
  gm.ButtonClickForHome();
  // Ten frames are well inside the one-second curtain, so the way home is still pending when the
  // ending is requested.
  runner_->StepFrames(10);
  gm.selectedEnding = 2;
  gm.RequestTransition(GameManager::kPlayEnding);
  // An ordinary request does not replace a pending one. The ending above does, and it stays in
  // force after this call.
  gm.RequestTransition(GameManager::kEnterGame);  // ignored: one is pending
  runner_->StepSeconds(1.1f);
  EXPECT_EQ(gm.selectButtonIndexForPopup, GameManager::kNoTransition);
  EXPECT_FALSE(Shown("TopView"));
  EXPECT_FALSE(Shown("Header"));
  EXPECT_FALSE(Shown("Footer"));
  EXPECT_FALSE(Shown("Footer/RightButton"));
  EXPECT_TRUE(gm.restrictTouchFlag);
  EXPECT_EQ(runner_->audio().PlayCount("brimvale9_bgm_game02"), 1);
  // A second play would mean that the way home had been carried out after all.
  EXPECT_EQ(runner_->audio().PlayCount("brimvale9_bgm_main"), 1);  // only the scene's opening track
  Ref<GameObject> fader = Ui("FadeDialog1");
  FadeController* fade = fader ? fader->GetComponent<FadeController>() : nullptr;
  ASSERT_NE(fade, nullptr);
  EXPECT_EQ(fade->alfa, 1.0f);
}

TEST_F(GameTransitions, GoingHomeLoadsTheTitleScene) {
  GameManager& gm = OpenGameScene();
  EnterNewGame(gm);
  LogCapture log;
  gm.ButtonClickForGameHome();
  runner_->StepSeconds(1.1f);
  EXPECT_TRUE(log.Contains("scene 'Home'"));  // asked for; the test has no title scene to give
  EXPECT_TRUE(gm.popupItems.empty());
  EXPECT_TRUE(Shown("TopView"));
}

TEST_F(GameTransitions, ClosingTheMenuOrHintDialogSavesTheGame) {
  GameManager& gm = OpenGameScene();
  EnterNewGame(gm);
  for (const char* dialog : {"MenuDialog", "HintDialog"}) {
    SCOPED_TRACE(dialog);
    // A blank record replaces the last one before each dialog, so what is read back below was
    // written by closing this dialog and not by the one before.
    SaveFile::Write(SaveData{});
    // The dialog is shown directly, without its button, so the closing click is the one sound
    // expected.
    Ui(dialog)->SetActive(true);
    TakeSounds();
    if (std::string(dialog) == "MenuDialog") gm.ButtonClickForMenuClose();
    else gm.ButtonClickForHintClose();
    EXPECT_FALSE(Shown(dialog));
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"se_button1"});
    EXPECT_TRUE(SavedRecord().saved);
  }
}

TEST_F(GameTransitions, AContinuedGameTakesHintTextsFromTheTableButKeepsItsMarks) {
  {
    GameManager& gm = OpenGameScene();
    EnterNewGame(gm);
    HintItem& first = gm.saveData->hintDatas.at(0);
    // Title, description and mark are all changed and saved. After continuing, the description
    // comes from the table again, while the title and the mark are kept as saved.
    first.hintTitleEN = "My own title";
    first.hintDescriptionEN = "An old text";
    first.unlockHint = true;
    gm.SaveProcess(false);
    CloseGameScene();
  }
  GameManager& gm = OpenGameScene();
  const HintItem& first = gm.saveData->hintDatas.at(0);
  EXPECT_EQ(first.hintDescriptionEN, "Look at the desk.");
  EXPECT_EQ(first.hintTitleEN, "My own title");
  EXPECT_TRUE(first.unlockHint);
}

TEST_F(GameTransitions, TheEraseEveryStartSwitchGivesANewGame) {
  {
    GameManager& gm = OpenGameScene();
    EnterNewGame(gm);
    gm.SaveProcess(false);
    CloseGameScene();
  }
  // The switch is set in the setup callback because the save is dealt with while the scene opens.
  // Setting it on the returned manager would come too late.
  GameManager& gm = OpenGameScene([](GameManager& m) { m.DebugAllInit = true; });
  EXPECT_FALSE(SaveProcessor::CanContinue(*gm.saveData));
  // Entering the first game had set this flag, so finding it unset shows that the saved flags were
  // dropped and the opening has not run again.
  EXPECT_FALSE(gm.GetGameFlag("keop1"));
  EXPECT_EQ(Rooms().CurrentRoomId(), "bg_game01_01");
}

}  // namespace
}  // namespace velmora::test
