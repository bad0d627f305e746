#pragma once
// The window's size in pixels, set by the backend (the design screen, 750 x 1334, until then).

namespace velmora {

class Screen {
 public:
  static int width();
  static int height();
  // Sizes below 1 pixel are refused with a log line.
  static void SetSize(int width, int height);
  static void Reset();
};

}  // namespace velmora
