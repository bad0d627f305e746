#pragma once
// How the portrait design screen (750 x 1334) sits in a window or picture of any size: scaled to fit whole,
// centred, with bars on the two spare sides (letterbox). Input maps back through the same fit.

#include "platform/math.h"

namespace velmora {

struct ScreenFit {
  float scale = 1.0f;    // output pixels per design pixel
  float offsetX = 0.0f;  // output pixels left of the design screen
  float offsetY = 0.0f;  // output pixels above the design screen

  static ScreenFit For(int outputWidth, int outputHeight);

  // Design-screen pixels (the engine's screen points: origin lower-left, y up) to output pixels (origin
  // top-left, y down), and back.
  Vector2 ScreenToOutput(Vector2 screen) const;
  Vector2 OutputToScreen(Vector2 output) const;
};

struct WindowSize {
  int width = 0;
  int height = 0;
};

// The first window size: the design aspect as large as fits in `usable` (the display's usable area, with a
// margin), never above the design size; a usable area of 0 gives a half-size window.
WindowSize PortraitWindowSize(int usableWidth, int usableHeight);

}  // namespace velmora
