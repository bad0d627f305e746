#pragma once
// Sound through the mixer: each engine channel gets a mixer channel of its own, so music can cross-fade on
// two channels and every sound-effect key restarts on its own channel when replayed. Clips are decoded once
// and kept by name. With no audio device, or without SDL_mixer, the game runs silently (one log line). A headless run the program made
// silent (the dummy driver it chose, not one named in SDL_AUDIODRIVER) opens no device at all.

#include <map>
#include <memory>
#include <string>

#include "platform/backend.h"

struct Mix_Chunk;

namespace velmora {

struct MixerFunctions;

class SdlAudio final : public AudioService {
 public:
  SdlAudio();  // opens the device; failure is logged and leaves the service silent
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  bool available() const { return open_; }

  void Play(int channel, const AudioClip& clip, float volume, bool loop) override;
  void Stop(int channel) override;
  void SetVolume(int channel, float volume) override;
  bool IsPlaying(int channel) const override;

 private:
  struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const;
  };
  struct CachedClip {
    std::size_t byteCount = 0;
    std::unique_ptr<Mix_Chunk, ChunkDeleter> chunk;
  };

  Mix_Chunk* Decode(const AudioClip& clip);
  int MixerChannel(int channel);  // allocates on first use
  int FindMixerChannel(int channel) const;

  const MixerFunctions* mixer_ = nullptr;  // SDL_mixer, loaded when a device is opened
  bool open_ = false;
  std::map<int, int> channels_;  // engine channel -> mixer channel
  std::map<std::string, CachedClip, std::less<>> clips_;
};

}  // namespace velmora
