/*
 * Fills one table of SDL_mixer functions and hands it out through Mixer(). In the browser build
 * the table takes the linked functions; elsewhere Load opens the shared library and FindAll looks
 * up each name. Callers get the full table or nullptr.
 */
#include "sdl_mixer_library.h"

#include <string>

#include "platform/log.h"
#include "platform/shared_library.h"

namespace velmora {
namespace {

#ifdef __EMSCRIPTEN__
// The values are matched by position, so their order must follow the members of MixerFunctions.
const MixerFunctions* Linked() {
  static const MixerFunctions functions{&Mix_Init,       &Mix_Quit,          &Mix_OpenAudio, &Mix_CloseAudio,
                                        &Mix_AllocateChannels, &Mix_LoadWAV_RW, &Mix_FreeChunk, &Mix_PlayChannel,
                                        &Mix_HaltChannel, &Mix_Volume,       &Mix_Playing};
  return &functions;
}
#else
// Each lookup stands before `&& ok`, so it runs even after an earlier one has failed.
bool FindAll(const SharedLibrary& library, MixerFunctions& f, std::string& missing) {
  bool ok = library.Find("Mix_Init", f.init, missing);
  ok = library.Find("Mix_Quit", f.quit, missing) && ok;
  ok = library.Find("Mix_OpenAudio", f.openAudio, missing) && ok;
  ok = library.Find("Mix_CloseAudio", f.closeAudio, missing) && ok;
  ok = library.Find("Mix_AllocateChannels", f.allocateChannels, missing) && ok;
  ok = library.Find("Mix_LoadWAV_RW", f.loadWavRW, missing) && ok;
  ok = library.Find("Mix_FreeChunk", f.freeChunk, missing) && ok;
  ok = library.Find("Mix_PlayChannel", f.playChannel, missing) && ok;
  ok = library.Find("Mix_HaltChannel", f.haltChannel, missing) && ok;
  ok = library.Find("Mix_Volume", f.volume, missing) && ok;
  ok = library.Find("Mix_Playing", f.playing, missing) && ok;
  return ok;
}

const MixerFunctions* Load() {
  static MixerFunctions functions;
  const std::string name = "libSDL2_mixer-2.0.so.0";
  std::string error;
  const std::unique_ptr<SharedLibrary> library = SharedLibrary::Open(name, error);
  if (!library) {
    Debug::LogWarning("No sound: SDL_mixer could not be loaded (" + error + ")");
    return nullptr;
  }
  std::string missing;
  // A failed lookup can leave the table partly filled; returning nullptr keeps it from being used.
  if (!FindAll(*library, functions, missing)) {
    Debug::LogWarning("No sound: " + name + " lacks " + missing);
    return nullptr;
  }
  return &functions;
}
#endif

}  // namespace

const MixerFunctions* Mixer() {
#ifdef __EMSCRIPTEN__
  return Linked();
#else
  // The static runs Load once. A nullptr is kept too, so a failure is neither retried nor logged
  // again.
  static const MixerFunctions* const functions = Load();
  return functions;
#endif
}

}  // namespace velmora
