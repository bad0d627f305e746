// Taps in rooms: the event lists, pick-ups and their state keys, key events through a stand-in dispatcher,
// locks, availability rules, the new-item frame and a save that a restarted scene continues from.

#include <gtest/gtest.h>

#include "game_scene_fixture.h"
#include "persistence/save_file.h"
#include "platform/image.h"

namespace velmora::test {
namespace {

// Carries out a key event only with its required item selected; records every call.
class RecordingKeyEvents : public KeyEventDispatcher {
 public:
  // Holds a reference to the fixture's pointer, not the pointer's value. The fixture builds this
  // object while that pointer is still null, and the reference lets later calls see the manager
  // once Playing() has set it.
  explicit RecordingKeyEvents(GameManager*& gm) : gm_(gm) {}
  // Returns true when it declines and false when it has carried the event out. The call is
  // recorded before the item is checked, so declined calls appear in the list too.
  bool CallKeyEvent(const EventItem& entry, GameObject* object) override {
    calls.push_back(entry.eventId + (object != nullptr ? " on " + object->name() : " on nothing"));
    // The selection is tested before its keyId is read because nothing may be selected, as in the
    // first tap of the ke002 test.
    const bool right = gm_->currentSelectedItem && gm_->currentSelectedItem->keyId == entry.eventRequirementId;
    if (!right) return true;
    // The flag bears the event's own id. Once it is set, the touch list passes over the entry, and
    // a later tap reaches whatever follows it.
    gm_->SetGameFlag(entry.eventId, true);
    gm_->RemoveKeyItem(entry.eventRequirementId);
    return false;
  }
  // Writes its entries with an "action " prefix, so one list can tell object actions from key
  // events, for example "action ac001" against "ke002 on nothing".
  bool ObjectActionPlay(const EventItem& entry, GameObject*, GameObject*) override {
    calls.push_back("action " + entry.eventId);
    return true;
  }
  void RemoveActionItemFromId(const std::string&) override {}
  std::vector<std::string> calls;

 private:
  GameManager*& gm_;
};

class GameTouch : public GameScene {
 protected:
  // Starts play with the recording dispatcher in place. The manager gets a function returning the
  // address of a fixture member, so the dispatcher lives as long as the test. gm_ is filled in
  // only after the room is open, so no key event may be dispatched before this returns.
  GameManager& Playing() {
    GameManager& gm = PlayingInFirstRoom([this](GameManager& manager) {
      manager.keyEventDispatcher = [this]() -> KeyEventDispatcher* { return &keyEvents_; };
    });
    gm_ = &gm;
    return gm;
  }
  // Closing is followed by 0.4 s of engine time, so that the next tap or check does not meet a
  // popup left from the step before.
  void CloseMessages(GameManager& gm) {
    gm.CloseAllPopupItems();
    runner_->StepSeconds(0.4f);
  }
  // A trailing digit is no variant letter: the picture id is the whole picture name.
  const std::string kKeyStateKey = "bg_game01_01 Event1 Object brimvale9_item001";
  GameManager* gm_ = nullptr;
  // Bound to the member gm_ itself, which is null at this point and gets its value in Playing().
  RecordingKeyEvents keyEvents_{gm_};
};

// Follows one pick-up from the tap through the bar, the message, the log and the state key to the
// saved record, then leaves the room and comes back to see that the key still hides the object.
TEST_F(GameTouch, APickUpShowsTheNewItemAndItsStateKeyKeepsItGoneAfterReentry) {
  GameManager& gm = Playing();
  TapPath(InRoom("bg_game01_01", "Event1/Object"));
  EXPECT_EQ(HeldItems(gm), std::vector<std::string>{"item001"});
  EXPECT_EQ(TakeSounds(), std::vector<std::string>{"se_getitem"});
  EXPECT_EQ(MessageText(), "You got the Rusty key!");
  EXPECT_TRUE(Shown("PopupDialog1"));
  EXPECT_TRUE(Shown("PopupDialog1/Container/Background/Frame02"));
  EXPECT_TRUE(Shown("Header/Bar/Content/Slot0/Image"));
  EXPECT_TRUE(gm.GetGameFlag(kKeyStateKey));
  EXPECT_FALSE(Rooms().FindRoom("bg_game01_01")->FindPath("bg_game01_01/EventArea/Event1/Object")->activeSelf());
  EXPECT_EQ(gm.saveData->logDatas.back().logText, "You got the Rusty key!");
  // Looks at the saved record as well as the live flag above, since a key held only in memory
  // would be lost on a restart.
  EXPECT_TRUE(SavedRecord().gameBoolDatas.ContainsKey(kKeyStateKey));

  // The first tap on the new item's close-up turns the frame and shows the item's description, as the
  // close-up opened from the bar does, then reaches the close-up.
  TapPath("PlayScreen/PopupDialog1/Container/Items/item001/a/EventArea/Event1");
  EXPECT_EQ(MessageText(), "An old key.");
  EXPECT_TRUE(Shown("PopupDialog1/Container/Background/Frame01"));
  EXPECT_FALSE(Shown("PopupDialog1/Container/Background/Frame02"));
  CloseMessages(gm);

  // A step right and a step left leave the room and enter it again. Messages are closed in between
  // so that none opened on the way stands before the second move.
  gm.ButtonClickForRight();
  runner_->StepSeconds(0.4f);
  CloseMessages(gm);
  gm.ButtonClickForLeft();
  runner_->StepSeconds(0.4f);
  GameObject* rebuilt = Rooms().FindRoom("bg_game01_01")->FindPath("bg_game01_01/EventArea/Event1/Object");
  ASSERT_NE(rebuilt, nullptr);
  EXPECT_FALSE(rebuilt->activeSelf());
  // The tap's own result is read here, because a hidden object must not take it. The bar then
  // still holds one item001, not a second one.
  EXPECT_FALSE(runner_->TapObject(InRoom("bg_game01_01", "Event1/Object")));
  EXPECT_EQ(HeldItems(gm), std::vector<std::string>{"item001"});
}

// Uses the list the room itself gives object001. Exactly one popup of the message kind is
// expected, so the description opens once and nothing else opens with it.
TEST_F(GameTouch, AnObjectWithoutAMessageIdShowsItsDescription) {
  GameManager& gm = Playing();
  TapPath(InRoom("bg_game01_01", "object001/Object"));
  EXPECT_EQ(MessageText(), "An old desk.");
  EXPECT_EQ(gm.popupItems.size(), 1u);
  EXPECT_EQ(gm.popupItems.back().popupType, kPopupMessage);
}

// The fade layer over the room: shown but clear (as the play screen starts, and stays in a continued game
// until a fade runs) it lets taps through to the room; once it can be seen they go to the parts over it.
TEST_F(GameTouch, AClearFadeLayerLetsTapsThroughAndAVisibleOneTakesThem) {
  GameManager& gm = Playing();
  Image* curtain = Ui("FadeDialog1")->GetComponent<Image>();
  ASSERT_NE(curtain, nullptr);
  // The layer is enabled for both halves of the test and its colour stays black, so the alpha,
  // first 0 and then 0.5, is all that differs between the two taps.
  curtain->SetEnabled(true);
  curtain->color = Color(0.0f, 0.0f, 0.0f, 0.0f);
  TapPath(InRoom("bg_game01_01", "object001/Object"));
  EXPECT_EQ(MessageText(), "An old desk.");
  CloseMessages(gm);

  curtain->color = Color(0.0f, 0.0f, 0.0f, 0.5f);
  TapPath(InRoom("bg_game01_01", "object001/Object"));
  // An empty popup list shows that the tap never reached the desk. This depends on the
  // CloseMessages above, which removed the popup of the first tap.
  EXPECT_TRUE(gm.popupItems.empty());
}

TEST_F(GameTouch, AKeyEventRunsWithTheRightItemAndEndsTheWalkEitherWay) {
  GameManager& gm = Playing();
  gm.ButtonClickForBack();  // refused: the fetters
  CloseMessages(gm);
  TapPath(InRoom("bg_game01_01", "Event1/Object"));
  CloseMessages(gm);
  // Event2 leads into the sub-room bg_game01_01a, where the object with the key event is. The
  // pick-up before it supplies item001, the item that event requires.
  TapPath(InRoom("bg_game01_01", "Event2"));
  runner_->StepSeconds(0.3f);
  ASSERT_EQ(Rooms().CurrentRoomId(), "bg_game01_01a");

  const std::string target = "Rooms/BaseRoom/bg_game01_01/bg_game01_01a/EventArea/object002";
  TapPath(target);  // nothing selected: the key event declines; the message entry after it is not reached
  EXPECT_EQ(keyEvents_.calls, std::vector<std::string>{"ke002 on nothing"});
  EXPECT_FALSE(gm.GetGameFlag("ke002"));
  EXPECT_FALSE(Shown("MessageArea"));

  // Slot 0 holds item001, the only item, so the next tap finds the required item selected and the
  // dispatcher sets ke002 and uses the item up.
  gm.TouchItemInList(0);
  TapPath(target);
  EXPECT_TRUE(gm.GetGameFlag("ke002"));
  EXPECT_TRUE(HeldItems(gm).empty());
  // Removing the used item must also clear the selection and the slot's frame, or the bar would
  // show a choice of something no longer held.
  EXPECT_FALSE(gm.selectedItemFlag);
  EXPECT_FALSE(Shown("Header/Bar/Content/Slot0/Frame"));

  TapPath(target);  // done: the walk goes on to the message
  // Still two calls after three taps: with ke002 set, the entry is not dispatched again.
  EXPECT_EQ(keyEvents_.calls.size(), 2u);
  EXPECT_EQ(MessageText(), "Nothing here.");
}

TEST_F(GameTouch, LockedEntriesWaitForTheirFlagOrARunningAction) {
  GameManager& gm = Playing();
  // The list belongs to object001, while the taps go to its child Object.
  TouchEvent* touch = Rooms().FindRoom("bg_game01_01")->FindPath("bg_game01_01/EventArea/object001")->GetComponent<TouchEvent>();
  ASSERT_NE(touch, nullptr);
  EventItem message;
  message.eventType = EventType::DISPLAY_MESSAGE;
  message.eventId = "me_d000036";
  // The empty id neither opens the entry nor keeps it shut: the first case stays locked in spite
  // of it, and the later ones open through ke005 alone.
  message.eventLockIdList = {"", "ke005"};
  touch->eventItemList = {message};
  struct Case {
    const char* name;
    std::function<void()> arrange;
    bool opens;
  };
  const std::vector<Case> cases = {
      {"locked", [] {}, false},
      {"action running",
       [&] {
         ActionItem action;
         action.actionCode = "ke005";
         gm.actionItems.push_back(action);
       },
       true},
      {"flag set", [&] { gm.SetGameFlag("ke005", true); }, true},
  };
  // The cases share one manager and nothing is undone between them, so the locked case has to come
  // first, before any action or flag exists.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.arrange();
    TapPath(InRoom("bg_game01_01", "object001/Object"));
    EXPECT_EQ(Shown("MessageArea"), c.opens);
    CloseMessages(gm);
  }
}

TEST_F(GameTouch, ADescriptionLetsTheWalkGoOnWhileAnObjectActionEndsIt) {
  GameManager& gm = Playing();
  TouchEvent* touch = Rooms().FindRoom("bg_game01_01")->FindPath("bg_game01_01/EventArea/object001")->GetComponent<TouchEvent>();
  ASSERT_NE(touch, nullptr);
  auto entry = [](EventType type, const char* id) {
    EventItem item;
    item.eventType = type;
    item.eventId = id;
    return item;
  };
  // An empty message id stands for the object's own description. The pick-up is placed after it,
  // so item001 arrives only if the walk goes on past the description.
  touch->eventItemList = {entry(EventType::DISPLAY_MESSAGE, ""), entry(EventType::GET_ITEM, "item001")};
  TapPath(InRoom("bg_game01_01", "object001/Object"));
  EXPECT_EQ(HeldItems(gm), std::vector<std::string>{"item001"});  // described, then picked up, in one tap
  EXPECT_EQ(gm.popupItems.size(), 2u);
  EXPECT_EQ(gm.popupItems.front().popupCustomTextList.back(), "An old desk.");
  // Built like kKeyStateKey: room, event object, tapped child and picture name, separated by
  // spaces.
  EXPECT_TRUE(gm.GetGameFlag("bg_game01_01 object001 Object brimvale9_object001"));
  CloseMessages(gm);

  touch->eventItemList = {entry(EventType::OBJECT_ACTION, "ac001"), entry(EventType::DISPLAY_MESSAGE, "me_d000036")};
  GameObject* object = Rooms().FindRoom("bg_game01_01")->FindPath("bg_game01_01/EventArea/object001/Object");
  // The pick-up above has hidden the object, so it is shown again to take the next tap.
  object->SetActive(true);
  TapPath(InRoom("bg_game01_01", "object001/Object"));
  EXPECT_EQ(keyEvents_.calls, std::vector<std::string>{"action ac001"});
  EXPECT_FALSE(Shown("MessageArea"));
  // Asks for the walk directly on object001, the parent that carries the list, and expects false
  // because the action ends it before the message.
  EXPECT_FALSE(gm.CheckAndGoTouchEvent(object->parent()));
}

TEST_F(GameTouch, AvailabilityRulesRefuseUntilTheRequiredItemIsSelected) {
  GameManager& gm = Playing();
  gm.AddKeyItem("item001", false, false);
  CloseMessages(gm);
  struct Case {
    const char* room;
    EventType type;
    const char* id;
    const char* requirement;
    bool select;
    bool available;
    const char* refusal;
  };
  // Rows are best read against each other. The first two differ only in the selection, which turns
  // the refusal me_d000064 into a pass. The item002 row has the wrong item selected and is
  // refused. The last row repeats the first entry in another room and passes with nothing
  // selected, so the rule belongs to the room and not to the entry.
  const std::vector<Case> cases = {
      {"bg_game07_02", EventType::GET_ITEM, "item027", "item001", false, false, "me_d000064"},
      {"bg_game07_02", EventType::GET_ITEM, "item027", "item001", true, true, ""},
      {"bg_game04_02", EventType::LOOK_GIMMICK, "gimmick013", "item001", false, false, "me_d000065"},
      {"bg_game04_02", EventType::GET_ITEM, "item039", "item001", true, true, ""},
      {"bg_game04_02", EventType::GET_ITEM, "item039", "item002", true, false, "me_d000066"},
      // An empty requirement never counts as the right item; the flag opens the drawer.
      {"bg_game01_02", EventType::LOOK_SPARE, "spare002", "", true, false, "me_d000063"},
      {"bg_game01_01", EventType::GET_ITEM, "item027", "item001", false, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.room) + " " + c.id);
    if (c.select) gm.TouchItemInList(0);
    EventItem entry;
    entry.eventType = c.type;
    entry.eventId = c.id;
    entry.eventRequirementId = c.requirement;
    // Cleared before each check, so that an empty refusal means this check gave no message and not
    // that an older id was left standing.
    gm.lastDisplayedMessageId.clear();
    EXPECT_EQ(gm.CheckAvailableToTouch(c.room, nullptr, entry), c.available);
    EXPECT_EQ(gm.lastDisplayedMessageId, c.refusal);
    // Every case starts unselected, since the selection made for one would otherwise carry over
    // into the next.
    gm.CancelSelectedItemInList(0);
    CloseMessages(gm);
  }
  // The same spare002 was refused in the table. Nothing is selected now, so only the flag can make
  // the difference.
  gm.SetGameFlag("ke002", true);
  EventItem drawer;
  drawer.eventType = EventType::LOOK_SPARE;
  drawer.eventId = "spare002";
  EXPECT_TRUE(gm.CheckAvailableToTouch("bg_game01_02", nullptr, drawer));
}

TEST_F(GameTouch, ARestartedSceneContinuesInTheSameRoomWithTheSameInventoryFlagsAndLog) {
  GameManager& gm = Playing();
  TapPath(InRoom("bg_game01_01", "Event1/Object"));
  CloseMessages(gm);
  TapPath(InRoom("bg_game01_01", "Event2"));
  runner_->StepSeconds(0.3f);
  ASSERT_EQ(Rooms().CurrentRoomId(), "bg_game01_01a");
  // A second item001 makes the slot's count 2, which the label must show again after the restart.
  gm.AddKeyItem("item001", false, false);
  CloseMessages(gm);
  // The items, flags and log texts are taken into locals before the scene closes, because the
  // comparison is made against the manager of the reopened scene.
  const std::vector<std::string> held = HeldItems(gm);
  const auto flags = gm.saveData->gameBoolDatas;
  std::vector<std::string> log;
  for (const LogItem& entry : gm.saveData->logDatas) log.push_back(entry.logText);
  // Nothing is selected, so the key event declines and adds no message. The log gathered just
  // above therefore still matches what is saved.
  TapPath("Rooms/BaseRoom/bg_game01_01/bg_game01_01a/EventArea/object002");  // the tap is saved
  ASSERT_EQ(keyEvents_.calls.size(), 1u);
  CloseGameScene();

  GameManager& again = OpenGameScene();
  again.ButtonClickForContinue();
  runner_->StepSeconds(1.2f);
  EXPECT_EQ(Rooms().CurrentRoomId(), "bg_game01_01a");
  EXPECT_TRUE(Rooms().CurrentSubRoomRect->activeInHierarchy());
  EXPECT_EQ(HeldItems(again), held);
  EXPECT_EQ(LabelText("Header/Bar/Content/Slot0/Text"), "2");
  EXPECT_TRUE(again.GetGameFlag(kKeyStateKey));
  // Compares the flags known before the restart. Flags that exist only in the reopened scene are
  // not looked at.
  for (const auto& [key, value] : flags) EXPECT_EQ(again.GetGameFlag(key), value) << key;
  std::vector<std::string> logAgain;
  for (const LogItem& entry : again.saveData->logDatas) logAgain.push_back(entry.logText);
  EXPECT_EQ(logAgain, log);
  EXPECT_FALSE(Rooms().FindRoom("bg_game01_01")->FindPath("bg_game01_01/EventArea/Event1/Object")->activeSelf());
}

// A selected item tried on something whose list lets it pass is refused in a line of its own; wherever the list
// answers (a description, a key event, whatever its mismatch rule says) the list's answer stands alone.
TEST_F(GameTouch, AnItemThatNothingInTheListTakesIsRefusedWhereTheListSaysNothing) {
  GameManager& gm = Playing();
  TouchEvent* touch = Rooms().FindRoom("bg_game01_01")->FindPath("bg_game01_01/EventArea/object001")->GetComponent<TouchEvent>();
  ASSERT_NE(touch, nullptr);
  auto entry = [](EventType type, const char* id, const char* lock = "", const char* required = "") {
    EventItem item;
    item.eventType = type;
    item.eventId = id;
    // An empty lock leaves the lock list empty instead of putting an empty id into it.
    if (*lock != '\0') item.eventLockIdList = {lock};
    item.eventRequirementId = required;
    return item;
  };
  // No entry below requires item045, so it is the wrong item in every case that selects it.
  ASSERT_TRUE(gm.AddKeyItem("item045", false, false));
  CloseMessages(gm);
  struct Case {
    const char* name;
    std::vector<EventItem> list;
    bool selected;
    const char* message;  // the last table message afterwards, "" for none
    const char* text;     // what the message box shows, "" when it stays closed
  };
  // The first two cases share one locked list and differ only in the selection: silence without
  // it, me_d000110 with it. A description fills the box but leaves the table id empty, as its text
  // comes from the object. The key event that declines shows nothing, and no refusal is added to
  // it.
  const std::vector<Case> cases = {
      {"nothing selected", {entry(EventType::DISPLAY_MESSAGE, "me_d000036", "ke099")}, false, "", ""},
      {"every entry locked", {entry(EventType::DISPLAY_MESSAGE, "me_d000036", "ke099")}, true, "me_d000110",
       "That does not work here."},
      {"a state change wanting another item", {entry(EventType::OBJECT_CHANGE_STATE, "", "", "item001")}, true,
       "me_d000110", "That does not work here."},
      {"a description", {entry(EventType::DISPLAY_MESSAGE, "")}, true, "", "An old desk."},
      {"a table message", {entry(EventType::DISPLAY_MESSAGE, "me_d000036")}, true, "me_d000036", "Nothing here."},
      {"a key event that declines", {entry(EventType::KEY_EVENT, "ke002", "", "item001")}, true, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    touch->eventItemList = c.list;
    gm.lastDisplayedMessageId.clear();
    if (c.selected && !gm.selectedItemFlag) gm.TouchItemInList(0);  // the cases without a selection come first
    // The selection is made once and carried through the later cases, so this also checks that the
    // tap and the closing of messages before it left it in place.
    ASSERT_EQ(gm.selectedItemFlag, c.selected);
    TapPath(InRoom("bg_game01_01", "object001/Object"));
    EXPECT_EQ(gm.lastDisplayedMessageId, c.message);
    EXPECT_EQ(Shown("MessageArea"), *c.text != '\0');
    if (*c.text != '\0') {
      EXPECT_EQ(MessageText(), c.text);
    }
    // Whatever the list answered, the item that did not fit must not be used up.
    EXPECT_EQ(HeldItems(gm), std::vector<std::string>{"item045"});
    CloseMessages(gm);
  }
}

}  // namespace
}  // namespace velmora::test
