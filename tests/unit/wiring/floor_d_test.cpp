// The greenhouse of floor D on the game's own content: the soil sack pushed aside stays aside when the player
// comes back, and the water dispenser tells how the can filled before it hands over the full can.

#include <gtest/gtest.h>

#include "real_content_fixture.h"

namespace velmora::test {
namespace {

class FloorD : public RealContentScene {
 protected:
  // Straight into the greenhouse, as a player who has opened its door; its first-visit message closed.
  void EnterGreenhouse(GameManager& gm) {
    gm.MoveMainRoom("bg_game04_02");
    runner_->StepSeconds(1.2f);
    CloseMessages(gm);
    ASSERT_EQ(Rooms().CurrentRoomId(), "bg_game04_02");
  }
  void Leave(GameManager& gm) {
    gm.MoveMainRoom("bg_game04_01");
    runner_->StepSeconds(1.2f);
    CloseMessages(gm);
  }
};

TEST_F(FloorD, TheSackPushedAsideStaysAsideOnTheNextVisitAndTheCanStaysReachable) {
  GameManager& gm = WiredAndPlaying();
  EnterGreenhouse(gm);
  TapPath(InRoom("bg_game04_02", "object105/TouchPoint"));
  runner_->StepSeconds(1.2f);
  EXPECT_TRUE(gm.GetGameFlag("ac019"));
  Leave(gm);
  EnterGreenhouse(gm);
  const GameObject* sackEvent = Find(InRoom("bg_game04_02", "object105"));
  ASSERT_NE(sackEvent, nullptr);
  const GameObject* sack = sackEvent->FindChild("Object");
  ASSERT_NE(sack, nullptr);
  EXPECT_FALSE(sack->activeSelf()) << "the sack stood up again";
  EXPECT_FALSE(sackEvent->FindChild("TouchPoint")->activeSelf());
  TakeSounds();
  TapPath(InRoom("bg_game04_02", "item037/Object"));  // what lay behind the sack, reached without moving it again
  EXPECT_EQ(HeldItems(gm), std::vector<std::string>{"item037"});
  EXPECT_EQ(TakeSounds(), std::vector<std::string>{"se_getitem"}) << "the sack's opening played again";
}

TEST_F(FloorD, TheDispenserSaysHowTheCanFilledBeforeHandingOverTheFullCan) {
  GameManager& gm = WiredAndPlaying();
  ASSERT_TRUE(gm.AddKeyItem("item037", true, false));
  CloseMessages(gm);
  EnterGreenhouse(gm);
  gm.TouchItemInList(0);
  TapPath(InRoom("bg_game04_02", "object110"));
  ASSERT_TRUE(Shown("PopupDialog3"));
  const std::string panel = "PlayScreen/PopupDialog3/Container/Gimmicks/gimmick013/Panel/";
  for (const auto& [pot, cups] : {std::pair{"Pot1", 5}, std::pair{"Pot2", 3}, std::pair{"Pot3", 4}})
    for (int cup = 0; cup < cups; ++cup) {
      TapPath(panel + pot);
      runner_->StepSeconds(1.1f);  // each cup is poured before the next
    }
  runner_->StepSeconds(1.2f);
  ASSERT_TRUE(gm.GetGameFlag("gimmick013"));
  EXPECT_EQ(HeldItems(gm), std::vector<std::string>{"item038"});
  EXPECT_EQ(MessageText(), "Water gushes out and fills the watering can.");
  gm.ButtonClickForClose();
  runner_->StepSeconds(0.4f);
  EXPECT_EQ(MessageText(), "You got the Full Watering Can!");
}

}  // namespace
}  // namespace velmora::test
