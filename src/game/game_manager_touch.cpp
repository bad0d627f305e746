// GameManager: a tap on the game picture. The tap effect, the touch lock and full-screen dialogs, the
// message pages and the new-item frame come first; then the colliders under the finger in the front layer
// run their event lists until one entry acts, and the game is saved.

#include <array>

#include "data/game_language.h"
#include "data/key_items.h"
#include "data/object_items.h"
#include "game/game_manager.h"
#include "game/object_picture.h"
#include "game/room_manager.h"
#include "platform/box_collider2d.h"
#include "platform/camera.h"
#include "platform/image.h"
#include "platform/layers.h"
#include "platform/log.h"
#include "platform/particle_emitter.h"
#include "platform/physics2d.h"

namespace velmora {

namespace {

// Entries refused until the right item is selected, by room.
struct AvailabilityRule {
  // Room, type and event id must all match for a rule to apply.
  const char* roomId;
  EventType type;
  const char* eventId;
  const char* alsoAllowedBy;  // a game flag that opens the entry as well, or nullptr
  // Message id shown when the entry is refused.
  const char* refusal;
};

// Anything not listed is free to touch. Here spare002 opens with its required item selected or
// once ke002 is set; the other three have no flag and need the item each time.
constexpr std::array<AvailabilityRule, 4> kAvailabilityRules{{
    {"bg_game01_02", EventType::LOOK_SPARE, "spare002", "ke002", "me_d000063"},
    {"bg_game07_02", EventType::GET_ITEM, "item027", nullptr, "me_d000064"},
    {"bg_game04_02", EventType::LOOK_GIMMICK, "gimmick013", nullptr, "me_d000065"},
    {"bg_game04_02", EventType::GET_ITEM, "item039", nullptr, "me_d000066"},
}};

// The short refusal of a selected item tried on something that does not take it.
constexpr const char* kItemRefusal = "me_d000110";

// Item pick-ups that use up or mark something else.
void RunPickUpFollowUps(GameManager& gm, const std::string& itemId) {
  // Called only after the item has been added, so a failed pick-up never costs the player the
  // older item.
  if (itemId == "item016") gm.SetGameFlag("ke011", true);
  if (itemId == "item017") gm.RemoveKeyItem("item016");
  if (itemId == "item027") gm.RemoveKeyItem("item031");
  if (itemId == "item039") gm.RemoveKeyItem("item035");
}

}  // namespace

// The order of the checks decides who gets the tap: locks and full-screen dialogs, then the UI
// layer, then messages, then the new-item frame, and last the event lists.
void GameManager::OnGestureDown(const GestureInfo& info) {
  Debug::Log("OnGestureDown");
  const Vector3 screen{info.ScreenPosition.x, info.ScreenPosition.y, 10.0f};
  const Vector3 world = Camera::Main().ScreenToWorldPoint(screen);
  // The effect plays before any check, so even a refused tap is seen. It has its own camera and
  // needs its own conversion of the screen point.
  if (GameObject* effect = tapEffect.Get())
    if (auto* emitter = effect->GetComponent<ParticleEmitter>()) emitter->EmitAt(Camera::Effect().ScreenToWorldPoint(screen));
  if (restrictTouchFlag || IsShown(StoryDialog) || IsShown(EndingDialog) || IsShown(topView) ||
      IsShown(MenuDialog) || IsShown(HintDialog))
    return;
  const Vector2 point{world.x, world.y};
  if (!Physics2D::OverlapPointAll(point, Layers::GetMask({"UI"}), kHitBufferSize).empty()) return;
  const bool onlyMessageBox =
      IsShown(MessageArea) && !IsShown(popupDialog1) && !IsShown(popupDialog2) && !IsShown(popupDialog3);
  // Collected before the message and frame steps, so the layer is chosen from the popups as they
  // stood when the finger came down.
  const std::vector<BoxCollider2D*> hits = Physics2D::OverlapPointAll(point, TouchLayerMask(), kHitBufferSize);
  gestureDownAndRemoveMessagePopupFlag = RemoveMessageOnlyItemInForegroundPopup(false);
  // The second call is skipped when the first already used up the tap on a lone message box. If
  // either ends the tap, no event list runs.
  if ((onlyMessageBox && gestureDownAndRemoveMessagePopupFlag) || RemoveMessageOnlyItemInForegroundPopup(true)) return;
  AdvanceNewItemFrame();
  if (hits.empty() || onlyMessageBox) return;
  tapAnswered = false;
  // Kept apart from tapAnswered so that a collider without a TouchEvent above it does not bring up
  // the refusal of a selected item.
  bool listReached = false;
  for (BoxCollider2D* hit : hits) {
    GameObject* hitObject = hit->gameObject();
    TouchEvent* touch = hitObject != nullptr ? hitObject->GetComponentInParent<TouchEvent>() : nullptr;
    if (touch == nullptr) continue;
    listReached = true;
    // Must be set before the call, which reads the list from this member and uses its argument
    // only to find the children.
    currentTouchEvent = Ref<TouchEvent>(touch);
    // True moves on to the next collider even if an entry has acted; false keeps the colliders
    // behind from being tried.
    if (!CheckAndGoTouchEvent(touch->gameObject())) break;
  }
  if (listReached && !tapAnswered) RefuseUnusedItem();
  // Reached for a tap on some collider with no lone message box open, whether or not an entry
  // acted.
  if (AutoSave) SaveProcess(false);
}

void GameManager::OnGestureUp(const GestureInfo& /*info*/) { gestureDownAndRemoveMessagePopupFlag = false; }
void GameManager::OnGestureDrag(const GestureInfo& /*info*/) {}
void GameManager::OnGestureFlick(const GestureInfo& /*info*/) {}

// Yields exactly one layer, and later tests override earlier ones. With popupDialog1 and
// popupDialog2 both shown the result is ItemPopup; a visible curtain beats them all.
int GameManager::TouchLayerMask() const {
  RoomManager* rooms = RoomManager::HasInstance() ? RoomManager::Instance() : nullptr;
  const bool subRoom = rooms != nullptr && rooms->CurrentRoomItem && rooms->CurrentRoomItem->subRoomFlag;
  std::string_view layer = subRoom ? "SubRoom" : "MainRoom";
  if (IsShown(popupDialog2)) layer = "SparePopup";
  if (IsShown(popupDialog1)) layer = "ItemPopup";
  if (IsShown(popupDialog3)) layer = "GimmickPopup";
  // Only a curtain that can be seen takes the touches: the play screen starts with a clear one shown, and a
  // continued game enters play without a fade that would hide it.
  if (GameObject* fader = fadeDialog1.Get(); fader != nullptr && fader->activeInHierarchy())
    if (auto* image = fader->GetComponent<Image>(); image != nullptr && image->enabled() && image->color.a > 0.0f)
      layer = "GameParts";
  return Layers::GetMask({layer});
}

// The first tap on a newly obtained item's close-up turns its frame to the normal one with the item's name.
void GameManager::AdvanceNewItemFrame() {
  // The emptiness test also protects the back() call below.
  if (!gettingItemFlag || !IsShown(popupDialog1) || popupItems.empty()) return;
  PopupItem& top = popupItems.back();
  // The frame step is only for a new item on top of the popups; any other top entry leaves both
  // flags standing.
  if (top.popupType != kPopupItem || !top.getNewItemFlag || !top.popupKeyItem.keyId.starts_with("item")) return;
  // Both flags are cleared so that the next tap does not repeat the step. This tap still goes on
  // to the event lists.
  gettingItemFlag = false;
  top.getNewItemFlag = false;
  const KeyItem* record = KeyItems::GetKeyItemFromId(top.popupKeyItem.keyId);
  const std::string name = record == nullptr ? std::string()
                                             : (GameLanguage::IsJapanese() ? record->keyNameJP : record->keyNameEN);
  // The name is stored in the popup entry as well as shown, replacing only the first text and
  // keeping any that follow.
  if (top.popupCustomTextList.empty())
    top.popupCustomTextList.push_back(name);
  else
    top.popupCustomTextList.front() = name;
  SetMessageText(name);
  if (GameObject* dialog = popupDialog1.Get()) {
    if (GameObject* frame = dialog->FindPath("Container/Background/Frame01")) frame->SetActive(true);
    if (GameObject* frame = dialog->FindPath("Container/Background/Frame02")) frame->SetActive(false);
  }
}

// A selected item tried on something whose entries all let it pass gets a short refusal, so a wrong idea does
// not look like a dead spot. Key events answer for themselves, and an item's own close-up is not something it
// is tried on.
void GameManager::RefuseUnusedItem() {
  // Without a selected item there is nothing to refuse, and the tap stays silent.
  if (!selectedItemFlag || !currentSelectedItem) return;
  if (IsShown(popupDialog1) && currentItemInPopup && currentItemInPopup->keyId == currentSelectedItem->keyId) return;
  DisplayMessages(kPopupMessage, kItemRefusal);
}

// An empty id matches even with nothing selected. A caller that needs a real item must test for
// empty first, as CheckAvailableToTouch does.
bool GameManager::SelectedItemMatches(const std::string& id) const {
  return id.empty() || (selectedItemFlag && currentSelectedItem && currentSelectedItem->keyId == id);
}

// Tries the entries in order until one reports that it is done. The result does not say whether
// something happened, which is tapAnswered's task; it says whether the next collider may be tried.
bool GameManager::CheckAndGoTouchEvent(GameObject* eventRect) {
  TouchEvent* touch = currentTouchEvent.Get();
  if (touch == nullptr || touch->eventItemList.empty() || eventRect == nullptr) return true;
  // A copy: an entry's consequences may rebuild the object that holds the list.
  const std::vector<EventItem> entries = touch->eventItemList;
  RoomManager* rooms = RoomManager::HasInstance() ? RoomManager::Instance() : nullptr;
  const std::string roomId = rooms != nullptr ? rooms->CurrentRoomId() : std::string();
  GameObject* object = eventRect->FindChild("Object");
  GameObject* item = eventRect->FindChild("Item");
  bool result = true;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    currentTouchEventIndex = static_cast<int>(i);
    const EventItem& entry = entries[i];
    // An entry whose own id is set as a flag is used up, and the next one gets its turn. An entry
    // with an empty id is never used up this way.
    if (!entry.eventId.empty() && GetGameFlag(entry.eventId)) continue;
    bool locked = false;
    // Every lock must be open. One is open when it is empty, when its flag is set or when an
    // action with that code is in actionItems. With locks A and B and only A set, the entry is
    // skipped.
    for (const std::string& lock : entry.eventLockIdList) {
      const bool running = std::any_of(actionItems.begin(), actionItems.end(),
                                       [&lock](const ActionItem& action) { return action.actionCode == lock; });
      if (lock.empty() || GetGameFlag(lock) || running) continue;
      locked = true;
      break;
    }
    if (locked) continue;
    const int type = static_cast<int>(entry.eventType);
    // The check shows its refusal itself, so it runs once per entry and only after the used-up and
    // lock tests; otherwise a skipped entry could still bring up a message.
    if (!CheckAvailableToTouch(roomId, eventRect, entry) && type != static_cast<int>(EventType::KEY_EVENT) &&
        type != static_cast<int>(EventType::DISPLAY_MESSAGE) && type >= 1 && type <= 13) {
      tapAnswered = true;  // the availability refusal was shown
      return false;
    }
    // Marked before the call so that the item refusal does not follow, even if the dispatcher is
    // missing or the action reports false.
    if (entry.eventType == EventType::KEY_EVENT || entry.eventType == EventType::OBJECT_ACTION) tapAnswered = true;
    bool done = false;
    switch (entry.eventType) {
      case EventType::GET_ITEM:
        // A false result here, as in the other cases that set done from a call, lets the following
        // entry have a try.
        done = PickUpItem(eventRect, entry);
        break;
      case EventType::OBJECT_CHANGE_STATE:
        done = ChangeStateOfObjectInPopupDialog2(entry.eventRequirementId, entry.eventIdSuffix);
        break;
      case EventType::MOVE_MAIN_ROOM:
        MoveMainRoom(entry.eventId);
        done = true;
        break;
      case EventType::MOVE_SUB_ROOM:
        MoveSubRoom(entry.eventId);
        done = true;
        break;
      case EventType::LOOK_SPARE:
        // Remembers the room's own children behind the close-up, so that something taken inside it
        // can be hidden in the room too. An absent child resets the reference, or the one from the
        // previous close-up would be used.
        linkedBackgroundObjectForPopup = object != nullptr ? object->ref() : Ref<GameObject>();
        linkedBackgroundItemForPopup = item != nullptr ? item->ref() : Ref<GameObject>();
        ChangeItemInPopupDialog2(entry.eventId);
        PrepareOpenItemInPopupDialog2(entry.eventId);
        done = true;
        break;
      case EventType::KEY_EVENT: {
        KeyEventDispatcher* dispatcher = keyEventDispatcher ? keyEventDispatcher() : nullptr;
        if (dispatcher == nullptr) {
          Debug::LogWarning("GameManager: no key events are plugged in; '" + entry.eventId + "' not run");
        } else {
          // The key event itself decides whether colliders behind are tried. Done is set in either
          // case, so no later entry of this list runs.
          result = dispatcher->CallKeyEvent(entry, object != nullptr ? object : item);
        }
        done = true;
        break;
      }
      case EventType::ITEM_CHANGE_STATE:
        done = ChangeStateOfItemInPopupDialog1(entry);
        break;
      case EventType::ITEM_SYNTHESIZE:
        done = CheckAndSynthesizeItemInPopupDialog1();
        if (done) PlaySoundEffect("se_synthitem");
        break;
      case EventType::ITEM_CHANGE_SELF:
        done = CheckAndChangeItemInPopupDialog1(entry.eventRequirementId, entry.eventId);
        break;
      case EventType::OBJECT_ACTION: {
        KeyEventDispatcher* dispatcher = keyEventDispatcher ? keyEventDispatcher() : nullptr;
        if (dispatcher == nullptr)
          Debug::LogWarning("GameManager: no object actions are plugged in; '" + entry.eventId + "' not run");
        else
          done = dispatcher->ObjectActionPlay(entry, object, eventRect->FindChild("TouchPoint"));
        // Stops the colliders behind whether or not the action played. If it did not, later
        // entries of this list still run, and the result remains false.
        result = false;
        break;
      }
      case EventType::ITEM_DISASSEMBLE:
        done = CheckAndDisassembleItemInPopupDialog1(entry.eventRequirementId);
        // A suffix on the entry asks for a change of state after the item has come apart; its
        // result is not needed, as done is already true.
        if (done && !entry.eventIdSuffix.empty()) ChangeStateOfItemInPopupDialog1(entry);
        break;
      case EventType::LOOK_GIMMICK:
        // Kept separately from the current event, which the next tap inside the close-up
        // overwrites.
        currentTouchEventForGimmick = currentTouchEvent;
        currentTouchEventIndexForGimmick = static_cast<int>(i);
        linkedBackgroundObjectForPopup = object != nullptr ? object->ref() : Ref<GameObject>();
        linkedBackgroundItemForPopup = item != nullptr ? item->ref() : Ref<GameObject>();
        ChangeItemInPopupDialog3(entry.eventId);
        PrepareOpenItemInPopupDialog3(entry.eventId);
        done = true;
        break;
      case EventType::DISPLAY_MESSAGE:
        // A message with an id ends the list. Without one the object's own description is shown,
        // and the list goes on because done stays false.
        if (!entry.eventId.empty()) {
          DisplayMessages(kPopupMessage, entry.eventId);
          done = true;
        } else if (DisplayObjectMessage(eventRect)) {
          tapAnswered = true;
        }
        break;
      default:
        break;
    }
    if (done) {
      tapAnswered = true;
      break;
    }
  }
  return result;
}

// Takes the child named "Object", which must be active: a hidden one was already picked up, and
// the entry passes the tap on. If AddKeyItem fails, nothing else has been changed.
bool GameManager::PickUpItem(GameObject* eventRect, const EventItem& entry) {
  GameObject* picked = eventRect->FindChild("Object");
  if (picked == nullptr || !picked->activeInHierarchy()) return false;
  if (!AddKeyItem(entry.eventId, false, false)) return false;
  RunPickUpFollowUps(*this, entry.eventId);
  OpenPopupArea();
  picked->SetActive(false);
  // The flag written here keeps the object hidden when RefreshItemAndObjectInRoom next runs.
  RecordPickUpStateKey(eventRect, picked);
  return true;
}

// Expects the picked object two levels below the event area, so that the area's parent is the
// picture rectangle whose name begins the key. Without that parent nothing is recorded.
void GameManager::RecordPickUpStateKey(GameObject* eventRect, GameObject* picked) {
  GameObject* area = eventRect->parent();
  GameObject* rect = area != nullptr ? area->parent() : nullptr;
  if (rect == nullptr) return;
  RoomManager* rooms = RoomManager::HasInstance() ? RoomManager::Instance() : nullptr;
  const std::string roomId = rooms != nullptr ? rooms->CurrentRoomId() : std::string();
  const std::string pictureId = ObjectPicture::Id(ObjectPicture::NameOf(picked));
  const std::string key = ObjectPicture::StateKey(rect->name(), eventRect->name(), picked->name(), pictureId);
  // Taken directly in the room: one key is enough.
  if (rect->name() == roomId) {
    if (!GetGameFlag(key)) SetGameFlag(key, true);
    return;
  }
  // Item close-up states are named by one character; what is taken there is not kept in a key.
  if (rect->name().size() == 1) return;
  const bool before = GetGameFlag(key);
  if (!before) SetGameFlag(key, true);
  GameObject* linked = linkedBackgroundItemForPopup.Get();
  // The room's side is written only on the first pick-up, and only if the close-up was opened from
  // an event object with an "Item" child.
  if (before || linked == nullptr || linked->parent() == nullptr) return;
  const std::string roomKey = ObjectPicture::StateKey(roomId, linked->parent()->name(), picked->name(), pictureId);
  if (!GetGameFlag(roomKey)) SetGameFlag(roomKey, true);
  // The room refreshes its "Item" children by their own name; without this key the item would come back.
  const std::string itemKey = ObjectPicture::StateKey(roomId, linked->parent()->name(), linked->name(),
                                                      ObjectPicture::Id(ObjectPicture::NameOf(linked)));
  if (!GetGameFlag(itemKey)) SetGameFlag(itemKey, true);
  // Hidden at once, so the item is gone behind the close-up without waiting for a refresh.
  linked->SetActive(false);
}

bool GameManager::CheckAvailableToTouch(const std::string& roomId, GameObject* /*eventRect*/, const EventItem& entry) {
  // The first matching rule decides. For item027 in bg_game07_02, having the entry's required item
  // selected returns true; anything else shows me_d000064 and returns false.
  for (const AvailabilityRule& rule : kAvailabilityRules) {
    if (roomId != rule.roomId || entry.eventType != rule.type || entry.eventId != rule.eventId) continue;
    // An empty requirement never counts as the right item.
    const bool rightItem = !entry.eventRequirementId.empty() && SelectedItemMatches(entry.eventRequirementId);
    if (rightItem || (rule.alsoAllowedBy != nullptr && GetGameFlag(rule.alsoAllowedBy))) return true;
    DisplayMessages(kPopupMessage, rule.refusal);
    return false;
  }
  return true;
}

// Returns false without opening a popup when there is no object, picture name, record or text in
// the current language.
bool GameManager::DisplayObjectMessage(GameObject* eventRect) {
  GameObject* object = eventRect != nullptr ? eventRect->FindChild("Object") : nullptr;
  if (object == nullptr) return false;
  const std::string name = ObjectPicture::NameOfImageFirst(object);
  if (name.empty()) return false;
  // Tried first without the last character, which may be a variant letter: a name ending in "5a"
  // is looked up ending in "5". Only if that finds nothing is the full name used. The name is not
  // empty here, so the length cannot wrap around.
  const ObjectItem* record = ObjectItems::GetObjectItemFromId(name.substr(0, name.size() - 1));
  if (record == nullptr) record = ObjectItems::GetObjectItemFromId(name);
  if (record == nullptr) return false;
  const std::string& text = GameLanguage::IsJapanese() ? record->objectDescriptionJP : record->objectDescriptionEN;
  if (text.empty()) return false;
  CreatePopupItem(false, true, kPopupMessage, text, false, false, nullptr, nullptr, nullptr, "");
  OpenPopupArea();
  return true;
}

}  // namespace velmora
