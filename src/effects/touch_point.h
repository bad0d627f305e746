#pragma once
// The touch point of an event object: the sibling named "TouchPoint" that carries its collider.

namespace velmora {

class GameObject;

inline constexpr const char* kTouchPointName = "TouchPoint";

// Hides the "TouchPoint" child of the object's parent, when there is one.
void HideSiblingTouchPoint(GameObject& object);

}  // namespace velmora
