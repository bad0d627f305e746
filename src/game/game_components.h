#pragma once
// Registers the game folder's scene components, so that the "Game" scene file can hold them:
//   RoomManager       BaseRoom (path of the object the rooms are built under)
//   BackgroundManager (no fields)
namespace velmora {
void RegisterGameComponents();
}  // namespace velmora
