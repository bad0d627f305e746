/*
 * Drives one channel of the audio service from a component's clip, volume and loop fields. Play
 * records the volume it sent, and SetVolume and Update compare against that record, so the backend
 * is called only for a real change.
 */
#include "platform/audio_source.h"

#include <cmath>
#include <string>

#include "platform/backend.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/math.h"

namespace velmora {

int AudioSource::channel() const {
  if (channel_ < 0) channel_ = AudioService::NewChannel();
  return channel_;
}

void AudioSource::Play() {
  if (!clip) {
    Debug::LogWarning("AudioSource on '" + gameObject()->path() + "': no clip to play");
    return;
  }
  // The field can be written directly, so it is checked here too; a non-finite value starts the
  // sound at full volume.
  volume = std::isfinite(volume) ? Mathf::Clamp01(volume) : 1.0f;
  Backend::Audio().Play(channel(), *clip, volume, loop);
  sentVolume_ = volume;
  started_ = true;
}

void AudioSource::Stop() {
  if (!started_) return;
  Backend::Audio().Stop(channel());
  started_ = false;
}

// The started flag outlives a clip that ends by itself, so the backend has the final word. Testing
// the flag first avoids taking a channel for a source that never played.
bool AudioSource::isPlaying() const { return started_ && Backend::Audio().IsPlaying(channel()); }

void AudioSource::SetVolume(float value) {
  if (!std::isfinite(value)) {
    Debug::LogWarning("AudioSource on '" + gameObject()->path() + "': volume is not a number; kept " +
                      std::to_string(volume));
    return;
  }
  volume = Mathf::Clamp01(value);
  if (started_ && volume != sentVolume_) {
    Backend::Audio().SetVolume(channel(), volume);
    sentVolume_ = volume;
  }
}

void AudioSource::Awake() {
  if (playOnAwake && clip) Play();
}

void AudioSource::Update() {
  if (!started_ || volume == sentVolume_) return;
  if (!std::isfinite(volume)) {
    Debug::LogWarning("AudioSource on '" + gameObject()->path() + "': volume is not a number; kept the last one");
    volume = sentVolume_;
    return;
  }
  // A field set to 1.5 after 1 was sent is clamped back to 1 and causes no backend call.
  SetVolume(volume);
}

void AudioSource::OnDestroy() { Stop(); }

}  // namespace velmora
