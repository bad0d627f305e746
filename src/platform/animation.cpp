/*
 * Plays keyframed clips by writing interpolated values into game objects. Play or Start selects a
 * clip, Update advances its clock by the frame time, and Sample evaluates each curve and passes
 * the value to Apply, which sets a transform field, the active flag or a colour channel.
 * Evaluation relies on keys sorted by time, which AddClip ensures; clips put straight into the
 * public list must already be sorted.
 */
#include "platform/animation.h"

#include <algorithm>
#include <cmath>

#include "platform/game_object.h"
#include "platform/image.h"
#include "platform/log.h"
#include "platform/sprite_renderer.h"
#include "platform/text.h"
#include "platform/time.h"

namespace velmora {

float AnimationCurve::Evaluate(float time) const {
  if (keys.empty()) return 0.0f;
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // A number that gets past the two checks above lies strictly between the first and last key
  // time, so there is a key on both sides. With keys (0, 0) and (2, 10), time 0.5 is a quarter of
  // the way and gives 2.5.
  auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *after;
  const Keyframe& a = *(after - 1);
  const float span = b.time - a.time;
  return span <= 0.0f ? b.value : Mathf::Lerp(a.value, b.value, (time - a.time) / span);
}

float AnimationClip::length() const {
  float end = 0.0f;
  for (const AnimationCurve& curve : curves)
    if (!curve.keys.empty()) end = std::max(end, curve.keys.back().time);
  return end;
}

void Animation::AddClip(AnimationClip clip) {
  // The stable sort keeps keys of equal time in their given order. That order matters where a
  // curve jumps: the value before the jump comes first, the value after it second.
  for (AnimationCurve& curve : clip.curves)
    std::stable_sort(curve.keys.begin(), curve.keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  for (AnimationClip& existing : clips)
    if (existing.name == clip.name) {
      existing = std::move(clip);
      return;
    }
  clips.push_back(std::move(clip));
}

const AnimationClip* Animation::GetClip(std::string_view name) const {
  for (const AnimationClip& clip : clips)
    if (clip.name == name) return &clip;
  return nullptr;
}

bool Animation::Play(std::string_view name) {
  const AnimationClip* clip = GetClip(name);
  if (clip == nullptr) {
    Debug::LogWarning("Animation on '" + gameObject()->path() + "': no clip named '" + std::string(name) + "'");
    return false;
  }
  // The name is kept instead of the pointer, because adding a clip may move the elements of the
  // list. Update looks the clip up again each frame and stops if it has gone.
  current_ = clip->name;
  time_ = 0.0f;
  playing_ = true;
  Sample(*clip, 0.0f);
  return true;
}

void Animation::Stop() { playing_ = false; }

void Animation::Start() {
  // A clip that was already started by hand is not interrupted by the default one.
  if (playAutomatically && !playing_ && !defaultClip.empty()) Play(defaultClip);
}

void Animation::Update() {
  if (!playing_) return;
  const AnimationClip* clip = GetClip(current_);
  if (clip == nullptr) {
    playing_ = false;
    return;
  }
  time_ += Time::deltaTime();
  const float length = clip->length();
  // The clock of a looping clip keeps growing and is folded back here: at time 5 a clip of length
  // 2 is sampled at 1. A loop of zero length takes the path below and ends at once, since fmod by
  // zero gives no number.
  if (clip->loop && length > 0.0f) {
    Sample(*clip, std::fmod(time_, length));
    return;
  }
  // Clamping before the last sample makes the clip end on its final keys even when a long frame
  // overshoots them.
  if (time_ >= length) {
    time_ = length;
    playing_ = false;
  }
  Sample(*clip, time_);
}

namespace {

void SetColorChannel(GameObject& target, AnimatedProperty property, float value) {
  Color* color = nullptr;
  if (auto* image = target.GetComponent<Image>()) color = &image->color;
  else if (auto* renderer = target.GetComponent<SpriteRenderer>()) color = &renderer->color;
  else if (auto* text = target.GetComponent<Text>()) color = &text->color;
  if (color == nullptr) return;
  // Apply handles the other properties itself, so the default case here is reached for ColorA.
  switch (property) {
    case AnimatedProperty::ColorR: color->r = value; break;
    case AnimatedProperty::ColorG: color->g = value; break;
    case AnimatedProperty::ColorB: color->b = value; break;
    default: color->a = value; break;
  }
}

void Apply(GameObject& target, AnimatedProperty property, float value) {
  Transform& t = target.transform();
  switch (property) {
    case AnimatedProperty::PositionX: t.localPosition.x = value; break;
    case AnimatedProperty::PositionY: t.localPosition.y = value; break;
    case AnimatedProperty::PositionZ: t.localPosition.z = value; break;
    case AnimatedProperty::ScaleX: t.localScale.x = value; break;
    case AnimatedProperty::ScaleY: t.localScale.y = value; break;
    case AnimatedProperty::RotationZ: t.localRotationZ = value; break;
    case AnimatedProperty::Active: target.SetActive(value >= 0.5f); break;
    default: SetColorChannel(target, property, value); break;
  }
}

}  // namespace

// Curves are applied in list order, so when two drive the same property of one object, the later
// one wins. Paths are resolved at each sample, not remembered.
void Animation::Sample(const AnimationClip& clip, float time) {
  for (const AnimationCurve& curve : clip.curves) {
    if (curve.keys.empty()) continue;
    GameObject* target = curve.path.empty() ? gameObject() : gameObject()->FindPath(curve.path);
    if (target == nullptr) continue;  // a curve for a missing object moves nothing
    Apply(*target, curve.property, curve.Evaluate(time));
  }
}

}  // namespace velmora
