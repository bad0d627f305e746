#pragma once
// SeManager: short sound effects by key, one channel per key, made on the key's first play from the
// built-in resource "Audio/SE/" + key. Lives on a scene object "SeManager" created on first use; it is
// not kept across scene changes, so each scene makes its own.

#include <map>
#include <string>
#include <string_view>

#include "platform/audio_source.h"
#include "platform/ref.h"
#include "platform/singleton_component.h"

namespace velmora {

class SeManager : public SingletonComponent<SeManager> {
 public:
  static constexpr std::string_view kObjectName = "SeManager";
  static constexpr std::string_view kResourceFolder = "Audio/SE/";

  // The manager of the loaded scenes; creates it (and its object) when there is none.
  static SeManager* Instance();

  std::map<std::string, Ref<AudioSource>, std::less<>> _audioPool;

  // Makes the key's channel when it has none and its clip exists.
  void AudioSet(std::string_view keyName);
  // Plays the key's channel from the start; a key without a channel plays nothing.
  void Play(std::string_view audioKey, bool isLoop, bool isAwake);
  void PlayImmediately(std::string_view key);
  void PlayImmediatelyLoop(std::string_view key);
  void Stop(std::string_view key);
  void TurnOffSoundVolume(std::string_view key);
  void TurnOnSoundVolume(std::string_view key);

 private:
  AudioSource* Channel(std::string_view key) const;
};

}  // namespace velmora
