/*
 * Builds the tweens as lambdas that hold their progress between frames. Scale and light range go
 * through ProgressRoutine, colours through ColorRoutine, and the smooth blink strings colour moves
 * together with a three-phase state. Start values are captured at the first step, not when the
 * routine is made, except for the light, whose start is given. Each step looks its target up
 * again, since it may have been destroyed meanwhile.
 */
#include "visual/tools.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "platform/game_object.h"
#include "platform/image.h"
#include "platform/log.h"
#include "platform/sprite_renderer.h"

namespace velmora {

namespace {

// No value means that the component is null or neither kind of picture.
std::optional<Color> ColorOf(const Component* picture) {
  if (const auto* image = dynamic_cast<const Image*>(picture)) return image->color;
  if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(picture)) return sprite->color;
  return std::nullopt;
}

void SetColorOf(Component* picture, Color color) {
  if (auto* image = dynamic_cast<Image*>(picture)) image->color = color;
  else if (auto* sprite = dynamic_cast<SpriteRenderer*>(picture)) sprite->color = color;
}

Color LerpColor(Color a, Color b, float t) {
  // Callers may pass a progress above 1 on the last step; clamping makes that step land on b.
  t = Mathf::Clamp01(t);
  return {Mathf::Lerp(a.r, b.r, t), Mathf::Lerp(a.g, b.g, t), Mathf::Lerp(a.b, b.b, t), Mathf::Lerp(a.a, b.a, t)};
}

// Progress p from 0 by dt / duration each frame; ends on the first step that starts with p >= 1.
// `begin` runs at the first step (to capture the start value); `apply` gets the clamped progress.
template <typename T, typename Begin, typename Apply>
TimedRoutine ProgressRoutine(Ref<T> target, float duration, Begin begin, Apply apply) {
  // The state sits behind shared pointers because std::function needs a copyable lambda whose
  // captures are const when called. Copies of a routine therefore share one progress, and a
  // finished routine does not start over.
  auto p = std::make_shared<float>(0.0f);
  auto started = std::make_shared<bool>(false);
  return [=](float dt) {
    T* object = target.Get();
    if (object == nullptr) return false;
    if (!*started) {
      begin(*object);
      *started = true;
    }
    // The step that reaches the end still returns true; the following one stops. With a duration
    // of 1 and frames of 0.25, four steps apply 0.25 to 1 and the fifth ends the routine.
    if (*p >= 1.0f) return false;
    *p = duration > 0.0f ? *p + dt / duration : 1.0f;
    apply(*object, std::min(*p, 1.0f));
    return true;
  };
}

// Colour from its value at the first step to `target`: elapsed time from 0 while below the duration.
TimedRoutine ColorRoutine(Ref<Component> picture, float duration, Color target) {
  auto elapsed = std::make_shared<float>(0.0f);
  // Empty until the first step, which tells "not started" from any real colour.
  auto start = std::make_shared<std::optional<Color>>();
  return [=](float dt) {
    Component* p = picture.Get();
    if (p == nullptr) return false;
    if (!start->has_value()) *start = ColorOf(p);
    if (!start->has_value()) return false;  // not a picture
    // Handled apart because the division by duration below needs a value above 0.
    if (duration <= 0.0f) {
      // A zero-length change still reaches its colour.
      SetColorOf(p, target);
      return false;
    }
    if (*elapsed >= duration) return false;
    *elapsed += dt;
    // With a duration of 1 and frames of 0.3, the fourth step passes about 1.2, which is clamped
    // to the exact target.
    SetColorOf(p, LerpColor(**start, target, *elapsed / duration));
    return true;
  };
}

}  // namespace

bool Tools::SameColor(Color a, Color b) {
  const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
  // Compares squared distance over all four channels, which saves a root: 1e-10 is 1e-5 squared.
  return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

TimedRoutine Tools::ChangeScale(Ref<GameObject> object, Vector2 target, float duration) {
  // Shared so that the begin lambda can store the scale that the apply lambda reads later.
  auto start = std::make_shared<Vector2>();
  return ProgressRoutine(
      object, duration, [start](GameObject& o) { *start = o.transform().localScale; },
      [start, target](GameObject& o, float t) {
        o.transform().localScale = {Mathf::Lerp(start->x, target.x, t), Mathf::Lerp(start->y, target.y, t)};
      });
}

TimedRoutine Tools::ChangeSpriteColor(Ref<Component> picture, float duration, Color color) {
  return ColorRoutine(picture, duration, color);
}

TimedRoutine Tools::ChangeLightRange(Ref<Light> light, float startRange, float targetRange, float duration) {
  return ProgressRoutine(
      light, duration, [](Light&) {},
      [startRange, targetRange](Light& l, float t) { l.range = Mathf::Lerp(startRange, targetRange, t); });
}

// Decide picks a direction and starts the move, Moving steps it, and Pause counts the blink. With
// a duration of 1 and frames of 0.5, frames 1 and 2 move the colour, frame 3 finds the move
// finished, and frame 4 counts it and begins the next blink.
TimedRoutine Tools::ColorSmoothBlink(Ref<Component> picture, int blinks, float duration, Color startColor,
                                     Color endColor) {
  enum class Phase { Decide, Moving, Pause };
  struct State {
    Phase phase = Phase::Decide;
    int blink = 0;
    TimedRoutine move;
  };
  auto state = std::make_shared<State>();
  return [=](float dt) {
    State& s = *state;
    if (s.phase == Phase::Moving) {
      if (!s.move(dt)) s.phase = Phase::Pause;
      return true;
    }
    if (s.phase == Phase::Pause) {
      ++s.blink;
      // Falls through to the decision below, so the next blink starts in this same frame.
      s.phase = Phase::Decide;
    }
    Component* p = picture.Get();
    if (s.blink >= blinks || p == nullptr || !p->gameObject()->activeInHierarchy()) return false;
    const std::optional<Color> now = ColorOf(p);
    // Set ahead of the returns below, so a blink that moves nothing still counts and the loop
    // cannot run forever.
    s.phase = Phase::Pause;
    if (!now.has_value()) return true;
    if (SameColor(*now, startColor)) {
      s.move = ColorRoutine(picture, duration, endColor);
    } else if (SameColor(*now, endColor)) {
      s.move = ColorRoutine(picture, duration, startColor);
    } else {
      return true;  // neither colour: this blink does nothing
    }
    // The move takes its first step in this same frame.
    if (s.move(dt)) s.phase = Phase::Moving;
    return true;
  };
}

Vector2 Tools::TrueSize(const GameObject* object) {
  const SpriteRenderer* renderer = object != nullptr ? object->GetComponent<SpriteRenderer>() : nullptr;
  if (renderer == nullptr || !renderer->sprite) {
    Debug::LogWarning("Tools::TrueSize: no sprite on " + (object != nullptr ? object->path() : std::string("(none)")));
    return Vector2::Zero();
  }
  const Vector2 size = renderer->sprite->WorldSize();
  const Vector2 scale = object->transform().localScale;
  // Uses the local scale, so scaling by parent objects is not included.
  return {size.x * scale.x, size.y * scale.y};
}

}  // namespace velmora
