#pragma once
// Where Continue lands when the saved room cannot be built (a room renamed or removed, a damaged save,
// an empty room name): the first room of the saved room's floor when its name tells the floor and that
// room is in the rooms table, else the cell the game starts in. Room ids are "bg_gameFF_NN", FF the floor.

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace velmora {

class SavedRoomFallback {
 public:
  // "bg_game03_01" for "bg_game03_02", "bg_game03_02x" or "bg_game03_01a"; empty when the floor cannot be told.
  static std::string FirstRoomOfFloor(std::string_view roomName);
  // The first room of the floor of the first name in `savedNames` that tells one and is `known`, else `cell`.
  static std::string Choose(std::span<const std::string> savedNames,
                            const std::function<bool(std::string_view)>& known, std::string_view cell);
};

}  // namespace velmora
