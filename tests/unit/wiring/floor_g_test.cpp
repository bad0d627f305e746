// The first steps of floor G on the game's own content, through the real key events, object actions and
// puzzle panels: the fetter that will not open yet, the desk drawer and its memo, the box under the bed
// set from the memo's circles, and the key bow inside it, which is only half of the fetter key.

#include <gtest/gtest.h>

#include "real_content_fixture.h"

namespace velmora::test {
namespace {

class FloorG : public RealContentScene {
 protected:
  void Move(void (GameManager::*button)(), GameManager& gm) {
    (gm.*button)();
    runner_->StepSeconds(0.4f);
    CloseMessages(gm);
    TakeSounds();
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

  // The desk: the drawer slides open (an object action), then the memo inside can be taken.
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
  CloseMessages(gm);

  // The box under the bed, set to the memo's circles: large, medium, large, small, medium.
  Move(&GameManager::ButtonClickForLeft, gm);
  TapPath(InRoom("bg_game01_01", "object005/TouchPoint"));
  ASSERT_TRUE(Shown("PopupDialog3"));
  const std::string panel = "PlayScreen/PopupDialog3/Container/Gimmicks/gimmick001/Panel/";
  for (const auto& [button, presses] :
       std::vector<std::pair<std::string, int>>{{"Button1", 2}, {"Button2", 1}, {"Button3", 2}, {"Button5", 1}})
    for (int i = 0; i < presses; ++i) TapPath(panel + button);
  runner_->StepSeconds(1.2f);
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

}  // namespace
}  // namespace velmora::test
