#pragma once
// Where the player stands, as saved: the main room built on screen, the sub-room area shown in it,
// and the room records the player came from and is in.

#include <string>

#include "data/room_item.h"

namespace velmora {

struct RoomManagerItem {
  std::string rmCurrentParentRoomName;
  std::string rmCurrentSubRoomRectName;
  RoomItem rmLastRoomItem;
  RoomItem rmCurrentRoomItem;  // a non-empty roomId marks a save as resumable
};

}  // namespace velmora
