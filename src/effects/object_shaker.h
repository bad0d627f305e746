#pragma once
// Shakes a scene object's position for 0.3 s (a refused room move shakes the room picture).

#include "platform/component.h"
#include "platform/math.h"

namespace velmora {

class GameObject;

class ObjectShaker : public Component {
 public:
  static constexpr float kShakeTime = 0.3f;
  static constexpr Vector2 kNormalStrength{0.3f, 0.1f};
  static constexpr Vector2 kLightStrength{0.2f, 0.0f};

  // Nothing (with a log line) for a missing object.
  void ShakeNormal(GameObject* target);
  void ShakeLight(GameObject* target);

 private:
  static void Shake(GameObject* target, Vector2 strength);
};

}  // namespace velmora
