/*
 * Turns both public shakes into one position tween that differs only in strength: 0.3 by 0.1 for
 * normal, 0.2 by 0 for light, which therefore moves along x only.
 */
#include "effects/object_shaker.h"

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/tween.h"

namespace velmora {

void ObjectShaker::ShakeNormal(GameObject* target) { Shake(target, kNormalStrength); }

void ObjectShaker::ShakeLight(GameObject* target) { Shake(target, kLightStrength); }

void ObjectShaker::Shake(GameObject* target, Vector2 strength) {
  if (target == nullptr) {
    Debug::LogWarning("ObjectShaker: no object to shake");
    return;
  }
  Tween::Shake(target->ref(), strength, kShakeTime);
}

}  // namespace velmora
