/*
 * Keeps two records of the sound requests: playing_ holds what is on each channel now, and events_
 * is the history, which grows until Clear.
 */
#include "backends/headless/headless_audio.h"

#include <algorithm>

#include "platform/audio_clip.h"

namespace velmora {

void HeadlessAudio::Play(int channel, const AudioClip& clip, float volume, bool loop) {
  // Replaces whatever was on the channel, without adding a Stop event for it.
  playing_[channel] = Playing{clip.name, loop, volume};
  events_.push_back(AudioEvent{AudioEvent::Kind::Play, channel, clip.name, loop, volume});
}

void HeadlessAudio::Stop(int channel) {
  // The name is read before the erase, or the event would lose it. Stopping a silent channel is
  // still recorded, with an empty name.
  const std::string clip = ClipOn(channel);
  playing_.erase(channel);
  events_.push_back(AudioEvent{AudioEvent::Kind::Stop, channel, clip, false, 0.0f});
}

void HeadlessAudio::SetVolume(int channel, float volume) {
  auto it = playing_.find(channel);
  // On a silent channel the change is recorded but not remembered for the next Play.
  if (it != playing_.end()) it->second.volume = volume;
  events_.push_back(AudioEvent{AudioEvent::Kind::SetVolume, channel, ClipOn(channel), false, volume});
}

bool HeadlessAudio::IsPlaying(int channel) const { return playing_.count(channel) != 0; }

std::vector<std::string> HeadlessAudio::PlayedClips() const {
  std::vector<std::string> clips;
  for (const AudioEvent& e : events_) {
    if (e.kind == AudioEvent::Kind::Play) clips.push_back(e.clip);
  }
  return clips;
}

int HeadlessAudio::PlayCount(std::string_view clip) const {
  return static_cast<int>(std::count_if(events_.begin(), events_.end(), [clip](const AudioEvent& e) {
    return e.kind == AudioEvent::Kind::Play && e.clip == clip;
  }));
}

std::string HeadlessAudio::ClipOn(int channel) const {
  auto it = playing_.find(channel);
  return it == playing_.end() ? std::string() : it->second.clip;
}

// Unlike FinishAll, this drops the history too.
void HeadlessAudio::Clear() {
  events_.clear();
  playing_.clear();
}

}  // namespace velmora
