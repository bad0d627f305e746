#pragma once
// Small tween routines. Each returns a TimedRoutine for the caller to run (RoutineRunner::StartRoutine);
// a routine whose target is destroyed ends quietly. Colours are compared within 1e-5, so a colour reached
// by interpolation counts as equal to its target.

#include "platform/color.h"
#include "platform/math.h"
#include "platform/ref.h"
#include "visual/light.h"
#include "visual/timed_routine.h"

namespace velmora {

class GameObject;

class Tools {
 public:
  // Local scale from its value at the first step to `target`, linearly over `duration` seconds.
  static TimedRoutine ChangeScale(Ref<GameObject> object, Vector2 target, float duration);
  // The picture's colour (an Image or SpriteRenderer) from its current value to `color` over `duration`.
  static TimedRoutine ChangeSpriteColor(Ref<Component> picture, float duration, Color color);
  static TimedRoutine ChangeLightRange(Ref<Light> light, float startRange, float targetRange, float duration);
  // `blinks` times: a picture at the start colour moves to the end colour over `duration`, one at the end
  // colour moves back, any other colour is left; then a frame's pause. Ends early when the picture's object
  // becomes inactive.
  static TimedRoutine ColorSmoothBlink(Ref<Component> picture, int blinks, float duration, Color startColor,
                                       Color endColor);
  // The object's sprite size (world units) times its local scale; zero (and a log line) without a sprite.
  static Vector2 TrueSize(const GameObject* object);

  static bool SameColor(Color a, Color b);
};

}  // namespace velmora
