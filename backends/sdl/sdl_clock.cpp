#include "sdl_clock.h"

#include <SDL.h>

#include <algorithm>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace velmora {

float SdlClock::NextFrameDelta() {
  if (fixed_) return kFixedStep;
#ifdef __EMSCRIPTEN__
  // The browser's frame time (the animation frame's timestamp, kept by the page): steps of whole
  // display frames, without the jitter of reading the clock at some point inside the frame.
  const double nowMs = EM_ASM_DOUBLE({ return Module.velmoraFrameTime ? Module.velmoraFrameTime() : performance.now(); });
  static double lastMs = 0.0;  // one clock per page
  const double previousMs = lastMs;
  lastMs = nowMs;
  if (previousMs <= 0.0 || nowMs <= previousMs) return kFixedStep;
  return std::min(static_cast<float>((nowMs - previousMs) / 1000.0), kMaxStep);
#endif
  const std::uint64_t now = SDL_GetPerformanceCounter();
  const std::uint64_t previous = last_;
  last_ = now;
  if (previous == 0 || now <= previous) return kFixedStep;  // the first frame, or a clock that went back
  const double seconds = static_cast<double>(now - previous) / static_cast<double>(SDL_GetPerformanceFrequency());
  return std::min(static_cast<float>(seconds), kMaxStep);
}

}  // namespace velmora
