/*
 * Plays clips on mixer channels through the function table that Mixer() returns. The constructor
 * sets open_ only once the library, the audio subsystem and the device are all up; while it is
 * false the playback calls have no effect and IsPlaying answers false. Play gets the clip's chunk
 * from the cache or decodes it, maps the engine channel to a mixer channel and starts it there.
 * The other calls only look the channel up.
 */
#include "sdl_audio.h"

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/audio_clip.h"
#include "platform/log.h"
#include "sdl_mixer_library.h"

namespace velmora {
namespace {

// Scales 0..1 to 0..MIX_MAX_VOLUME, which is 128: 0.5 gives 64, and 0.3 gives 38 (38.4 rounded).
// NaN and infinity count as silence.
int MixerVolume(float volume) {
  if (!std::isfinite(volume) || volume <= 0.0f) return 0;
  if (volume >= 1.0f) return MIX_MAX_VOLUME;
  return static_cast<int>(std::lround(volume * static_cast<float>(MIX_MAX_VOLUME)));
}

// The program picked the dummy driver itself (a headless run, silent unless SDL_AUDIODRIVER asks otherwise): a
// device that plays into nothing would only cost a mixing thread, and waiting for it at quit.
bool SilentByChoice() {
  if (std::getenv("SDL_AUDIODRIVER") != nullptr) return false;
  const char* driver = SDL_GetHint(SDL_HINT_AUDIODRIVER);
  return driver != nullptr && std::strcmp(driver, "dummy") == 0;
}

}  // namespace

// Chunks exist only while a device is open, so SDL_mixer is loaded then.
void SdlAudio::ChunkDeleter::operator()(Mix_Chunk* chunk) const { Mixer()->freeChunk(chunk); }

SdlAudio::SdlAudio() {
  if (SilentByChoice()) {
    Debug::Log("Sound is off for this run: no audio device opened");
    return;
  }
  mixer_ = Mixer();
  if (mixer_ == nullptr) return;  // logged: the game runs silently
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Debug::LogWarning(std::string("No audio device, running silently: ") + SDL_GetError());
    return;
  }
  mixer_->init(MIX_INIT_OGG);
  // 1024 sample frames at 44100 Hz make a buffer of about 23 ms. A failure undoes the earlier
  // steps here, since the destructor returns early while open_ is false.
  if (mixer_->openAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Debug::LogWarning(std::string("No audio device, running silently: ") + Mix_GetError());
    mixer_->quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  mixer_->allocateChannels(0);  // channels are added one by one as engine channels appear
  open_ = true;
}

SdlAudio::~SdlAudio() {
  if (!open_) return;
  // Channel -1 means all of them. The chunks are then freed while the mixer is still open; left to
  // the member destructors, they would be freed after closeAudio.
  mixer_->haltChannel(-1);
  clips_.clear();
  mixer_->closeAudio();
  mixer_->quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::Decode(const AudioClip& clip) {
  auto found = clips_.find(clip.name);
  if (found != clips_.end() && found->second.byteCount == clip.bytes.size()) return found->second.chunk.get();
  if (clip.bytes.empty() || clip.bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
    Debug::LogError("Sound \"" + clip.name + "\" has no playable data");
    return nullptr;
  }
  // The stream reads clip.bytes in place, so they must stay put until loadWavRW returns. The 1
  // hands rw over, to be freed even when decoding fails.
  SDL_RWops* rw = SDL_RWFromConstMem(clip.bytes.data(), static_cast<int>(clip.bytes.size()));
  Mix_Chunk* chunk = rw != nullptr ? mixer_->loadWavRW(rw, 1) : nullptr;
  if (chunk == nullptr) {
    Debug::LogError("Sound \"" + clip.name + "\" could not be decoded: " + Mix_GetError());
    return nullptr;
  }
  CachedClip& cached = clips_[clip.name];
  cached.byteCount = clip.bytes.size();
  cached.chunk.reset(chunk);
  return chunk;
}

int SdlAudio::FindMixerChannel(int channel) const {
  const auto found = channels_.find(channel);
  return found == channels_.end() ? -1 : found->second;
}

int SdlAudio::MixerChannel(int channel) {
  if (const int existing = FindMixerChannel(channel); existing >= 0) return existing;
  // Entries are never removed, so the map's size is the next unused index: engine channels 7 and
  // 3, first played in that order, get 0 and 1.
  const int mixer = static_cast<int>(channels_.size());
  mixer_->allocateChannels(mixer + 1);
  channels_[channel] = mixer;
  return mixer;
}

void SdlAudio::Play(int channel, const AudioClip& clip, float volume, bool loop) {
  if (!open_) return;
  // Decoded before the halt, so a clip that fails leaves the channel's current sound playing.
  Mix_Chunk* chunk = Decode(clip);
  if (chunk == nullptr) return;
  const int mixer = MixerChannel(channel);
  mixer_->haltChannel(mixer);  // replaying restarts from the beginning
  mixer_->volume(mixer, MixerVolume(volume));
  if (mixer_->playChannel(mixer, chunk, loop ? -1 : 0) < 0) {
    Debug::LogError("Sound \"" + clip.name + "\" could not be played: " + Mix_GetError());
  }
}

void SdlAudio::Stop(int channel) {
  if (const int mixer = FindMixerChannel(channel); open_ && mixer >= 0) mixer_->haltChannel(mixer);
}

// A channel not yet played has no mixer channel, so its volume is dropped, not remembered.
void SdlAudio::SetVolume(int channel, float volume) {
  if (const int mixer = FindMixerChannel(channel); open_ && mixer >= 0) mixer_->volume(mixer, MixerVolume(volume));
}

bool SdlAudio::IsPlaying(int channel) const {
  const int mixer = FindMixerChannel(channel);
  return open_ && mixer >= 0 && mixer_->playing(mixer) != 0;
}

}  // namespace velmora
