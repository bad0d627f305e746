// GameManager: what solving the puzzle in the puzzle dialog leads to. The puzzle panels call UnlockItem
// once per solve, a second after the solving input; by then the player may have closed the close-up.

#include <algorithm>
#include <array>
#include <string_view>

#include "data/game_language.h"
#include "data/gimmick_items.h"
#include "game/game_manager.h"
#include "game/room_manager.h"
#include "platform/image.h"
#include "platform/log.h"
#include "platform/sprite_renderer.h"

namespace velmora {

namespace {

// Puzzles whose solving changes the room view behind them: it is rebuilt at once, not on the next visit.
bool RefreshesRoom(const std::string& id) {
  static constexpr std::array<std::string_view, 10> kIds{"gimmick002", "gimmick003", "gimmick004", "gimmick006",
                                                        "gimmick007", "gimmick008", "gimmick011", "gimmick017",
                                                        "gimmick020", "gimmick021"};
  return std::find(kIds.begin(), kIds.end(), id) != kIds.end();
}

// Only the opacity changes: the object stays active, and its colliders are left alone.
void MakeTransparent(GameObject* object) {
  if (object == nullptr) return;
  if (auto* renderer = object->GetComponent<SpriteRenderer>()) renderer->color = Color::White().WithAlpha(0.0f);
  else if (auto* image = object->GetComponent<Image>()) image->color = Color::White().WithAlpha(0.0f);
}

}  // namespace

void GameManager::UnlockItem() {
  TouchEvent* touch = currentTouchEventForGimmick.Get();
  const int index = currentTouchEventIndexForGimmick;
  if (!IsShown(popupDialog3) || touch == nullptr || index < 0 ||
      index >= static_cast<int>(touch->eventItemList.size())) {
    Debug::Log("UnlockItem: the puzzle close-up is not open; nothing unlocked");
    return;
  }
  const EventItem entry = touch->eventItemList[static_cast<std::size_t>(index)];
  const std::string& id = entry.eventId;
  SetGameFlag(id, true);
  RefreshForPopupContents(true);
  const GimmickItem* record = GimmickItems::GetGimmickItemFromId(id);
  const std::string message =
      record == nullptr ? std::string() : (GameLanguage::IsJapanese() ? record->gimmickUnlockMessageJP
                                                                      : record->gimmickUnlockMessageEN);
  if (id == "gimmick003") MakeTransparent(entry.eventLinkedObject1.Get());
  if (id == "gimmick011") {
    RefreshForPopupContents(true);
    ChangeItemInPopupDialog2("spare027");
    PrepareOpenItemInPopupDialog2("spare027");
  }
  KeyEventDispatcher* dispatcher = keyEventDispatcher ? keyEventDispatcher() : nullptr;
  auto callKeyEvent = [&](const char* keyEventId) {
    if (dispatcher == nullptr) {
      Debug::LogWarning(std::string("UnlockItem: no key events are plugged in; ") + keyEventId + " not run");
      return;
    }
    EventItem keyEvent = entry;
    keyEvent.eventType = EventType::KEY_EVENT;
    keyEvent.eventId = keyEventId;
    dispatcher->CallKeyEvent(keyEvent, linkedBackgroundObjectForPopup.Get());
  };
  // The popups show the newest first: the can is filled (its "You got" popup) before the unlock message is
  // stacked over it, so the player reads that the water fills the can and then that they got the full can.
  if (id == "gimmick013") callKeyEvent("ke027");
  if (!message.empty()) {
    CreatePopupItem(false, true, kPopupMessage, message, false, false, nullptr, nullptr, nullptr, "");
    OpenPopupArea();
  }
  if (id == "gimmick017") RemoveKeyItem("item048");
  if (id == "gimmick021") {
    RemoveKeyItem("item052");
    callKeyEvent("ke041S");
  }
  RoomManager* rooms = RoomManager::HasInstance() ? RoomManager::Instance() : nullptr;
  if (RefreshesRoom(id) && rooms != nullptr)
    if (GameObject* room = rooms->CurrentParentRoom.Get()) RefreshItemAndObjectInRoom(room->FindChild(room->name()));
  if (AutoSave) SaveProcess(false);
}

}  // namespace velmora
