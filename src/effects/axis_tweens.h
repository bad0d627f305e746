#pragma once
// Movement and rotation tweens on one axis named "x", "y" or "z", as the effect requests name them.
// Objects turn only about z in this engine, so a rotation about "x" or "y" is refused with a log line;
// an unknown axis name is refused the same way. Refused requests return an inactive handle.

#include <string_view>

#include "platform/ref.h"
#include "platform/tween.h"

namespace velmora {

class GameObject;

TweenHandle MoveAxis(Ref<GameObject> target, std::string_view axis, float to, float seconds);
// In the parent's space (the local rotation).
TweenHandle RotateAxis(Ref<GameObject> target, std::string_view axis, float toDegrees, float seconds);

}  // namespace velmora
