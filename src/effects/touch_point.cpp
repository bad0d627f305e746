/*
 * Deactivates the touch point beside an object, and does nothing when the parent or the child is
 * missing.
 */
#include "effects/touch_point.h"

#include "platform/game_object.h"

namespace velmora {

void HideSiblingTouchPoint(GameObject& object) {
  GameObject* parent = object.parent();
  if (parent == nullptr) return;
  if (GameObject* touchPoint = parent->FindChild(kTouchPointName)) touchPoint->SetActive(false);
}

}  // namespace velmora
