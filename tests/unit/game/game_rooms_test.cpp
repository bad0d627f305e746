// Moves between main rooms and into sub rooms, their timing, the move buttons and the one refused move.

#include <gtest/gtest.h>

#include "game_scene_fixture.h"
#include "platform/log.h"

namespace velmora::test {
namespace {

// Checks moves between main rooms, which swap one room object for another, and into sub rooms,
// which show another rectangle inside the same room object. A move locks touches and sets
// fadeAnimation at once, and the current room changes when its time is up. After that come the
// room name, any narration for a first visit, the save and the move buttons. The tests step to
// just before and just after that moment, and also cover moves that are refused or cannot be
// built.
class GameRooms : public GameScene {
 protected:
  // In the first room, opening message closed and the touch lock over.
  GameManager& Playing() {
    GameManager& gm = OpenGameScene();
    EnterNewGame(gm);
    gm.CloseAllPopupItems();
    runner_->StepSeconds(0.4f);
    TakeSounds();
    return gm;
  }
};

TEST_F(GameRooms, AMainRoomMoveFinishesAfterThreeTenthsOfASecond) {
  GameManager& gm = Playing();
  gm.ButtonClickForRight();
  EXPECT_TRUE(gm.restrictTouchFlag);
  EXPECT_TRUE(gm.fadeAnimation);
  EXPECT_EQ(LabelText("Header/RoomNameText"), "");
  EXPECT_FALSE(Shown("Footer/BackButton"));
  // Both rooms exist while the move runs; the old one is removed at its end.
  EXPECT_EQ(RoomNames(), (std::vector<std::string>{"bg_game01_01", "bg_game01_02"}));
  runner_->StepFrames(1);
  EXPECT_EQ(TakeSounds(), std::vector<std::string>{"se_move_main"});

  gm.ButtonClickForLeft();  // ignored while the move runs
  // With the frame above this makes 17 frames or 0.283 s, still short of 0.3 s. The two frames
  // that follow bring it to 19, or 0.317 s.
  runner_->StepFrames(16);
  EXPECT_EQ(Rooms().CurrentRoomId(), "bg_game01_01");
  runner_->StepFrames(2);
  EXPECT_EQ(Rooms().CurrentRoomId(), "bg_game01_02");
  EXPECT_EQ(RoomNames(), std::vector<std::string>{"bg_game01_02"});
  EXPECT_EQ(LabelText("Header/RoomNameText"), "Cell – desk");
  EXPECT_FALSE(gm.fadeAnimation);
  EXPECT_FALSE(gm.restrictTouchFlag);

  // First visit: the narration once, its flag, and the position in the save file.
  EXPECT_EQ(MessageText(), "There is a desk.");
  EXPECT_TRUE(gm.GetGameFlag("keM02"));
  SaveData saved = SavedRecord();
  EXPECT_TRUE(saved.saved);
  EXPECT_EQ(saved.roomManagerItem.rmCurrentParentRoomName, "bg_game01_02");
  EXPECT_EQ(saved.roomManagerItem.rmLastRoomItem.roomId, "bg_game01_02");
  EXPECT_EQ(saved.roomManagerItem.rmCurrentRoomItem.roomNameEN, "Cell – desk");

  // The move buttons stay hidden while the narration is open, so it is closed before they are
  // checked.
  gm.CloseAllPopupItems();
  runner_->StepSeconds(0.4f);
  EXPECT_TRUE(Shown("Footer/LeftButton"));
  EXPECT_FALSE(Shown("Footer/RightButton"));
  gm.ButtonClickForLeft();
  runner_->StepSeconds(0.4f);
  gm.ButtonClickForRight();
  runner_->StepSeconds(0.4f);
  EXPECT_EQ(Rooms().CurrentRoomId(), "bg_game01_02");
  // The second visit finds keM02 set and shows no narration.
  EXPECT_FALSE(Shown("MessageArea"));
}

TEST_F(GameRooms, TheCorridorStaysClosedUntilTheFettersAreOff) {
  GameManager& gm = Playing();
  GameObject* picture = Rooms().FindRoom("bg_game01_01")->FindPath("bg_game01_01/Canvas/Image");
  ASSERT_NE(picture, nullptr);
  // Taken before the refused move, so that the shake can be compared with the place where the
  // picture started.
  const Vector3 rest = picture->transform().localPosition;
  gm.ButtonClickForBack();
  // A refused move leaves no lock and no fade behind, unlike one that starts.
  EXPECT_FALSE(gm.restrictTouchFlag);
  EXPECT_FALSE(gm.fadeAnimation);
  EXPECT_EQ(MessageText(), "The fetters hold me back.");
  EXPECT_TRUE(Shown("MessageArea/Image2"));
  runner_->StepFrames(3);
  EXPECT_EQ(TakeSounds(), std::vector<std::string>{"se_openfetters"});
  EXPECT_NE(picture->transform().localPosition.x, rest.x);  // shaking
  runner_->StepSeconds(0.5f);
  // Compared exactly: the picture must return to its starting place and not merely near it, or
  // repeated refusals would let it drift.
  EXPECT_EQ(picture->transform().localPosition.x, rest.x);
  EXPECT_EQ(Rooms().CurrentRoomId(), "bg_game01_01");
  EXPECT_EQ(RoomNames(), std::vector<std::string>{"bg_game01_01"});

  gm.CloseAllPopupItems();
  runner_->StepSeconds(0.4f);
  gm.SetGameFlag("ke002", true);
  gm.ButtonClickForBack();
  runner_->StepSeconds(0.4f);
  EXPECT_EQ(Rooms().CurrentRoomId(), "bg_game01_04");
  EXPECT_EQ(MessageText(), "A long corridor.");
}

TEST_F(GameRooms, BackFromASubRoomReturnsToTheSameRoomInstance) {
  GameManager& gm = Playing();
  GameObject* room = Rooms().FindRoom("bg_game01_01");
  gm.MoveSubRoom("bg_game01_01a");
  // A sub room takes 0.2 s, less than a main room: 11 frames are 0.183 s and 13 are 0.217 s.
  runner_->StepFrames(11);
  EXPECT_EQ(Rooms().CurrentRoomId(), "bg_game01_01");
  runner_->StepFrames(2);
  EXPECT_EQ(Rooms().CurrentRoomId(), "bg_game01_01a");
  EXPECT_EQ(LabelText("Header/RoomNameText"), "Cell – under the bed");
  GameObject* rect = room->FindChild("bg_game01_01a");
  EXPECT_TRUE(rect->activeInHierarchy());
  EXPECT_EQ(SavedRecord().roomManagerItem.rmCurrentSubRoomRectName, "bg_game01_01a");

  gm.ButtonClickForBack();
  runner_->StepSeconds(0.4f);
  EXPECT_EQ(Rooms().CurrentRoomId(), "bg_game01_01");
  // The same pointer as before shows that going back hides the sub room's rectangle without
  // rebuilding the room.
  EXPECT_EQ(Rooms().FindRoom("bg_game01_01"), room);
  EXPECT_EQ(RoomNames(), std::vector<std::string>{"bg_game01_01"});
  EXPECT_FALSE(rect->activeInHierarchy());
  // The hidden rectangle stays recorded after the return, so CurrentSubRoomRect being set does not
  // mean that the player is in a sub room.
  EXPECT_EQ(Rooms().CurrentSubRoomRect.Get(), rect);
}

TEST_F(GameRooms, ASavedSubRoomIsRebuiltShown) {
  {
    GameManager& gm = Playing();
    gm.MoveSubRoom("bg_game01_01a");
    runner_->StepSeconds(0.3f);
    CloseGameScene();
  }
  // Opening the scene is enough to restore the sub room; the continue button is not pressed.
  OpenGameScene();
  GameObject* rect = Rooms().FindRoom("bg_game01_01")->FindChild("bg_game01_01a");
  EXPECT_EQ(Rooms().CurrentSubRoomRect.Get(), rect);
  EXPECT_TRUE(rect->activeInHierarchy());
  EXPECT_EQ(Rooms().CurrentRoomId(), "bg_game01_01a");
}

TEST_F(GameRooms, MovesToRoomsThatCannotBeBuiltChangeNothing) {
  GameManager& gm = Playing();
  LogCapture log;
  // The four calls cover a main room without a template, a sub room of such a room, a missing sub
  // room of an existing room and an empty name.
  gm.MoveMainRoom("bg_game09_09");
  gm.MoveSubRoom("bg_game09_09a");
  gm.MoveSubRoom("bg_game01_01z");
  gm.MoveMainRoom("");
  runner_->StepSeconds(0.4f);
  EXPECT_FALSE(gm.restrictTouchFlag);
  EXPECT_FALSE(gm.fadeAnimation);
  EXPECT_EQ(Rooms().CurrentRoomId(), "bg_game01_01");
  EXPECT_EQ(RoomNames(), std::vector<std::string>{"bg_game01_01"});
  EXPECT_TRUE(TakeSounds().empty());
  EXPECT_TRUE(log.Contains("no room template 'bg_game09_09'"));
  EXPECT_TRUE(log.Contains("sub room 'bg_game01_01z'"));
  // A valid move straight afterwards shows that the failed ones left nothing behind that would
  // block it.
  gm.ButtonClickForRight();
  runner_->StepSeconds(0.4f);
  EXPECT_EQ(Rooms().CurrentRoomId(), "bg_game01_02");
}

TEST_F(GameRooms, MoveButtonsFollowTheNeighboursUnlessAMessageIsShown) {
  GameManager& gm = Playing();
  EXPECT_FALSE(Shown("Footer/LeftButton"));
  EXPECT_TRUE(Shown("Footer/BackButton"));
  EXPECT_TRUE(Shown("Footer/RightButton"));
  gm.DisplayMessages(kPopupMessage, "me_d000036");
  EXPECT_FALSE(Shown("Footer/BackButton"));
  // Changes the current room's data without a move, so the neighbours differ while the message is
  // still open. The buttons must stay hidden even when they are refreshed.
  Rooms().RefreshCurrentRoomItem("bg_game01_02");
  gm.RefreshMoveButtons();
  EXPECT_FALSE(Shown("Footer/LeftButton"));
  gm.CloseAllPopupItems();
  // Closing the message refreshes the buttons by itself, now with the neighbours of bg_game01_02:
  // one to the left and none behind.
  EXPECT_TRUE(Shown("Footer/LeftButton"));
  EXPECT_FALSE(Shown("Footer/BackButton"));
}

}  // namespace
}  // namespace velmora::test
