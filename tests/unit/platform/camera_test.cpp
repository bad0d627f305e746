/*
 * Checks the main camera's conversion between screen pixels and world units, the lookup of layers
 * by name and mask, and the refusal of empty screen sizes. Camera and Screen are reached through
 * static calls, so the tests that use them build a HeadlessRunner first and rely on its starting
 * size of 750 x 1334.
 */
#include "platform/camera.h"

#include <gtest/gtest.h>

#include "backends/headless/headless_runner.h"
#include "platform/layers.h"
#include "platform/log.h"
#include "platform/screen.h"

namespace velmora {
namespace {

// One point written in both systems. Screen pixels count from the lower left corner, world units
// from the camera position.
struct ConversionCase {
  int screenWidth;
  int screenHeight;
  Vector2 screen;
  Vector2 world;
};

class CameraTest : public ::testing::TestWithParam<ConversionCase> {
 protected:
  HeadlessRunner runner;
};

// On 750 x 1334, 10 units span 1334 pixels, or 133.4 pixels per unit, so the right edge lies 375 /
// 133.4 = 2.811 units from the centre. At 750 x 1624 the scale is the same and the top edge rises
// to 812 / 133.4 = 6.087.
TEST_P(CameraTest, ScreenAndWorldPointsMapBothWays) {
  const ConversionCase c = GetParam();
  runner.SetScreenSize(c.screenWidth, c.screenHeight);
  Camera& camera = Camera::Main();
  // Must follow SetScreenSize, because the half-height is fitted to the current screen shape.
  camera.FitDesignScreen();
  const Vector3 world = camera.ScreenToWorldPoint({c.screen.x, c.screen.y, 0.0f});
  EXPECT_NEAR(world.x, c.world.x, 1e-3f);
  EXPECT_NEAR(world.y, c.world.y, 1e-3f);
  const Vector3 back = camera.WorldToScreenPoint({c.world.x, c.world.y, 0.0f});
  // The tolerance is looser here because one world unit covers many pixels, which magnifies
  // rounding.
  EXPECT_NEAR(back.x, c.screen.x, 1e-2f);
  EXPECT_NEAR(back.y, c.screen.y, 1e-2f);
}

// Half-height 5 world units on the design screen and on wider screens; taller screens grow the half-height so
// the 750-pixel design width (5.622 units either side) stays visible.
INSTANTIATE_TEST_SUITE_P(
    Screens, CameraTest,
    ::testing::Values(ConversionCase{750, 1334, {375.0f, 667.0f}, {0.0f, 0.0f}},
                      ConversionCase{750, 1334, {0.0f, 0.0f}, {-375.0f / 133.4f, -5.0f}},
                      ConversionCase{750, 1334, {750.0f, 1334.0f}, {375.0f / 133.4f, 5.0f}},
                      ConversionCase{375, 667, {375.0f, 667.0f}, {375.0f / 133.4f, 5.0f}},
                      ConversionCase{1334, 1334, {1334.0f, 667.0f}, {5.0f, 0.0f}},
                      ConversionCase{750, 1624, {750.0f, 1624.0f}, {375.0f / 133.4f, 812.0f / 133.4f}}));

TEST(CameraViewportTest, ViewportOffsetsTheScreenRectangle) {
  HeadlessRunner runner;
  Camera& camera = Camera::Main();
  camera.viewport = {0.5f, 0.0f, 0.5f, 1.0f};  // the right half of a 750 x 1334 screen
  // The viewport covers x from 375 to 750, so its middle is 562.5.
  const Vector3 centre = camera.ScreenToWorldPoint({562.5f, 667.0f, 0.0f});
  EXPECT_NEAR(centre.x, 0.0f, 1e-4f);
  EXPECT_NEAR(camera.VisibleWorldRect().width, 10.0f * 375.0f / 1334.0f, 1e-4f);
  // A point straight ahead of the moved camera lands in the middle of the viewport again.
  camera.position = {1.0f, -1.0f, -10.0f};
  EXPECT_NEAR(camera.WorldToScreenPoint({1.0f, -1.0f, 0.0f}).x, 562.5f, 1e-3f);
}

TEST(LayersTest, NamesMasksAndUnknowns) {
  EXPECT_EQ(Layers::NameToLayer("UI"), Layers::UI);
  EXPECT_EQ(Layers::NameToLayer("GimmickPopup"), Layers::GimmickPopup);
  EXPECT_EQ(Layers::NameToLayer("Nope"), -1);
  EXPECT_EQ(Layers::LayerToName(Layers::SubRoom), "SubRoom");
  LogCapture log;
  // The unknown name is logged and left out of the mask; its layer number of -1 could not be used
  // as a shift.
  const int mask = Layers::GetMask("MainRoom", "SubRoom", "Nope");
  EXPECT_EQ(mask, (1 << Layers::MainRoom) | (1 << Layers::SubRoom));
  EXPECT_TRUE(log.Contains("unknown layer 'Nope'"));
  EXPECT_TRUE(Layers::InMask(Layers::MainRoom, mask));
  EXPECT_FALSE(Layers::InMask(Layers::UI, mask));
  EXPECT_TRUE(Layers::InMask(Layers::UI, Layers::kAllLayers));
}

TEST(ScreenTest, RefusesEmptySizes) {
  HeadlessRunner runner;
  LogCapture log;
  // One zero dimension is enough to refuse the call, and the old width stays.
  Screen::SetSize(0, 100);
  EXPECT_EQ(Screen::width(), 750);
  EXPECT_TRUE(log.Contains("refused"));
}

}  // namespace
}  // namespace velmora
