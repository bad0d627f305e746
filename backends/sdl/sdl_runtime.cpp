/*
 * Starts SDL and then SDL_ttf, noting each success in a flag so that the destructor stops only
 * those, in reverse.
 */
#include "sdl_runtime.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>

#include "platform/log.h"

namespace velmora {

SdlRuntime::SdlRuntime(bool withVideo) {
  const Uint32 flags = SDL_INIT_TIMER | SDL_INIT_EVENTS | (withVideo ? SDL_INIT_VIDEO : 0u);
  if (SDL_Init(flags) != 0) {
    Debug::LogError(std::string("SDL could not start: ") + SDL_GetError());
    return;
  }
  sdl_ = true;
  video_ = withVideo;
  // Missing font support does not fail the start: ok_ is set either way.
  if (TTF_Init() != 0) {
    Debug::LogError(std::string("Font rendering could not start: ") + TTF_GetError());
  } else {
    ttf_ = true;
  }
  ok_ = true;
}

SdlRuntime::~SdlRuntime() {
  if (ttf_) TTF_Quit();
  if (sdl_) SDL_Quit();
}

}  // namespace velmora
