#pragma once
// SDL_mixer, opened when the game opens an audio device rather than linked. A headless run (tests, the
// screenshots of the build) opens none, and linking SDL_mixer would load it and the sixty libraries behind
// it (MIDI synthesis, sound servers, codecs the game never plays) on every start. The browser build links
// SDL_mixer into the page, so there the table points at the linked functions.

#include <SDL_mixer.h>

namespace velmora {

struct MixerFunctions {
  int (*init)(int flags) = nullptr;
  void (*quit)() = nullptr;
  int (*openAudio)(int frequency, Uint16 format, int channels, int chunkSize) = nullptr;
  void (*closeAudio)() = nullptr;
  int (*allocateChannels)(int count) = nullptr;
  Mix_Chunk* (*loadWavRW)(SDL_RWops* source, int freeSource) = nullptr;
  void (*freeChunk)(Mix_Chunk* chunk) = nullptr;
  int (*playChannel)(int channel, Mix_Chunk* chunk, int loops) = nullptr;
  int (*haltChannel)(int channel) = nullptr;
  int (*volume)(int channel, int volume) = nullptr;
  int (*playing)(int channel) = nullptr;
};

// The functions, loaded on the first call; nullptr (logged once) when SDL_mixer cannot be loaded, and the
// game runs silently.
const MixerFunctions* Mixer();

}  // namespace velmora
