// The first steps of floor G on the game's own content, through the real key events, object actions and
// puzzle panels: the fetter that will not open yet, the desk drawer and its memo, the box under the bed set
// from the memo's circles and the key bow inside it; then the loose panel by the toilet, the wall safe and
// its key bit, the two halves combined into the fetter key, and the fetter off.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/sprite_renderer.h"
#include "real_content_fixture.h"

namespace velmora::test {
namespace {

using ::testing::HasSubstr;

class FloorG : public RealContentScene {
 protected:
  void Move(void (GameManager::*button)(), GameManager& gm) {
    (gm.*button)();
    runner_->StepSeconds(0.4f);
    CloseMessages(gm);
    TakeSounds();
  }
  // Presses the buttons of the open puzzle in order, each the given number of times, and waits for the unlock.
  void Solve(const std::string& gimmickId, const std::vector<std::pair<std::string, int>>& presses) {
    const std::string panel = "PlayScreen/PopupDialog3/Container/Gimmicks/" + gimmickId + "/Panel/";
    for (const auto& [button, times] : presses)
      for (int i = 0; i < times; ++i) TapPath(panel + button);
    runner_->StepSeconds(1.2f);
  }
  // A tap that sets off a timed change, and the time for it to end.
  void TapAndSettle(const std::string& path, GameManager& gm) {
    TapPath(path);
    runner_->StepSeconds(1.0f);
    CloseMessages(gm);
  }

  // From the start of a new game to the key bow: the drawer memo, then the box under the bed set from it.
  void TakeMemoAndKeyBow(GameManager& gm) {
    Move(&GameManager::ButtonClickForRight, gm);
    ASSERT_EQ(Rooms().CurrentRoomId(), "bg_game01_02");
    TapPath(InRoom("bg_game01_02", "item004/Object"));  // still shut: the drawer is what answers
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"se_opendrawer"});
    EXPECT_TRUE(HeldItems(gm).empty());
    runner_->StepSeconds(1.0f);
    CloseMessages(gm);
    TapPath(InRoom("bg_game01_02", "item004/Object"));
    EXPECT_EQ(HeldItems(gm), std::vector<std::string>{"item004"});
    EXPECT_EQ(MessageText(), "You got the Circle Memo!");
    TapRoom();  // a tap on the new item's close-up turns it to the item's description, as from the item bar
    EXPECT_EQ(MessageText(), "A scrap of paper with five circles of different sizes drawn in a row.");
    CloseMessages(gm);

    // The memo's circles: large, medium, large, small, medium.
    Move(&GameManager::ButtonClickForLeft, gm);
    TapPath(InRoom("bg_game01_01", "object005/TouchPoint"));
    ASSERT_TRUE(Shown("PopupDialog3"));
    Solve("gimmick001", {{"Button1", 2}, {"Button2", 1}, {"Button3", 2}, {"Button5", 1}});
    EXPECT_TRUE(gm.GetGameFlag("gimmick001"));
    EXPECT_FALSE(Shown("PopupDialog3"));
    EXPECT_EQ(MessageText(), "Click. The box is unlocked.");
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"se_gimmick"});
    CloseMessages(gm);

    // The lid lifts at the first tap; the key bow inside comes with the second.
    TapPath(InRoom("bg_game01_01", "item001/Object"));
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"se_openbox1"});
    runner_->StepSeconds(1.0f);
    CloseMessages(gm);
    TapPath(InRoom("bg_game01_01", "item001/Object"));
    EXPECT_EQ(HeldItems(gm), (std::vector<std::string>{"item004", "item001"}));
    EXPECT_EQ(MessageText(), "You got the Key Bow!");
    CloseMessages(gm);
  }

  const std::string kFetter = InRoom("bg_game01_01", "object001/Object");
  const std::string kFetterText = "An iron fetter locked around your ankle. It has a small keyhole.";
};

TEST_F(FloorG, TheDrawerMemoOpensTheBoxUnderTheBedAndItsKeyBowIsNotYetTheFetterKey) {
  GameManager& gm = WiredAndPlaying();
  ASSERT_EQ(Rooms().CurrentRoomId(), "bg_game01_01");
  EXPECT_EQ(LabelText("Header/RoomNameText"), "Cell");

  // Chained: the fetter only rattles, and the way out is refused.
  TapPath(kFetter);
  EXPECT_EQ(TakeSounds(), std::vector<std::string>{"se_openfetters"});
  EXPECT_EQ(MessageText(), kFetterText);
  CloseMessages(gm);
  gm.ButtonClickForBack();
  runner_->StepSeconds(0.4f);
  EXPECT_EQ(Rooms().CurrentRoomId(), "bg_game01_01");
  CloseMessages(gm);

  TakeMemoAndKeyBow(gm);

  // Half a key does not open the fetter: it rattles, and the key bow is kept.
  gm.TouchItemInList(1);
  ASSERT_TRUE(gm.currentSelectedItem.has_value());
  EXPECT_EQ(gm.currentSelectedItem->keyId, "item001");
  TakeSounds();
  TapPath(kFetter);
  EXPECT_EQ(TakeSounds(), std::vector<std::string>{"se_openfetters"});
  EXPECT_EQ(MessageText(), kFetterText);
  EXPECT_FALSE(gm.GetGameFlag("ke002"));
  EXPECT_EQ(HeldItems(gm), (std::vector<std::string>{"item004", "item001"}));

  // All of it is in the save.
  const SaveData saved = SavedRecord();
  EXPECT_TRUE(saved.gameBoolDatas.ContainsKey("gimmick001"));
  EXPECT_EQ(saved.itemDatas.size(), 2u);
}

TEST_F(FloorG, TheWallSafeKeyBitCompletesTheFetterKeyAndTheFetterComesOff) {
  GameManager& gm = WiredAndPlaying();
  TakeMemoAndKeyBow(gm);

  // The loose panel by the toilet slides up and shows the wall safe.
  Move(&GameManager::ButtonClickForLeft, gm);
  ASSERT_EQ(Rooms().CurrentRoomId(), "bg_game01_03");
  TapPath(InRoom("bg_game01_03", "object002/TouchPoint"));
  EXPECT_TRUE(gm.GetGameFlag("ke001"));
  CloseMessages(gm);

  // The bed frame's arrows: up, up-left, up-right, up, up-right (buttons: up-left, up, up-right).
  TapPath(InRoom("bg_game01_03", "object009"));
  ASSERT_TRUE(Shown("PopupDialog3"));
  Solve("gimmick002", {{"Button2", 1}, {"Button1", 1}, {"Button3", 1}, {"Button2", 1}, {"Button3", 1}});
  EXPECT_TRUE(gm.GetGameFlag("gimmick002"));
  CloseMessages(gm);
  // The room view behind shows the safe open at once, not only on the next visit.
  const GameObject* shut = Find(InRoom("bg_game01_03", "object132/Object"));
  ASSERT_NE(shut, nullptr);
  EXPECT_EQ(shut->GetComponent<SpriteRenderer>()->color.a, 0.0f);
  TapPath(InRoom("bg_game01_03", "object009"));  // solved: the open safe
  ASSERT_TRUE(Shown("PopupDialog2"));
  TapPath("PlayScreen/PopupDialog2/Container/Spares/spare004/EventArea/item002/Object");
  EXPECT_EQ(HeldItems(gm), (std::vector<std::string>{"item004", "item001", "item002"}));
  gm.CloseAllPopupItems();
  runner_->StepSeconds(0.4f);

  // The key bow's close-up with the key bit selected: the halves make the fetter key.
  gm.TouchItemInList(1);
  gm.TouchItemInList(1);
  ASSERT_TRUE(Shown("PopupDialog1"));
  gm.TouchItemInList(2);
  TapPath("PlayScreen/PopupDialog1/Container/Items/item001/a/EventArea/Event1");
  EXPECT_EQ(HeldItems(gm), (std::vector<std::string>{"item004", "item003"}));
  gm.CloseAllPopupItems();
  runner_->StepSeconds(0.4f);

  // The fetter key in the fetter: event ke002 carried out through the real key events.
  Move(&GameManager::ButtonClickForRight, gm);
  ASSERT_EQ(Rooms().CurrentRoomId(), "bg_game01_01");
  gm.TouchItemInList(1);
  TakeSounds();
  TapPath(kFetter);
  EXPECT_EQ(TakeSounds(), std::vector<std::string>{"se_key1"});
  EXPECT_THAT(MessageText(), HasSubstr("the fetter falls open!"));
  EXPECT_TRUE(gm.GetGameFlag("ke002"));
  EXPECT_EQ(HeldItems(gm), std::vector<std::string>{"item004"});
  runner_->StepSeconds(0.6f);
  EXPECT_EQ(TakeSounds(), std::vector<std::string>{"se_openfetters"});
  CloseMessages(gm);

  // Free: the way out to the corridor is open now.
  Move(&GameManager::ButtonClickForBack, gm);
  EXPECT_EQ(Rooms().CurrentRoomId(), "bg_game01_04");
}

}  // namespace
}  // namespace velmora::test
