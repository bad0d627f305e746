#include "sdl_clock.h"

#include <SDL.h>

#include <algorithm>

namespace velmora {

float SdlClock::NextFrameDelta() {
  if (fixed_) return kFixedStep;
  const std::uint64_t now = SDL_GetPerformanceCounter();
  const std::uint64_t previous = last_;
  last_ = now;
  if (previous == 0 || now <= previous) return kFixedStep;  // the first frame, or a clock that went back
  const double seconds = static_cast<double>(now - previous) / static_cast<double>(SDL_GetPerformanceFrequency());
  return std::min(static_cast<float>(seconds), kMaxStep);
}

}  // namespace velmora
