#pragma once
// Tweens: values and transforms animated over seconds of scaled game time, advanced once a frame after the
// delayed routines. Move tweens work on the world position; RotateZ on the local rotation (the parent's space);
// ScaleTo on the local scale. A tween captures its start value when it first advances (after its delay).
// A tween whose target object (or, for Value, its owner) is destroyed stops silently: no further steps, no
// completion. Linear easing unless the caller picks another.

#include <functional>
#include <memory>

#include "platform/math.h"
#include "platform/ref.h"

namespace velmora {

class Component;
class GameObject;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InSine, OutSine, InOutSine,
                  InBack, OutBack, OutBounce };

// Eased progress for t in 0..1.
float EaseValue(Ease ease, float t);

namespace detail {
struct TweenState;
}

class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(std::weak_ptr<detail::TweenState> state) : state_(std::move(state)) {}

  TweenHandle& SetEase(Ease ease);
  TweenHandle& SetDelay(float seconds);
  TweenHandle& OnComplete(std::function<void()> action);
  // Stops the tween; with complete, jumps to the end value and runs the completion first.
  void Kill(bool complete = false);
  bool isActive() const;

 private:
  std::weak_ptr<detail::TweenState> state_;
};

class Tween {
 public:
  // Default duration for callers that name none.
  static constexpr float kDefaultDuration = 1.0f;

  static TweenHandle Value(Component& owner, float from, float to, float seconds, std::function<void(float)> onUpdate,
                           std::function<void()> onComplete = {});
  static TweenHandle MoveX(Ref<GameObject> target, float to, float seconds);
  static TweenHandle MoveY(Ref<GameObject> target, float to, float seconds);
  static TweenHandle MoveZ(Ref<GameObject> target, float to, float seconds);
  static TweenHandle MoveTo(Ref<GameObject> target, Vector3 to, float seconds);
  static TweenHandle LocalMoveTo(Ref<GameObject> target, Vector3 to, float seconds);
  static TweenHandle RotateZ(Ref<GameObject> target, float toDegrees, float seconds);
  static TweenHandle ScaleTo(Ref<GameObject> target, Vector2 to, float seconds);
  // Shakes the local position with the given amplitude per axis, fading out, and puts it back at the end.
  static TweenHandle Shake(Ref<GameObject> target, Vector2 strength, float seconds, int vibrato = 10);
  static TweenHandle Shake(Ref<GameObject> target, float strength, float seconds, int vibrato = 10);

  // Stops every tween on this object (no completion).
  static void KillTweensOf(const GameObject* target);

  // Engine side.
  static void AdvanceAll(float deltaTime);
  static int activeCount();
  static void KillAll();
};

}  // namespace velmora
