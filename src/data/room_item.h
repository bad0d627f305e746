#pragma once
// One row of the "rooms" table: a room, its neighbours and its name (also kept in the save).

#include <string>

namespace velmora {

struct RoomItem {
  std::string roomId;       // "bg_game" + area + "_" + view; also the room's template name
  std::string leftRoomId;   // empty when there is no left arrow
  std::string backRoomId;   // empty when there is no back button
  std::string rightRoomId;  // empty when there is no right arrow
  bool subRoomFlag = false; // true only for the exact column text "Y"
  std::string roomNameJP;
  std::string roomNameEN;

  bool operator==(const RoomItem&) const = default;
};

}  // namespace velmora
