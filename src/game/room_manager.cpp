/*
 * Builds rooms from bundle templates under BaseRoom, finds them there by name and holds the record
 * of the current room. Creating a room and making its record current are separate steps, so a
 * caller that changes rooms needs both CreateRoom and RefreshCurrentRoomItem.
 */
#include "game/room_manager.h"

#include "assets/asset_bundle_manager.h"
#include "data/room_items.h"
#include "platform/log.h"
#include "platform/template_loader.h"

namespace velmora {

GameObject* RoomManager::CreateRoom(std::string_view roomId) {
  auto templ = ZB2::AssetBundleManager::GetAsset<TemplateAsset>(kRoomBundle, roomId);
  if (!templ) {
    Debug::LogWarning("RoomManager: no room template '" + std::string(roomId) + "'");
    return nullptr;
  }
  GameObject* base = BaseRoom.Get();
  GameObject* room = TemplateLoader::Instantiate(templ->root, base, templ->name);
  if (room == nullptr) {
    Debug::LogWarning("RoomManager: room template '" + std::string(roomId) + "' could not be built");
    return nullptr;
  }
  // FindRoom compares this name, so it must be the plain room id.
  room->SetName(roomId);
  // The room starts hidden; the caller activates it when it is to be shown.
  room->SetActive(false);
  // Every canvas draws through the main camera in this engine, so the rooms' "Canvas" children need no
  // binding of their own.
  return room;
}

void RoomManager::RefreshCurrentRoomItem(std::string_view roomId) {
  if (RoomItem* item = RoomItems::GetRoomItemAtIndex(RoomItems::GetRoomItemIndexFromId(roomId)))
    CurrentRoomItem = *item;
  else
    Debug::LogWarning("RoomManager: the rooms table is empty; room '" + std::string(roomId) + "' has no record");
}

void RoomManager::RemoveAllRooms() {
  GameObject* base = BaseRoom.Get();
  if (base == nullptr) return;
  for (const auto& child : base->children()) GameObject::Destroy(child.get());
}

GameObject* RoomManager::FindRoom(std::string_view roomId) const {
  GameObject* base = BaseRoom.Get();
  if (base == nullptr) return nullptr;
  // A room already marked for destruction is skipped, so a new one with the same id can be found
  // beside it.
  for (const auto& child : base->children())
    if (child->name() == roomId && !child->isDestroying()) return child.get();
  return nullptr;
}

const std::string& RoomManager::CurrentRoomId() const {
  // A static string, because the function returns a reference that must outlive the call.
  static const std::string kNone;
  return CurrentRoomItem ? CurrentRoomItem->roomId : kNone;
}

}  // namespace velmora
