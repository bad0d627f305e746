/*
 * Picks the tween that matches an axis given as text and returns its handle. Names are compared
 * exactly, so "X" is refused like any unknown name.
 */
#include "effects/axis_tweens.h"

#include <string>

#include "platform/game_object.h"
#include "platform/log.h"

namespace velmora {

namespace {

// The target may already be destroyed when a refusal is logged, so the reference is checked before
// its path is read.
std::string Describe(const Ref<GameObject>& target) {
  const GameObject* object = target.Get();
  return object != nullptr ? object->path() : std::string("(destroyed object)");
}

}  // namespace

TweenHandle MoveAxis(Ref<GameObject> target, std::string_view axis, float to, float seconds) {
  if (axis == "x") return Tween::MoveX(target, to, seconds);
  if (axis == "y") return Tween::MoveY(target, to, seconds);
  if (axis == "z") return Tween::MoveZ(target, to, seconds);
  Debug::LogWarning("Move of " + Describe(target) + " ignored: unknown axis '" + std::string(axis) + "'");
  // EventSlider chains SetEase onto the result, so even a refused move has to return a handle.
  return {};
}

TweenHandle RotateAxis(Ref<GameObject> target, std::string_view axis, float toDegrees, float seconds) {
  if (axis == "z") return Tween::RotateZ(target, toDegrees, seconds);
  Debug::LogWarning("Rotation of " + Describe(target) + " ignored: objects turn only about z, not '" +
                    std::string(axis) + "'");
  return {};
}

}  // namespace velmora
