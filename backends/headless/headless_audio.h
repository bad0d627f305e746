#pragma once
// Audio that makes no sound and writes down what it was asked: every play (clip name, channel, loop,
// volume), stop and volume change, so tests can assert the game's sounds. A clip keeps "playing" until it is
// stopped, replaced, or the test calls FinishAll() (no clip has a length here).

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"

namespace velmora {

struct AudioEvent {
  enum class Kind { Play, Stop, SetVolume };
  Kind kind;
  int channel;
  std::string clip;  // the clip playing on the channel ("" when none)
  bool loop;
  float volume;
};

class HeadlessAudio final : public AudioService {
 public:
  void Play(int channel, const AudioClip& clip, float volume, bool loop) override;
  void Stop(int channel) override;
  void SetVolume(int channel, float volume) override;
  bool IsPlaying(int channel) const override;

  const std::vector<AudioEvent>& events() const { return events_; }
  // Names of the clips played, in order.
  std::vector<std::string> PlayedClips() const;
  int PlayCount(std::string_view clip) const;
  // The clip playing on the channel, or "".
  std::string ClipOn(int channel) const;
  void FinishAll() { playing_.clear(); }
  void Clear();

 private:
  struct Playing {
    std::string clip;
    bool loop;
    float volume;
  };
  std::vector<AudioEvent> events_;
  std::map<int, Playing> playing_;
};

}  // namespace velmora
