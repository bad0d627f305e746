/*
 * Lets GoogleTest show a WindowPlacement in a failed comparison as text such as {x -, y -, 500 x
 * 900, windowed}, a dash marking an absent number.
 */
#pragma once
// Readable failure messages for window placements.

#include <ostream>

#include "sdl_video_window.h"

namespace velmora {

inline void PrintTo(const WindowPlacement& p, std::ostream* out) {
  const auto value = [out](const std::optional<int>& v) -> std::ostream& {
    return v ? (*out << *v) : (*out << "-");
  };
  *out << "{x ";
  value(p.x) << ", y ";
  value(p.y) << ", ";
  value(p.width) << " x ";
  value(p.height) << (p.fullscreen ? ", full screen}" : ", windowed}");
}

}  // namespace velmora
