// GameManager: moves between main rooms and into sub rooms, the move buttons, the one refused move and the
// first-visit messages.

#include <array>

#include "data/game_language.h"
#include "effects/object_shaker.h"
#include "game/game_manager.h"
#include "game/room_manager.h"
#include "persistence/save_processor.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/text.h"

namespace velmora {

namespace {

// Carries out room changes in two halves, with a delay between them. MoveMainRoom and MoveSubRoom
// check the move, set restrictTouchFlag and fadeAnimation, hide the buttons and refresh the target
// while the old view still stands. The delayed Finish methods then switch the rectangles, update
// RoomManager and call FinishMove, which brings back the buttons, saves and releases the touch
// lock. Any exit before the lock is set leaves the game playable, so checks that can refuse a move
// belong ahead of it.
constexpr float kMainRoomMoveTime = 0.3f;
constexpr float kSubRoomMoveTime = 0.2f;

struct FirstVisit {
  const char* flag;
  const char* room;
  const char* message;
};

// Flag, room and message run in step, for example keM06, bg_game02_01 and me_d000006; bg_game01_01
// has no entry. The array size must match the rows: a missing row would leave null pointers, which
// the string comparison in DisplayMessageAboutMove cannot take.
constexpr std::array<FirstVisit, 18> kFirstVisits{{
    {"keM02", "bg_game01_02", "me_d000002"}, {"keM03", "bg_game01_03", "me_d000003"},
    {"keM04", "bg_game01_04", "me_d000004"}, {"keM05", "bg_game01_05", "me_d000005"},
    {"keM06", "bg_game02_01", "me_d000006"}, {"keM07", "bg_game02_02", "me_d000007"},
    {"keM08", "bg_game02_03", "me_d000008"}, {"keM09", "bg_game03_01", "me_d000009"},
    {"keM10", "bg_game03_02", "me_d000010"}, {"keM11", "bg_game04_01", "me_d000011"},
    {"keM12", "bg_game04_02", "me_d000012"}, {"keM13", "bg_game05_01", "me_d000013"},
    {"keM14", "bg_game05_02", "me_d000014"}, {"keM15", "bg_game06_01", "me_d000015"},
    {"keM16", "bg_game06_02", "me_d000016"}, {"keM17", "bg_game07_01", "me_d000017"},
    {"keM18", "bg_game07_02", "me_d000018"}, {"keM19", "bg_game08_01", "me_d000019"},
}};

}  // namespace

void GameManager::ShowRoomName() {
  RoomManager* rooms = RoomManager::Instance();
  GameObject* label = RoomNameText.Get();
  Text* text = label != nullptr ? label->GetComponent<Text>() : nullptr;
  if (text == nullptr || rooms == nullptr || !rooms->CurrentRoomItem) return;
  const RoomItem& room = *rooms->CurrentRoomItem;
  text->text = GameLanguage::IsJapanese() ? room.roomNameJP : room.roomNameEN;
}

void GameManager::MoveMainRoom(const std::string& eventId) {
  if (eventId.empty()) return;
  RoomManager* rooms = RoomManager::Instance();
  if (rooms == nullptr) return;
  Resources::UnloadUnusedAssets();
  if (!CheckAvailableToMove(rooms->CurrentRoomId(), eventId)) return;
  GameObject* current = rooms->CurrentParentRoom.Get();
  // When the target is already the current parent room, as on leaving one of its sub rooms, the
  // existing object is reused and no second copy is created.
  GameObject* destination =
      current != nullptr && current->name() == eventId ? current : rooms->CreateRoom(eventId);
  // A room without a template is no move at all: the touch lock must not be left set by it.
  if (destination == nullptr) return;
  restrictTouchFlag = true;
  // Remembered now because FinishMainRoomMove overwrites CurrentParentRoom, and it needs this
  // reference to destroy the room being left.
  rooms->LastParentRoom = rooms->CurrentParentRoom;
  // The rectangle inside a room carries the room's own id, hence the search for a child with the
  // same name.
  RefreshItemAndObjectInRoom(destination->FindChild(eventId));
  PlaySoundEffect("se_move_main");
  fadeAnimation = true;
  CloseAllMoveButtons();
  RemoveAllActionItems();
  if (Text* text = RoomNameText ? RoomNameText->GetComponent<Text>() : nullptr) text->text.clear();
  // The id is copied into the callback because the caller's string may be a field of
  // CurrentRoomItem, which is refreshed before the move ends. The destination is held as a Ref,
  // not a raw pointer, so its loss during the delay can be noticed.
  DelayMethod(kMainRoomMoveTime, [this, eventId, target = destination->ref()] { FinishMainRoomMove(eventId, target); });
}

void GameManager::FinishMainRoomMove(const std::string& eventId, Ref<GameObject> destination) {
  RoomManager* rooms = RoomManager::Instance();
  if (rooms == nullptr) return;
  Show(rooms->CurrentSubRoomRect, false);
  // LastRoomItem is set at the end of a main room move and left alone by sub room moves, so it
  // names the last main room. Going from bg_game01_01 to bg_game01_02 the ids differ and the two
  // rooms swap visibility. Returning from a sub room of bg_game01_02 they are equal, and hiding
  // the sub rectangle is enough.
  const std::string lastRoomId = rooms->LastRoomItem ? rooms->LastRoomItem->roomId : std::string();
  if (lastRoomId != eventId) {
    Show(rooms->CurrentParentRoom, false);
    Show(destination, true);
  }
  // Must run before CurrentParentRoom is replaced below, since it compares the old room's name
  // with the target. Equal names mean the room is being reused and must not be destroyed.
  GameObject* current = rooms->CurrentParentRoom.Get();
  if (current != nullptr && current->name() != eventId && rooms->LastParentRoom) {
    GameObject::Destroy(rooms->LastParentRoom.Get());
    if (lastRoomId != eventId) GameObject::Destroy(rooms->FindRoom(lastRoomId));
  }
  rooms->CurrentParentRoom = destination;
  rooms->RefreshCurrentRoomItem(eventId);
  ShowRoomName();
  // Copied after RefreshCurrentRoomItem, so that the next move compares against the room just
  // entered.
  rooms->LastRoomItem = rooms->CurrentRoomItem;
  FinishMove();
}

void GameManager::MoveSubRoom(const std::string& eventId) {
  if (eventId.empty()) return;
  RoomManager* rooms = RoomManager::Instance();
  if (rooms == nullptr) return;
  // A sub room id is its parent's id plus one character: "bg_game01_02a" would give the parent
  // "bg_game01_02". The sub rectangle must already exist inside that parent, as nothing is created
  // here.
  GameObject* parent = rooms->FindRoom(eventId.substr(0, eventId.size() - 1));
  GameObject* subRect = parent != nullptr ? parent->FindChild(eventId) : nullptr;
  if (subRect == nullptr) {
    Debug::LogWarning("GameManager: sub room '" + eventId + "' has no parent room or rectangle; ignored");
    return;
  }
  Resources::UnloadUnusedAssets();
  // The check takes the parent's id as the target, so a sub room is subject to the same refusal as
  // the room that contains it.
  if (!CheckAvailableToMove(rooms->CurrentRoomId(), parent->name())) return;
  restrictTouchFlag = true;
  PlaySoundEffect("se_move_main");
  fadeAnimation = true;
  CloseAllMoveButtons();
  RemoveAllActionItems();
  RefreshItemAndObjectInRoom(subRect);
  if (Text* text = RoomNameText ? RoomNameText->GetComponent<Text>() : nullptr) text->text.clear();
  DelayMethod(kSubRoomMoveTime, [this, eventId, target = subRect->ref()] { FinishSubRoomMove(eventId, target); });
}

// CurrentParentRoom and LastRoomItem keep the main room, which FinishMainRoomMove relies on when
// the sub room is left.
void GameManager::FinishSubRoomMove(const std::string& eventId, Ref<GameObject> subRoomRect) {
  RoomManager* rooms = RoomManager::Instance();
  if (rooms == nullptr) return;
  Show(subRoomRect, true);
  rooms->CurrentSubRoomRect = subRoomRect;
  rooms->RefreshCurrentRoomItem(eventId);
  ShowRoomName();
  FinishMove();
}

// The buttons come first because RefreshMoveButtons does nothing while MessageArea is shown. The
// room state goes into saveData and the first-visit flag is set before the automatic save, so both
// precede it. Touch is released last.
void GameManager::FinishMove() {
  RefreshMoveButtons();
  fadeAnimation = false;
  SaveRoomManagerItem();
  DisplayMessageAboutMove();
  if (AutoSave) SaveProcess(false);
  restrictTouchFlag = false;
}

// Refuses a single pair, bg_game01_01 to bg_game01_04, until ke002 is set; the reverse direction
// passes. A refusal shakes the room, plays a sound and shows a message, and a missing room skips
// just the shaking.
bool GameManager::CheckAvailableToMove(const std::string& fromRoomId, const std::string& toRoomId) {
  if (fromRoomId != "bg_game01_01" || toRoomId != "bg_game01_04" || GetGameFlag("ke002")) return true;
  RoomManager* rooms = RoomManager::Instance();
  if (GameObject* room = rooms != nullptr ? rooms->FindRoom(fromRoomId) : nullptr) {
    ObjectShaker* shaker = GetComponent<ObjectShaker>();
    if (shaker == nullptr) shaker = gameObject()->AddComponent<ObjectShaker>();
    shaker->ShakeNormal(room->FindPath(fromRoomId + "/Canvas/Image"));
    shaker->ShakeNormal(room);
  }
  PlaySoundEffect("se_openfetters");
  DisplayMessages(kPopupMessage, "me_d000067");
  return false;
}

// An empty neighbour id means there is no way in that direction, and without a current room all
// three buttons are hidden.
void GameManager::RefreshMoveButtons() {
  if (IsShown(MessageArea)) return;
  RoomManager* rooms = RoomManager::Instance();
  const RoomItem* room = rooms != nullptr && rooms->CurrentRoomItem ? &*rooms->CurrentRoomItem : nullptr;
  Show(LeftButton, room != nullptr && !room->leftRoomId.empty());
  Show(BackButton, room != nullptr && !room->backRoomId.empty());
  Show(RightButton, room != nullptr && !room->rightRoomId.empty());
}

void GameManager::CloseAllMoveButtons() {
  Show(LeftButton, false);
  Show(BackButton, false);
  Show(RightButton, false);
}

// Both flags are tested so that a second press during the delay cannot start another move. An
// empty id is dropped by MoveMainRoom.
void GameManager::ButtonClickForLeft() {
  RoomManager* rooms = RoomManager::Instance();
  if (restrictTouchFlag || fadeAnimation || rooms == nullptr || !rooms->CurrentRoomItem) return;
  MoveMainRoom(rooms->CurrentRoomItem->leftRoomId);
}

void GameManager::ButtonClickForBack() {
  RoomManager* rooms = RoomManager::Instance();
  if (restrictTouchFlag || fadeAnimation || rooms == nullptr || !rooms->CurrentRoomItem) return;
  MoveMainRoom(rooms->CurrentRoomItem->backRoomId);
}

void GameManager::ButtonClickForRight() {
  RoomManager* rooms = RoomManager::Instance();
  if (restrictTouchFlag || fadeAnimation || rooms == nullptr || !rooms->CurrentRoomItem) return;
  MoveMainRoom(rooms->CurrentRoomItem->rightRoomId);
}

void GameManager::DisplayMessageAboutMove() {
  RoomManager* rooms = RoomManager::Instance();
  if (rooms == nullptr) return;
  const std::string& room = rooms->CurrentRoomId();
  for (const FirstVisit& visit : kFirstVisits) {
    if (room != visit.room || GetGameFlag(visit.flag)) continue;
    DisplayMessages(kPopupNarration, visit.message);
    SetGameFlag(visit.flag, true);
  }
}

void GameManager::SaveRoomManagerItem() {
  RoomManager* rooms = RoomManager::Instance();
  if (rooms == nullptr || !saveData) return;
  const GameObject* parent = rooms->CurrentParentRoom.Get();
  const GameObject* subRect = rooms->CurrentSubRoomRect.Get();
  // Parts that do not exist are passed as null pointers; the others point straight at the live
  // objects and are meant for the duration of this call.
  SaveProcessor::SaveRoomManagerItem(&*saveData, parent != nullptr ? &parent->name() : nullptr,
                                     subRect != nullptr ? &subRect->name() : nullptr,
                                     rooms->LastRoomItem ? &*rooms->LastRoomItem : nullptr,
                                     rooms->CurrentRoomItem ? &*rooms->CurrentRoomItem : nullptr);
}

}  // namespace velmora
