#pragma once
// AudioSource: one sound channel of the backend's audio service, with a clip, a volume (0..1) and a loop flag.
// Volume changes reach a playing sound at once through SetVolume, or by the next frame when the field is
// written directly (music fades do either). A source stops its sound when it is destroyed.

#include <memory>

#include "platform/audio_clip.h"
#include "platform/component.h"

namespace velmora {

class AudioSource : public Component {
 public:
  std::shared_ptr<const AudioClip> clip;
  float volume = 1.0f;
  bool loop = false;
  bool playOnAwake = false;

  // Starts the clip from its beginning (a sound already playing here is replaced). Without a clip: a log
  // line and nothing.
  void Play();
  void Stop();
  bool isPlaying() const;
  // Clamped to 0..1; a value that is not a number is refused with a log line.
  void SetVolume(float value);
  // The backend channel this source plays on (taken on first use).
  int channel() const;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  mutable int channel_ = -1;
  bool started_ = false;
  float sentVolume_ = -1.0f;
};

}  // namespace velmora
