#pragma once
// Animation: named clips of keyframed values played by name (the curtain's "CurtainOpen" and
// "CurtainClosure"). A clip holds curves, each driving one property of the animation's object or of an object
// at a child path below it: position x/y/z, scale x/y, rotation, colour r/g/b/a (of the object's Image, else
// SpriteRenderer, else Text) or the active flag (on at 0.5 and above). Values are interpolated linearly
// between keys and held before the first key and after the last. Play samples the clip's start at once; the
// clip then advances with game time and, unless it loops, ends on its last values.

#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"

namespace velmora {

enum class AnimatedProperty {
  PositionX, PositionY, PositionZ, ScaleX, ScaleY, RotationZ, ColorR, ColorG, ColorB, ColorA, Active,
};

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
};

struct AnimationCurve {
  std::string path;  // "" = the animation's own object
  AnimatedProperty property = AnimatedProperty::PositionX;
  std::vector<Keyframe> keys;  // by time
  float Evaluate(float time) const;
};

struct AnimationClip {
  std::string name;
  bool loop = false;
  std::vector<AnimationCurve> curves;
  // The time of the last key over all curves.
  float length() const;
};

class Animation : public Component {
 public:
  std::vector<AnimationClip> clips;
  std::string defaultClip;
  bool playAutomatically = false;

  // Replaces a clip of the same name.
  void AddClip(AnimationClip clip);
  const AnimationClip* GetClip(std::string_view name) const;
  // False (with a log line) when there is no clip of that name.
  bool Play(std::string_view name);
  bool Play() { return Play(defaultClip); }
  void Stop();
  bool isPlaying() const { return playing_; }
  bool IsPlaying(std::string_view name) const { return playing_ && current_ == name; }
  float time() const { return time_; }

  void Start() override;
  void Update() override;

 private:
  void Sample(const AnimationClip& clip, float time);

  std::string current_;
  float time_ = 0.0f;
  bool playing_ = false;
};

}  // namespace velmora
