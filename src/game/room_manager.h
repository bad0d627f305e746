#pragma once
// RoomManager: where the player stands. It holds the created room objects under BaseRoom and the room
// records of the room shown and of the main room last arrived in; the game manager drives the moves.

#include <optional>
#include <string>
#include <string_view>

#include "data/room_item.h"
#include "platform/game_object.h"
#include "platform/ref.h"
#include "platform/singleton_component.h"

namespace velmora {

class RoomManager : public SingletonComponent<RoomManager> {
 public:
  static constexpr std::string_view kRoomBundle = "ab_brimvale9_room";

  Ref<GameObject> BaseRoom;
  Ref<GameObject> LastParentRoom;
  Ref<GameObject> CurrentParentRoom;
  Ref<GameObject> CurrentSubRoomRect;
  std::optional<RoomItem> LastRoomItem;
  std::optional<RoomItem> CurrentRoomItem;

  // Instance of the room's template under BaseRoom, named with the id and hidden; nullptr (logged) when the
  // template is missing or unreadable.
  GameObject* CreateRoom(std::string_view roomId);
  // The rooms-table record of that id; an id not in the table gives the table's first record.
  void RefreshCurrentRoomItem(std::string_view roomId);
  // Destroys every room object under BaseRoom.
  void RemoveAllRooms();
  // First child of BaseRoom with that name, or nullptr.
  GameObject* FindRoom(std::string_view roomId) const;
  const std::string& CurrentRoomId() const;
};

}  // namespace velmora
