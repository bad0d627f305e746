// What the player did is kept, on the game's own content: a puzzle closed in the second after its solving
// input, a new game after a game whose save is unusable, the log after a restart, the crowbar on the loose
// panel, the elevator called just before leaving its hall, and the buttons and boxes that answer once done.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "persistence/preference_arrays.h"
#include "persistence/save_file.h"
#include "platform/image.h"
#include "real_content_fixture.h"

namespace velmora::test {
namespace {

class KeptProgress : public RealContentScene {
 protected:
  void SetUp() override {
    RealContentScene::SetUp();
    const fs::path sounds = root_ / "data" / "resources" / "Audio" / "SE";
    for (const char* key : {"se_switch1", "se_elevatordown", "se_breakwall"})
      std::ofstream(sounds / (std::string(key) + ".wav")) << key;
  }

  void Move(void (GameManager::*button)(), GameManager& gm) {
    (gm.*button)();
    runner_->StepSeconds(0.4f);
    CloseMessages(gm);
  }
  void GoTo(GameManager& gm, const std::string& room) {
    gm.MoveMainRoom(room);
    runner_->StepSeconds(0.6f);
    CloseMessages(gm);
    ASSERT_EQ(Rooms().CurrentRoomId(), room);
  }
  void Select(GameManager& gm, const std::string& itemId) {
    ASSERT_TRUE(gm.AddKeyItem(itemId, true, false));
    CloseMessages(gm);
    const auto& items = gm.saveData->itemDatas;
    for (std::size_t i = 0; i < items.size(); ++i)
      if (items[i].keyId == itemId) gm.TouchItemInList(static_cast<int>(i));
    ASSERT_TRUE(gm.currentSelectedItem.has_value());
    ASSERT_EQ(gm.currentSelectedItem->keyId, itemId);
  }
  bool Logged(const GameManager& gm, const std::string& text) const {
    for (const LogItem& entry : gm.saveData->logDatas)
      if (entry.logText == text) return true;
    return false;
  }
  // The box under the bed, set to the memo's circles (large, medium, large, small, medium).
  void SolveTheBoxUnderTheBed() {
    TapPath(InRoom("bg_game01_01", "object005/TouchPoint"));
    ASSERT_TRUE(Shown("PopupDialog3"));
    const std::string panel = "PlayScreen/PopupDialog3/Container/Gimmicks/gimmick001/Panel/";
    for (const auto& [button, times] : {std::pair{"Button1", 2}, {"Button2", 1}, {"Button3", 2}, {"Button5", 1}})
      for (int i = 0; i < times; ++i) TapPath(panel + button);
  }
};

TEST_F(KeptProgress, APuzzleClosedWithinASecondOfItsSolvingInputStaysSolved) {
  struct Case {
    const char* how;
    void (*close)(GameManager&);
  };
  const Case cases[] = {
      {"the close button", [](GameManager& gm) { gm.ButtonClickForClose(); }},
      {"everything closed, as the title button does", [](GameManager& gm) { gm.CloseAllPopupItems(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    GameManager& gm = WiredAndPlaying();
    SolveTheBoxUnderTheBed();
    EXPECT_FALSE(gm.GetGameFlag("gimmick001")) << "the unlock waits for its second";
    runner_->StepSeconds(0.3f);
    c.close(gm);
    EXPECT_TRUE(gm.GetGameFlag("gimmick001"));
    EXPECT_FALSE(Shown("PopupDialog3"));
    EXPECT_TRUE(Logged(gm, "Click. The box is unlocked."));
    runner_->StepSeconds(2.0f);
    EXPECT_TRUE(SavedRecord().gameBoolDatas.ContainsKey("gimmick001"));
    // Solved for good: the box no longer opens its puzzle.
    CloseMessages(gm);
    TapPath(InRoom("bg_game01_01", "object005/TouchPoint"));
    EXPECT_FALSE(Shown("PopupDialog3"));
    CloseGameScene();
    fs::remove(FileSystem::PersistentDirectory() / (std::string(SaveFile::SAVE_FILE_NAME5) + ".json"));
  }
}

TEST_F(KeptProgress, ANewGameAfterAnUnusableSaveStartsWithEveryPuzzleAsNew) {
  // The last game left the box under the bed half set, and its save can no longer be read.
  PreferenceArrays::SetIntArray(Preferences::Current(), "brimvale9SGMK001", std::vector<int>{2, 1, 2, 0, 0});
  ASSERT_TRUE(Preferences::Current().Save());
  std::ofstream(FileSystem::PersistentDirectory() / (std::string(SaveFile::SAVE_FILE_NAME5) + ".json")) << "{broken";
  WiredAndPlaying();
  EXPECT_FALSE(Preferences::Current().HasKey("brimvale9SGMK001"));
  TapPath(InRoom("bg_game01_01", "object005/TouchPoint"));
  ASSERT_TRUE(Shown("PopupDialog3"));
  const GameObject* first = Find("PlayScreen/PopupDialog3/Container/Gimmicks/gimmick001/Panel/Button1");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetComponent<Image>()->spriteName(), "brimvale9_gimmick001_bt_s");
}

TEST_F(KeptProgress, AfterARestartTheNewGamesFirstMessageIsInTheLog) {
  GameManager& gm = WiredAndPlaying();
  const std::string first = "\"...Where am I?\"";
  ASSERT_TRUE(Logged(gm, first));
  TapPath(InRoom("bg_game01_01", "object001/Object"));  // the fetter: a tap saves from play
  CloseMessages(gm);
  gm.ButtonClickForGameHome();
  runner_->StepSeconds(1.5f);
  gm.ButtonClickForStart();  // a save exists: the question, then the restart
  ASSERT_TRUE(Shown("InitDialog"));
  gm.ButtonClickForInitOk();
  runner_->StepSeconds(1.2f);
  if (Shown("StoryDialog")) gm.ClosePopupDialogStory("story001");
  runner_->StepSeconds(2.0f);
  EXPECT_EQ(gm.saveData->logDatas.size(), 3u) << "the opening message's three pages, and nothing of the last game";
  EXPECT_TRUE(Logged(gm, first));
}

TEST_F(KeptProgress, TheCrowbarOnThePanelBeforeItIsLiftedOnlyPriesItOff) {
  GameManager& gm = WiredAndPlaying();
  Move(&GameManager::ButtonClickForLeft, gm);
  ASSERT_EQ(Rooms().CurrentRoomId(), "bg_game01_03");
  Select(gm, "item006");
  TakeSounds();
  TapPath(InRoom("bg_game01_03", "object002/TouchPoint"));
  EXPECT_TRUE(gm.GetGameFlag("ke003"));
  EXPECT_EQ(TakeSounds(), std::vector<std::string>{"se_breakwall"});
  EXPECT_EQ(MessageText(), "You pry the wall panel off with the crowbar.");
  EXPECT_FALSE(Shown("PopupDialog3")) << "the wall safe waits for a tap of its own";
  CloseMessages(gm);
  TapPath(InRoom("bg_game01_03", "object009"));
  EXPECT_TRUE(Shown("PopupDialog3"));
}

TEST_F(KeptProgress, TheElevatorCalledJustBeforeLeavingItsHallStillArrivesAndSaysSo) {
  GameManager& gm = WiredAndPlaying();
  gm.SetGameFlag("gimmick003", true);  // the power is on
  GoTo(gm, "bg_game01_05");
  TakeSounds();
  TapPath(InRoom("bg_game01_05", "object023/Object"));
  EXPECT_EQ(TakeSounds(), std::vector<std::string>{"se_switch1"});
  runner_->StepSeconds(0.3f);
  gm.MoveMainRoom("bg_game01_04");
  runner_->StepSeconds(1.5f);
  EXPECT_THAT(TakeSounds(), ::testing::Contains("se_elevatordown"));
  EXPECT_TRUE(Logged(gm, "With a low rumble, the elevator comes down and its doors open."));
}

TEST_F(KeptProgress, TheCurrentFloorsButtonClicksAndTheFilledFuseSocketSaysSo) {
  GameManager& gm = WiredAndPlaying();
  GoTo(gm, "bg_game08_01");
  TakeSounds();
  TapPath(InRoom("bg_game08_01", "Event7"));  // G, where the car stands
  EXPECT_EQ(TakeSounds(), std::vector<std::string>{"se_switch1"});
  EXPECT_TRUE(gm.GetGameFlag("ke009G"));

  GoTo(gm, "bg_game05_01");
  Select(gm, "item022");
  TapPath(InRoom("bg_game05_01", "object066"));
  ASSERT_TRUE(Shown("PopupDialog2"));
  const std::string socket = "PlayScreen/PopupDialog2/Container/Spares/spare019/EventArea/object065/Object";
  TakeSounds();
  TapPath(socket);
  EXPECT_TRUE(gm.GetGameFlag("ke019"));
  EXPECT_EQ(TakeSounds(), std::vector<std::string>{"se_switch1"});
  TapPath(socket);
  EXPECT_EQ(MessageText(), "The fuse sits firmly in its socket.");
}

}  // namespace
}  // namespace velmora::test
