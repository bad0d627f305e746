/*
 * Keeps one global list of tweens and moves them forward in AdvanceAll. The factory methods
 * describe a tween by closures, capture for reading the start value and apply for one step, and
 * Add puts them into a TweenState in the list. The list owns the states while a TweenHandle holds
 * only a weak pointer, so calls on a handle do nothing once its tween is gone. A tween that is
 * finished or has lost its target stays in the list until the sweep at the end of AdvanceAll.
 */
#include "platform/tween.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/log.h"

namespace velmora {

namespace detail {
struct TweenState {
  Ref<RefTarget> target;  // the tween stops silently once this is gone
  float duration = 0.0f;
  float delay = 0.0f;
  double elapsed = 0.0;  // double, so 60 frames of 1/60 s add up to a whole second
  Ease ease = Ease::Linear;
  bool started = false;
  bool finished = false;
  std::function<void()> capture;               // reads the start value, at the first step
  std::function<void(float t, float eased)> apply;
  std::function<void()> onComplete;
};
}  // namespace detail

namespace {

using detail::TweenState;

std::vector<std::shared_ptr<TweenState>>& Tweens() {
  static std::vector<std::shared_ptr<TweenState>> tweens;
  return tweens;
}

// Negative, NaN and infinite times become 0: a tween then reaches its end at its first step, and a
// delay is no wait at all.
float CheckedDuration(float seconds, const char* what) {
  if (std::isfinite(seconds) && seconds >= 0.0f) return seconds;
  Debug::LogWarning(std::string("Tween::") + what + ": duration " + std::to_string(seconds) + " treated as 0");
  return 0.0f;
}

TweenHandle Add(Ref<RefTarget> target, float seconds, const char* what, std::function<void()> capture,
                std::function<void(float, float)> apply) {
  auto state = std::make_shared<TweenState>();
  state->target = std::move(target);
  state->duration = CheckedDuration(seconds, what);
  state->capture = std::move(capture);
  state->apply = std::move(apply);
  Tweens().push_back(state);
  return TweenHandle(state);
}

bool Alive(const TweenState& s) { return !s.finished && static_cast<bool>(s.target); }

void Finish(TweenState& s, bool runCompletion) {
  // Set before the callback runs, so a Kill from inside the completion finds the tween no longer
  // alive and returns.
  s.finished = true;
  if (runCompletion && s.target && s.onComplete) {
    // Moved out first, so a callback that calls OnComplete on its own handle does not replace the
    // function that is running.
    auto done = std::move(s.onComplete);
    done();
  }
}

void Advance(TweenState& s, float dt) {
  if (s.delay > 0.0f) {
    s.delay -= dt;
    if (s.delay > 0.0f) return;
    // Time left over after the delay counts as progress: with 0.1 s to wait and a step of 0.25 s,
    // delay becomes -0.15 and the tween advances by 0.15 s in the same call.
    dt = -s.delay;
    s.delay = 0.0f;
  }
  if (!s.started) {
    s.started = true;
    if (s.capture) s.capture();
  }
  s.elapsed += static_cast<double>(dt);
  const double progress = s.duration <= 0.0f ? 1.0 : s.elapsed / static_cast<double>(s.duration);
  // The tolerance absorbs rounding in the summed steps: a progress of 0.9999995 becomes exactly 1,
  // so the tween does not need another frame to finish.
  const float t = progress >= 1.0 - 1e-6 ? 1.0f : Mathf::Clamp01(static_cast<float>(progress));
  s.apply(t, EaseValue(s.ease, t));
  if (!s.target) {
    s.finished = true;  // the step destroyed its own target
    return;
  }
  if (t >= 1.0f) Finish(s, true);
}

Transform* TransformOf(const Ref<GameObject>& ref) {
  GameObject* o = ref.Get();
  return o != nullptr ? &o->transform() : nullptr;
}

// One world-position axis (0 x, 1 y, 2 z) to an absolute coordinate.
TweenHandle MoveAxis(Ref<GameObject> target, int axis, float to, float seconds, const char* what) {
  auto from = std::make_shared<float>(0.0f);
  auto get = [axis](const Vector3& v) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); };
  return Add(
      target, seconds, what, [target, from, get] { if (auto* t = TransformOf(target)) *from = get(t->position()); },
      [target, from, axis, to](float, float e) {
        Transform* t = TransformOf(target);
        if (t == nullptr) return;
        // The position is read afresh and one coordinate replaced, which lets MoveX and MoveY run
        // on the same object at the same time.
        Vector3 p = t->position();
        const float v = Mathf::LerpUnclamped(*from, to, e);
        (axis == 0 ? p.x : (axis == 1 ? p.y : p.z)) = v;
        t->SetPosition(p);
      });
}

// A repeatable pseudo-random value in -1..1 for (seed, step), so shakes are the same on every run.
float Jitter(std::uint32_t seed, std::uint32_t step) {
  std::uint32_t x = seed * 747796405u + step * 2891336453u + 1u;
  x ^= x >> 16;
  x *= 2246822519u;
  x ^= x >> 13;
  // The remainder lies in 0..20000: 0 gives -1, 15000 gives 0.5 and 20000 gives 1.
  return static_cast<float>(x % 20001u) / 10000.0f - 1.0f;
}

}  // namespace

// Runs from 0 at t = 0 to 1 at t = 1, up to rounding, but can leave that range in between: OutBack
// at t = 0.5 gives about 1.088 and InBack about -0.088. The tweens therefore interpolate without
// clamping.
float EaseValue(Ease ease, float t) {
  constexpr float kBack = 1.70158f;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2.0f - t);
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: { const float u = t - 1.0f; return u * u * u + 1.0f; }
    case Ease::InOutCubic:
      return t < 0.5f ? 4.0f * t * t * t : (t - 1.0f) * (2.0f * t - 2.0f) * (2.0f * t - 2.0f) + 1.0f;
    case Ease::InSine: return 1.0f - std::cos(t * Mathf::kPi * 0.5f);
    case Ease::OutSine: return std::sin(t * Mathf::kPi * 0.5f);
    case Ease::InOutSine: return -(std::cos(Mathf::kPi * t) - 1.0f) * 0.5f;
    case Ease::InBack: return t * t * ((kBack + 1.0f) * t - kBack);
    case Ease::OutBack: { const float u = t - 1.0f; return u * u * ((kBack + 1.0f) * u + kBack) + 1.0f; }
    case Ease::OutBounce: {
      // Four parabolas that reach 1 where they meet: at t = 1 / d the first gives n / (d * d) = 1,
      // since n is d squared, and the second starts there with 0.25 + 0.75. Changing one constant
      // alone opens a jump in the curve.
      constexpr float n = 7.5625f;
      constexpr float d = 2.75f;
      if (t < 1.0f / d) return n * t * t;
      if (t < 2.0f / d) { const float u = t - 1.5f / d; return n * u * u + 0.75f; }
      if (t < 2.5f / d) { const float u = t - 2.25f / d; return n * u * u + 0.9375f; }
      const float u = t - 2.625f / d;
      return n * u * u + 0.984375f;
    }
  }
  return t;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (auto s = state_.lock()) s->ease = ease;
  return *this;
}

// Sets the wait still to come, which Advance counts down before anything else. On a tween already
// under way it acts as a pause, and the start value is not read again.
TweenHandle& TweenHandle::SetDelay(float seconds) {
  if (auto s = state_.lock()) s->delay = CheckedDuration(seconds, "SetDelay");
  return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> action) {
  if (auto s = state_.lock()) s->onComplete = std::move(action);
  return *this;
}

void TweenHandle::Kill(bool complete) {
  auto s = state_.lock();
  if (!s || !Alive(*s)) return;
  if (complete) {
    // A tween killed before its first step has no start value yet. Shake depends on it here,
    // because its end step puts the object back at the captured origin.
    if (!s->started && s->capture) s->capture();
    s->started = true;
    s->apply(1.0f, EaseValue(s->ease, 1.0f));
  }
  Finish(*s, complete);
}

bool TweenHandle::isActive() const {
  auto s = state_.lock();
  return s && Alive(*s);
}

TweenHandle Tween::Value(Component& owner, float from, float to, float seconds, std::function<void(float)> onUpdate,
                         std::function<void()> onComplete) {
  TweenHandle handle = Add(Ref<Component>(&owner), seconds, "Value", {}, [from, to, update = std::move(onUpdate)](
                                                                             float, float e) {
    if (update) update(Mathf::LerpUnclamped(from, to, e));
  });
  if (onComplete) handle.OnComplete(std::move(onComplete));
  return handle;
}

TweenHandle Tween::MoveX(Ref<GameObject> target, float to, float seconds) {
  return MoveAxis(std::move(target), 0, to, seconds, "MoveX");
}
TweenHandle Tween::MoveY(Ref<GameObject> target, float to, float seconds) {
  return MoveAxis(std::move(target), 1, to, seconds, "MoveY");
}
TweenHandle Tween::MoveZ(Ref<GameObject> target, float to, float seconds) {
  return MoveAxis(std::move(target), 2, to, seconds, "MoveZ");
}

TweenHandle Tween::MoveTo(Ref<GameObject> target, Vector3 to, float seconds) {
  auto from = std::make_shared<Vector3>();
  return Add(
      target, seconds, "MoveTo", [target, from] { if (auto* t = TransformOf(target)) *from = t->position(); },
      [target, from, to](float, float e) {
        if (auto* t = TransformOf(target)) t->SetPosition(*from + (to - *from) * e);
      });
}

TweenHandle Tween::LocalMoveTo(Ref<GameObject> target, Vector3 to, float seconds) {
  auto from = std::make_shared<Vector3>();
  return Add(
      target, seconds, "LocalMoveTo", [target, from] { if (auto* t = TransformOf(target)) *from = t->localPosition; },
      [target, from, to](float, float e) {
        if (auto* t = TransformOf(target)) t->localPosition = *from + (to - *from) * e;
      });
}

// Degrees are interpolated as plain numbers, with no search for the shorter way round: 350 to 10
// turns back through 340 degrees.
TweenHandle Tween::RotateZ(Ref<GameObject> target, float toDegrees, float seconds) {
  auto from = std::make_shared<float>(0.0f);
  return Add(
      target, seconds, "RotateZ", [target, from] { if (auto* t = TransformOf(target)) *from = t->localRotationZ; },
      [target, from, toDegrees](float, float e) {
        if (auto* t = TransformOf(target)) t->localRotationZ = Mathf::LerpUnclamped(*from, toDegrees, e);
      });
}

TweenHandle Tween::ScaleTo(Ref<GameObject> target, Vector2 to, float seconds) {
  auto from = std::make_shared<Vector2>();
  return Add(
      target, seconds, "ScaleTo", [target, from] { if (auto* t = TransformOf(target)) *from = t->localScale; },
      [target, from, to](float, float e) {
        if (auto* t = TransformOf(target)) t->localScale = *from + (to - *from) * e;
      });
}

// Each call takes a new seed, so two shakes do not move alike. The step ignores the eased value,
// so SetEase has no effect on a shake.
TweenHandle Tween::Shake(Ref<GameObject> target, Vector2 strength, float seconds, int vibrato) {
  auto origin = std::make_shared<Vector3>();
  static std::uint32_t nextSeed = 1;
  const std::uint32_t seed = nextSeed++;
  // The number of different offsets over the whole shake: a vibrato of 10 over 0.5 s gives 50.
  const float steps = static_cast<float>(vibrato < 1 ? 1 : vibrato) * (seconds > 0.0f ? seconds : 0.0f) * 10.0f;
  return Add(
      target, seconds, "Shake", [target, origin] { if (auto* t = TransformOf(target)) *origin = t->localPosition; },
      [target, origin, strength, seed, steps](float t, float) {
        Transform* tr = TransformOf(target);
        if (tr == nullptr) return;
        if (t >= 1.0f) {
          tr->localPosition = *origin;  // a shake ends where it began
          return;
        }
        // With 50 steps, t = 0.5 gives step 25, which takes sample 50 for x and 51 for y so that
        // the axes differ. The fade is then 0.5, so a strength of 2 moves the object by at most 1.
        const auto step = static_cast<std::uint32_t>(t * steps);
        const float fade = 1.0f - t;
        tr->localPosition = *origin + Vector3{Jitter(seed, step * 2u) * strength.x * fade,
                                              Jitter(seed, step * 2u + 1u) * strength.y * fade, 0.0f};
      });
}

TweenHandle Tween::Shake(Ref<GameObject> target, float strength, float seconds, int vibrato) {
  return Shake(std::move(target), Vector2{strength, strength}, seconds, vibrato);
}

// Only marks the entries, since a step may call this while AdvanceAll is walking the list. Value
// tweens are stored under their owning component, so the object's pointer does not match them.
void Tween::KillTweensOf(const GameObject* target) {
  if (target == nullptr) return;
  for (auto& s : Tweens()) {
    if (s->target.Get() == static_cast<const RefTarget*>(target)) s->finished = true;
  }
}

void Tween::AdvanceAll(float deltaTime) {
  auto& tweens = Tweens();
  // Tweens started by a step or a completion begin with the next frame.
  const std::size_t count = tweens.size();
  for (std::size_t i = 0; i < count && i < tweens.size(); ++i) {  // a step may clear the list
    // This copy keeps the state alive through its own step, even if that step clears the list or
    // makes it grow.
    std::shared_ptr<TweenState> s = tweens[i];
    if (Alive(*s)) Advance(*s, deltaTime);
  }
  std::erase_if(tweens, [](const std::shared_ptr<TweenState>& s) { return !Alive(*s); });
}

int Tween::activeCount() {
  int n = 0;
  for (const auto& s : Tweens()) n += Alive(*s) ? 1 : 0;
  return n;
}

// Drops the states without running completions.
void Tween::KillAll() { Tweens().clear(); }

}  // namespace velmora
