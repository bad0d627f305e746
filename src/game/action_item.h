#pragma once
// A running object action (a drawer sliding open and the like), kept by the game manager until the popup
// stack empties or a move ends it.

#include <string>

#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/ref.h"

namespace velmora {

struct ActionItem {
  int actionNumber = 0;
  Ref<GameObject> actionObject;
  Ref<GameObject> actionCollider;
  bool actionNeedPosition = false;
  Vector3 actionDefaultObjectPosition{};
  Vector3 actionDefaultColliderPosition{};
  std::string actionCode;       // "ac" + three digits
  std::string actionSoundCode;  // looping sound stopped when the action ends
};

}  // namespace velmora
