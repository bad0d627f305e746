#pragma once
// The press of the two puzzles without buttons (003, 013): the panel takes pointer-down presses through the
// event trigger on its own object and finds the piece under the pointer on the "GimmickPopup" layer.

#include <functional>
#include <string>

#include "platform/event_system.h"
#include "platform/game_object.h"

namespace velmora {

// Adds `handler` as a pointer-down entry of the object's event trigger (made when the object has none).
void RegisterPointerDown(GameObject& panel, std::function<void(const PointerEventData&)> handler);
// The name of the front-most "GimmickPopup" collider's object under the pointer; "" when there is none.
std::string HitPieceName(const PointerEventData& event);

}  // namespace velmora
