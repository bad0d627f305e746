// The popup stack: message pages advanced by taps, the close-up dialogs under it, the message log and the
// object actions that end when the stack empties.

#include <gtest/gtest.h>

#include <functional>

#include "game_scene_fixture.h"
#include "platform/log.h"

namespace velmora::test {
namespace {

// Stands in for the menu's log list. It keeps the text of the entries passed to AddLogEntry in
// order of arrival, so a test can compare what was announced with what saveData holds.
struct LogListRecorder : GameControllerHooks {
  std::vector<std::string> added;
  void AddLogEntry(const LogItem& entry) override { added.push_back(entry.logText); }
};

class GamePopups : public GameScene {
 protected:
  // Starts a new game, then clears what the start left behind: popups, saved log, last messages,
  // recorded entries and sounds. The tests can therefore compare whole lists instead of searching
  // them.
  GameManager& Playing() {
    GameManager& gm = OpenGameScene([this](GameManager& m) { m.controllerHooks = [this] { return &logList_; }; });
    EnterNewGame(gm);
    gm.CloseAllPopupItems();
    // Touch stays locked for a moment after the last popup closes. The first test sees it released
    // within 0.35 s, so 0.4 s makes sure a test's first tap is not swallowed.
    runner_->StepSeconds(0.4f);
    gm.saveData->logDatas.clear();
    gm.lastMessages.clear();
    logList_.added.clear();
    TakeSounds();
    return gm;
  }
  // The manager holds a lambda that points into this fixture. It is dropped while logList_ still
  // exists, because a later call through it would reach a destroyed recorder.
  void TearDown() override {
    if (GameManager::HasInstance()) GameManager::Instance()->controllerHooks = nullptr;
    GameScene::TearDown();
  }
  // Writes an entry as its type number, a space and its text, oldest first, such as "0 Nothing
  // here.". One comparison then covers type, text, order and count.
  static std::vector<std::string> LogTexts(const GameManager& gm) {
    std::vector<std::string> texts;
    for (const LogItem& entry : gm.saveData->logDatas) texts.push_back(std::to_string(entry.logType) + " " + entry.logText);
    return texts;
  }
  LogListRecorder logList_;
};

TEST_F(GamePopups, EachTapShowsTheNextPageUntilTheMessageCloses) {
  GameManager& gm = Playing();
  gm.DisplayMessages(kPopupMessage, "me_d000001");
  EXPECT_EQ(MessageText(), "I woke up in a room I did not know.");
  EXPECT_TRUE(Shown("MessageArea"));
  EXPECT_TRUE(Shown("CloseButton"));
  EXPECT_TRUE(Shown("PopupBackground"));
  // Both pages are logged as soon as the message opens, before the second has been shown.
  EXPECT_EQ(LogTexts(gm), (std::vector<std::string>{"0 I woke up in a room I did not know.", "0 My feet are in fetters."}));

  TapRoom();
  EXPECT_EQ(MessageText(), "My feet are in fetters.");
  EXPECT_EQ(TakeSounds(), std::vector<std::string>{"se_button1"});
  TapRoom();
  EXPECT_FALSE(Shown("MessageArea"));
  EXPECT_FALSE(Shown("CloseButton"));
  EXPECT_FALSE(Shown("PopupBackground"));
  EXPECT_TRUE(gm.popupItems.empty());
  EXPECT_TRUE(Shown("Footer/RightButton"));
  // The closing tap leaves the touch lock on. It lifts by itself as time passes, without another
  // call.
  EXPECT_TRUE(gm.restrictTouchFlag);
  runner_->StepSeconds(0.35f);
  EXPECT_FALSE(gm.restrictTouchFlag);
}

TEST_F(GamePopups, TapsThatTheRoomMustNotSeeLeaveTheMessageAsItIs) {
  GameManager& gm = Playing();
  struct Case {
    const char* name;
    std::function<void()> arrange;
    std::function<void()> tap;
  };
  // The first three cases tap the same spot in the room under a different obstacle. The last needs
  // no preparation, because what sets it apart is where the tap lands.
  const std::vector<Case> cases = {
      {"touch lock", [&] { gm.RestrictTouch(); }, [&] { TapRoom(); }},
      {"title view", [&] { Ui("TopView")->SetActive(true); }, [&] { TapRoom(); }},
      {"menu", [&] { Ui("MenuDialog")->SetActive(true); }, [&] { TapRoom(); }},
      {"on a control", [] {}, [&] { EXPECT_TRUE(runner_->TapObject("PlayScreen/CloseButton")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gm.DisplayMessages(kPopupMessage, "me_d000001");
    c.arrange();
    c.tap();
    EXPECT_EQ(MessageText(), "I woke up in a room I did not know.");
    for (const char* object : {"TopView", "MenuDialog"}) Ui(object)->SetActive(false);
    gm.CloseAllPopupItems();
    runner_->StepSeconds(0.4f);
    // The first case took the lock by calling RestrictTouch itself. It is released here so that
    // the next case's tap is held back by its own obstacle and not by a leftover lock.
    gm.ReleaseTouch();
  }
}

TEST_F(GamePopups, TheCloseButtonRemovesOnePageEvenWhenTheSameTapAlreadyDid) {
  GameManager& gm = Playing();
  // Two pages are needed here. If the gesture and the button both removed one, the message would
  // already be closed at the second check.
  gm.DisplayMessages(kPopupMessage, "me_d000001");
  runner_->PointerDown({100.0f, 1000.0f});  // the gesture removes the first page...
  ASSERT_EQ(MessageText(), "My feet are in fetters.");
  gm.ButtonClickForClose();  // ...and the button under the same finger removes nothing more
  EXPECT_EQ(MessageText(), "My feet are in fetters.");
  // Lifting the finger ends the gesture, so the next button call counts as a new one and takes the
  // last page.
  runner_->PointerUp({100.0f, 1000.0f});
  gm.ButtonClickForClose();
  EXPECT_FALSE(Shown("MessageArea"));
}

TEST_F(GamePopups, TheLogKeepsTheLastFiftyDistinctTexts) {
  GameManager& gm = Playing();
  gm.DisplayMessages(kPopupMessage, "me_d000036");
  gm.CloseAllPopupItems();
  gm.DisplayMessages(kPopupMessage, "me_d000036");  // the same message again
  gm.CreateNewLog(kPopupNarration, "Nothing here.");  // equal to the newest entry
  // Close-up and puzzle texts stay out of the log, so the five attempts so far leave a single
  // entry.
  gm.CreateNewLog(kPopupSpare, "a close-up text");
  gm.CreateNewLog(kPopupGimmick, "a puzzle text");
  EXPECT_EQ(LogTexts(gm), std::vector<std::string>{"0 Nothing here."});

  // Alternates two types that are both logged. With "Nothing here." already present this makes 56
  // entries for 50 places, so that one and entries 1 to 5 drop out and "entry 6" becomes the
  // oldest.
  for (int i = 1; i <= 55; ++i) gm.CreateNewLog(i % 2 == 0 ? kPopupLogOnly : kPopupItem, "entry " + std::to_string(i));
  ASSERT_EQ(gm.saveData->logDatas.size(), 50u);
  EXPECT_EQ(gm.saveData->logDatas.front().logText, "entry 6");
  EXPECT_EQ(gm.saveData->logDatas.back().logText, "entry 55");
  EXPECT_EQ(gm.saveData->logDatas.back().logType, kPopupItem);
  // The menu's list hears of the first fifty; it rebuilds from the log when opened.
  EXPECT_EQ(logList_.added.size(), 50u);
  // "Nothing here." was the first announcement, so entries 1 to 49 fill the remaining places up to
  // fifty.
  EXPECT_EQ(logList_.added.back(), "entry 49");
}

TEST_F(GamePopups, AMessageOverANewItemLeavesTheCloseUpAndItsSoundPlaysOnce) {
  GameManager& gm = Playing();
  KeyItem key{"item001", "item001", "錆びた鍵", "Rusty key", "古い鍵だ。", "An old key.", 1, {}, {}};
  gm.CreatePopupItem(false, true, kPopupItem, "", true, false, &key, nullptr, nullptr, "");
  gm.OpenPopupArea();
  EXPECT_TRUE(Shown("PopupDialog1"));
  EXPECT_TRUE(Shown("PopupDialog1/Container/Background/Frame02"));
  EXPECT_FALSE(Shown("PopupDialog1/Container/Background/Frame01"));
  EXPECT_TRUE(gm.gettingItemFlag);
  EXPECT_EQ(MessageText(), "An old key.");

  gm.DisplayMessages(kPopupMessage, "me_d000036");
  EXPECT_TRUE(Shown("PopupDialog1"));
  EXPECT_EQ(MessageText(), "Nothing here.");
  // Returns true because a message lay in front and was removed. The second call below finds the
  // item's own page in front, returns false and leaves it there.
  EXPECT_TRUE(gm.RemoveMessageOnlyItemInForegroundPopup(false));
  EXPECT_EQ(MessageText(), "An old key.");
  EXPECT_EQ(gm.GetItemTypeInForegroundPopup(), kPopupItem);
  EXPECT_FALSE(gm.RemoveMessageOnlyItemInForegroundPopup(true));
  // The item view comes to the front twice, on opening and again once the message is gone, yet
  // se_getitem is heard a single time.
  EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"se_getitem", "se_button1"}));
  // The item's description is not logged; the message is.
  EXPECT_EQ(LogTexts(gm), std::vector<std::string>{"0 Nothing here."});
}

TEST_F(GamePopups, CloseAllLeavesNoPageOfAnyPopup) {
  GameManager& gm = Playing();
  SpareItem spare{"spare001", "机の引き出しの中だ。", "Inside the desk drawer."};
  gm.CreatePopupItem(false, true, kPopupSpare, "", false, false, nullptr, &spare, nullptr, "");
  gm.OpenPopupArea();
  EXPECT_TRUE(Shown("PopupDialog2"));
  gm.DisplayMessages(kPopupMessage, "me_d000001");  // two pages on top
  // With three more pages opened over the rest, a close that dropped just the front popup or its
  // current page would leave something behind.
  gm.CreateAndOpenMessages(kPopupMessage, {"three", "two", "one"});
  gm.CloseAllPopupItems();
  EXPECT_TRUE(gm.popupItems.empty());
  EXPECT_FALSE(Shown("MessageArea"));
  EXPECT_FALSE(Shown("PopupDialog2"));
}

TEST_F(GamePopups, ClosingTheLastPageEndsTheCloseUpsObjectActionsButNotTheRoomsOwn) {
  GameManager& gm = Playing();
  // A safe door slid aside inside a close-up, and a drawer of the room pulled open.
  GameObject* door = GameObject::Create("SafeDoor", Ui("PopupDialog2/Container/Spares").Get());
  GameObject* doorPoint = GameObject::Create("SafeDoorTouchPoint", door);
  GameObject* drawer = GameObject::Create("Drawer");
  GameObject* drawerPoint = GameObject::Create("DrawerTouchPoint", drawer);
  gm.PlaySoundEffectLoop("se_opendrawer");
  // The two triples are the positions the door and its touch point return to. The checks after the
  // tap expect x 0.5 for the door and y 1.5 for the point.
  gm.actionItems.push_back(ActionItem{1, door->ref(), doorPoint->ref(), true, {0.5f, 1.0f, 0.0f}, {0.5f, 1.5f, 0.0f},
                                      "ac015", "se_opendrawer"});
  gm.actionItems.push_back(ActionItem{2, drawer->ref(), drawerPoint->ref(), false, {}, {}, "ac009", ""});
  // The touch point is a child of the door and moves with it, so its own position is set second.
  door->transform().SetPosition({2.0f, 1.0f, 0.0f});
  doorPoint->transform().SetPosition({2.0f, 1.5f, 0.0f});
  gm.DisplayMessages(kPopupMessage, "me_d000036");
  // Opening a message ends no action; that happens when the stack empties.
  EXPECT_EQ(gm.actionItems.size(), 2u);
  TapRoom();
  // The close-up's door is back where it slid from, its sound stopped.
  EXPECT_FLOAT_EQ(door->transform().position().x, 0.5f);
  EXPECT_FLOAT_EQ(doorPoint->transform().position().y, 1.5f);
  const auto& events = runner_->audio().events();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back().kind, AudioEvent::Kind::Stop);
  EXPECT_EQ(events.back().clip, "se_opendrawer");
  // The room's drawer stays open, so the item it uncovered can still be taken: its lock stays open.
  ASSERT_EQ(gm.actionItems.size(), 1u);
  EXPECT_EQ(gm.actionItems.front().actionCode, "ac009");
  // Leaving the room ends it as well.
  gm.RemoveAllActionItems();
  EXPECT_TRUE(gm.actionItems.empty());
}

TEST_F(GamePopups, AnActionWhosePartIsGoneEndsWithTheCloseUps) {
  GameManager& gm = Playing();
  GameObject* plate = GameObject::Create("Plate", Ui("PopupDialog2/Container/Spares").Get());
  gm.actionItems.push_back(ActionItem{1, plate->ref(), plate->ref(), false, {}, {}, "ac013", ""});
  GameObject::Destroy(plate);
  // A frame passes so that the plate is gone before the stack empties. The action then refers to
  // an object whose parent can no longer be looked up, and it must still be removed.
  runner_->StepFrames(1);
  gm.DisplayMessages(kPopupMessage, "me_d000036");
  TapRoom();
  EXPECT_TRUE(gm.actionItems.empty());
}

TEST_F(GamePopups, ACloseUpClosesItselfAfterItsDelayWhileStillShown) {
  GameManager& gm = Playing();
  SpareItem spare{"spare001", "机の引き出しの中だ。", "Inside the desk drawer."};
  // Gives the close-up a child named like the id passed to the first AutoClosePopupDialog2 call.
  // No child is made for spare002, so the second call has no matching view.
  GameObject::Create("spare001", Ui("PopupDialog2/Container/Spares").Get());
  gm.CreatePopupItem(false, true, kPopupSpare, "", false, false, nullptr, &spare, nullptr, "");
  gm.OpenPopupArea();
  gm.AutoClosePopupDialog2("spare001", 3.0f);
  gm.AutoClosePopupDialog2("spare002", 1.0f);  // another view: nothing
  // The two steps stop on either side of the 3 s delay, at 2.9 and 3.1. The first also runs past
  // the 1 s of the spare002 call, so the dialog still showing proves that call closed nothing.
  runner_->StepSeconds(2.9f);
  EXPECT_TRUE(Shown("PopupDialog2"));
  runner_->StepSeconds(0.2f);
  EXPECT_FALSE(Shown("PopupDialog2"));
  EXPECT_FALSE(Shown("MessageArea"));
  EXPECT_TRUE(gm.popupItems.empty());
}

}  // namespace
}  // namespace velmora::test
