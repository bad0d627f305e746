/*
 * Finds one uniform scale and two offsets, then converts points both ways with them. The smaller
 * axis ratio wins, so nothing is cut off, and both conversions flip y.
 */
#include "screen_fit.h"

#include <algorithm>
#include <cmath>

namespace velmora {

// A 1000 x 1334 output gives scale 1 and offsetX 125. An empty output keeps scale 1, so
// OutputToScreen can still divide by it.
ScreenFit ScreenFit::For(int outputWidth, int outputHeight) {
  ScreenFit fit;
  if (outputWidth <= 0 || outputHeight <= 0) return fit;
  const float w = static_cast<float>(outputWidth);
  const float h = static_cast<float>(outputHeight);
  fit.scale = std::min(w / Design::kWidth, h / Design::kHeight);
  fit.offsetX = (w - Design::kWidth * fit.scale) * 0.5f;
  fit.offsetY = (h - Design::kHeight * fit.scale) * 0.5f;
  return fit;
}

Vector2 ScreenFit::ScreenToOutput(Vector2 screen) const {
  return {offsetX + screen.x * scale, offsetY + (Design::kHeight - screen.y) * scale};
}

Vector2 ScreenFit::OutputToScreen(Vector2 output) const {
  const float designX = (output.x - offsetX) / scale;
  const float designYDown = (output.y - offsetY) / scale;
  return {designX, Design::kHeight - designYDown};
}

WindowSize PortraitWindowSize(int usableWidth, int usableHeight) {
  constexpr float kMargin = 0.92f;  // leave room for title bar and panels
  if (usableWidth <= 0 || usableHeight <= 0) {
    return {static_cast<int>(Design::kWidth / 2), static_cast<int>(Design::kHeight / 2)};
  }
  // With 1920 x 1080 usable, the height decides: 0.92 * 1080 / 1334 is about 0.745, giving 559 x
  // 994.
  const float scale = std::min({1.0f, kMargin * static_cast<float>(usableWidth) / Design::kWidth,
                                kMargin * static_cast<float>(usableHeight) / Design::kHeight});
  return {std::max(1, static_cast<int>(std::lround(Design::kWidth * scale))),
          std::max(1, static_cast<int>(std::lround(Design::kHeight * scale)))};
}

}  // namespace velmora
