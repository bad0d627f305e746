/*
 * Checks the arithmetic that places the 750 x 1334 design screen in an output of another size, and
 * the choice of a window size for a display. ScreenFit::For yields one scale and two offsets, and
 * its two mapping methods must undo each other.
 */
#include "screen_fit.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(ScreenFitTest, LetterboxesTheDesignScreenInAnyOutput) {
  struct Case {
    int width, height;
    float scale, offsetX, offsetY;
  };
  // The scale is the smaller of width / 750 and height / 1334, and the space left over is halved.
  // For 1500 x 1334 that is min(2, 1) = 1 and (1500 - 750) / 2 = 375.
  const Case cases[] = {
      {750, 1334, 1.0f, 0.0f, 0.0f},      // exact
      {375, 667, 0.5f, 0.0f, 0.0f},       // half
      {1500, 1334, 1.0f, 375.0f, 0.0f},   // wide: bars left and right
      {750, 2000, 1.0f, 0.0f, 333.0f},    // tall: bars above and below
  };
  for (const Case& c : cases) {
    const ScreenFit fit = ScreenFit::For(c.width, c.height);
    EXPECT_FLOAT_EQ(fit.scale, c.scale) << c.width << "x" << c.height;
    EXPECT_FLOAT_EQ(fit.offsetX, c.offsetX) << c.width << "x" << c.height;
    EXPECT_FLOAT_EQ(fit.offsetY, c.offsetY) << c.width << "x" << c.height;
  }
}

TEST(ScreenFitTest, ScreenPointsRoundTripThroughTheOutputWithYFlipped) {
  const ScreenFit fit = ScreenFit::For(1500, 1334);
  // Screen points have their origin at the lower left, output points at the upper left, so y 0
  // maps to the bottom row, 1334.
  const Vector2 lowerLeft = fit.ScreenToOutput({0.0f, 0.0f});
  EXPECT_FLOAT_EQ(lowerLeft.x, 375.0f);
  EXPECT_FLOAT_EQ(lowerLeft.y, 1334.0f);
  const Vector2 back = fit.OutputToScreen(fit.ScreenToOutput({100.0f, 200.0f}));
  EXPECT_NEAR(back.x, 100.0f, 1e-3f);
  EXPECT_NEAR(back.y, 200.0f, 1e-3f);
}

TEST(ScreenFitTest, EmptyOutputGivesAUsableFit) {
  // A scale of 0 could not be inverted when mapping output points back, so an empty output falls
  // back to 1.
  const ScreenFit fit = ScreenFit::For(0, 0);
  EXPECT_FLOAT_EQ(fit.scale, 1.0f);
}

TEST(ScreenFitTest, WindowKeepsThePortraitAspectWithinTheDisplay) {
  struct Case {
    int usableWidth, usableHeight, width, height;
  };
  // The limited sizes use 92 percent of the display: 1040 * 0.92 gives height 957, and 957 * 750 /
  // 1334 gives width 538. Without display information half the design size is used.
  const Case cases[] = {
      {3840, 2160, 750, 1334},  // room for the design size: never larger
      {1920, 1040, 538, 957},   // a common desktop: limited by height
      {400, 2000, 368, 655},    // a narrow display: limited by width
      {0, 0, 375, 667},         // no display information
  };
  for (const Case& c : cases) {
    const WindowSize size = PortraitWindowSize(c.usableWidth, c.usableHeight);
    EXPECT_EQ(size.width, c.width) << c.usableWidth << "x" << c.usableHeight;
    EXPECT_EQ(size.height, c.height) << c.usableWidth << "x" << c.usableHeight;
    // With an unknown display height the size is compared with itself, so the check passes.
    EXPECT_LE(size.height, c.usableHeight > 0 ? c.usableHeight : size.height);
  }
}

}  // namespace
}  // namespace velmora
