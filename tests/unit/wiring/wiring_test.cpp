// The game manager with the real key events and puzzle panels plugged in: a key event run from a tap, a
// solved puzzle reaching the game's unlock, and what is left plugged in once the scene has gone.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/log.h"
#include "wiring_fixture.h"

namespace velmora::test {
namespace {

class GameWiringTest : public WiredGameScene {
 protected:
  // A new game holding `itemId`, standing in the sub room, messages closed.
  GameManager& InSubRoomHolding(const std::string& itemId) {
    GameManager& gm = WiredAndPlaying();
    EXPECT_TRUE(gm.AddKeyItem(itemId, true, false));
    CloseMessages(gm);
    TapPath(InRoom("bg_game01_01", "Event2"));
    runner_->StepSeconds(0.3f);
    EXPECT_EQ(Rooms().CurrentRoomId(), "bg_game01_01a");
    TakeSounds();
    return gm;
  }
  const std::string kFetters = "Rooms/BaseRoom/bg_game01_01/bg_game01_01a/EventArea/object002";
  const std::string kFettersStateKey = "bg_game01_01a object002 Object brimvale9_object001";
};

TEST_F(GameWiringTest, TheRightItemOnTheFettersRunsTheKeyEventThroughTheGame) {
  GameManager& gm = InSubRoomHolding("item003");
  gm.TouchItemInList(0);
  TakeSounds();
  TapPath(kFetters);
  EXPECT_EQ(TakeSounds(), std::vector<std::string>{"se_key1"});
  EXPECT_EQ(MessageText(), "The fetters came off.");
  EXPECT_TRUE(gm.GetGameFlag("ke002"));
  EXPECT_TRUE(gm.GetGameFlag(kFettersStateKey));
  EXPECT_TRUE(HeldItems(gm).empty());
  EXPECT_FALSE(gm.selectedItemFlag);
  runner_->StepSeconds(0.6f);  // the lock springs open half a second later, on the game manager's routine
  EXPECT_EQ(TakeSounds(), std::vector<std::string>{"se_openfetters"});
  EXPECT_TRUE(SavedRecord().gameBoolDatas.ContainsKey("ke002"));  // the tap was saved
}

TEST_F(GameWiringTest, WithoutTheRightItemTheFettersOnlyRattleAndShowWhatTheyAre) {
  GameManager& gm = InSubRoomHolding("item001");
  struct Case {
    const char* name;
    bool selectFirstSlot;
  };
  for (const Case& c : {Case{"nothing selected", false}, Case{"the rusty key selected", true}}) {
    SCOPED_TRACE(c.name);
    if (c.selectFirstSlot) gm.TouchItemInList(0);
    TakeSounds();
    TapPath(kFetters);
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"se_openfetters"});
    EXPECT_EQ(MessageText(), "An old desk.");  // the description of the pictured object
    EXPECT_FALSE(gm.GetGameFlag("ke002"));
    EXPECT_EQ(HeldItems(gm), std::vector<std::string>{"item001"});
    CloseMessages(gm);
  }
}

TEST_F(GameWiringTest, ASolvedPuzzleUnlocksThroughTheGameManager) {
  GameManager& gm = WiredAndPlaying();
  TapPath(InRoom("bg_game01_01", "Event5"));
  ASSERT_TRUE(Shown("PopupDialog3"));
  TakeSounds();
  const std::string panel = "PlayScreen/PopupDialog3/Container/Gimmicks/gimmick001/Panel/";
  for (const auto& [button, times] :
       std::vector<std::pair<std::string, int>>{{"Button1", 2}, {"Button2", 1}, {"Button3", 2}, {"Button5", 1}})
    for (int i = 0; i < times; ++i) TapPath(panel + button);
  const std::vector<std::string> sounds = TakeSounds();
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), "se_gimmick"), sounds.end());
  EXPECT_FALSE(gm.GetGameFlag("gimmick001"));  // the unlock waits a second after the solving press
  runner_->StepSeconds(1.2f);
  EXPECT_TRUE(gm.GetGameFlag("gimmick001"));
  EXPECT_FALSE(Shown("PopupDialog3"));
  EXPECT_EQ(MessageText(), "The box opened!");
}

TEST_F(GameWiringTest, TheSceneComponentWiresTheManagerOnItsObject) {
  GameWiring* placed = nullptr;
  GameManager& gm = PlayingInFirstRoom(
      [&placed](GameManager& manager) { placed = manager.gameObject()->AddComponent<GameWiring>(); });
  ASSERT_NE(placed, nullptr);
  EXPECT_TRUE(placed->wired());
  ASSERT_TRUE(gm.keyEventDispatcher);
  EXPECT_EQ(gm.keyEventDispatcher(), placed);
  EXPECT_EQ(&PuzzleHost::Current(), placed->puzzleHost());
  EXPECT_EQ(WireKeyEventsAndPuzzles(gm), placed);  // a second wiring finds the first
}

TEST_F(GameWiringTest, TheUnlockEventsOfSolvedPuzzlesReachTheirOwnCalls) {
  WiredAndPlaying();
  for (const char* id : {"ke027", "ke041S"}) {
    SCOPED_TRACE(id);
    LogCapture log;
    EventItem item;
    item.eventType = EventType::KEY_EVENT;
    item.eventId = id;
    wiring_->CallKeyEvent(item, nullptr);
    EXPECT_FALSE(log.Contains("is not a key event")) << "sent to the touch events, which do not know it";
  }
}

TEST_F(GameWiringTest, OnceTheSceneHasGoneNothingPointsAtItsGameManager) {
  WiredAndPlaying();
  EXPECT_EQ(&PuzzleHost::Current(), wiring_->puzzleHost());
  const Ref<GameWiring> wiring(wiring_);
  CloseGameScene();
  EXPECT_FALSE(wiring);
  LogCapture log;
  PuzzleHost::Current().UnlockItem("gimmick001");  // a panel outliving the scene reaches the stand-in
  EXPECT_TRUE(log.Contains("no puzzle host is plugged in"));
}

}  // namespace
}  // namespace velmora::test
