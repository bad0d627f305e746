// The house banners sit around the play screen, never on it: a Top/Bottom banner is drawn only in the band a
// taller screen leaves above or below the 750 x 1334 design area, and follows the screen when it changes.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "house_ads_fixture.h"
#include "platform/button.h"
#include "platform/camera.h"
#include "platform/canvas.h"
#include "platform/game_object.h"
#include "platform/image.h"
#include "platform/log.h"
#include "platform/screen.h"
#include "services/house_banner_view.h"

namespace velmora::testing {
namespace {

constexpr float kBannerHeightPx = Design::kWidth * 100.0f / 640.0f;  // 117.19

class HouseBannerBandTest : public HouseAdsTest {
 protected:
  // What the game managers do on a screen of this size: the camera shows the design area, and more above
  // and below on a taller screen.
  static void SetScreen(int width, int height) {
    Screen::SetSize(width, height);
    Camera::Main().FitDesignScreen();
  }

  HouseBannerView& Load(AdPosition position, AdSize size = AdSize::Banner) {
    views.push_back(network->CreateBanner("unit-" + std::to_string(views.size()), size, position));
    auto* view = dynamic_cast<HouseBannerView*>(views.back().get());
    EXPECT_NE(view, nullptr);
    view->LoadAd(AdRequest{});
    EXPECT_TRUE(view->object());
    return *view;
  }

  static Rect DesignArea() {
    const Vector3 centre = Camera::Main().position;
    return Rect::FromCenter(centre.xy(), {Design::PixelsToUnits(Design::kWidth), 2.0f * Design::kOrthographicSize});
  }

  // The banner lies in its band: against the screen edge, its full height inside the screen, clear of the
  // design area.
  static void ExpectInBand(const HouseBannerView& view, AdPosition position, const std::string& name) {
    const Rect banner = view.object()->transform().WorldRect();
    const Rect screen = Camera::Main().VisibleWorldRect();
    const Rect design = DesignArea();
    constexpr float kEps = 1e-3f;
    EXPECT_NEAR(banner.height, Design::PixelsToUnits(kBannerHeightPx), kEps) << name;
    EXPECT_NEAR(banner.width, screen.width, kEps) << name << ": spans the screen";
    if (position == AdPosition::Top) {
      EXPECT_NEAR(banner.yMax(), screen.yMax(), kEps) << name;
      EXPECT_GE(banner.y, design.yMax() - kEps) << name << ": overlaps the header";
    } else {
      EXPECT_NEAR(banner.y, screen.y, kEps) << name;
      EXPECT_LE(banner.yMax(), design.y + kEps) << name << ": overlaps the footer";
    }
  }

  std::vector<std::unique_ptr<BannerView>> views;
};

TEST_F(HouseBannerBandTest, DrawnOnlyWhereTheScreenLeavesABandThatHoldsIt) {
  struct Case {
    const char* name;
    int width, height;
    bool drawn;
  };
  const std::vector<Case> cases = {
      {"the design screen", 750, 1334, false},
      {"a 16:9 phone, a hair wider than the design", 1080, 1920, false},
      {"a landscape window", 1334, 750, false},
      {"bands of 117 px, short of the banner's 117.19", 750, 1568, false},
      {"bands of 117.5 px", 750, 1569, true},
      {"a 19.5:9 phone", 1125, 2436, true},
      {"a very tall window", 400, 1200, true},
  };
  for (const Case& c : cases) {
    SetScreen(c.width, c.height);
    for (AdPosition position : {AdPosition::Top, AdPosition::Bottom}) {
      HouseBannerView& view = Load(position);
      const std::string name = std::string(c.name) + (position == AdPosition::Top ? ", top" : ", bottom");
      EXPECT_TRUE(view.IsShowing()) << name << ": asked to show and loaded, drawn or not";
      EXPECT_EQ(view.IsDrawn(), c.drawn) << name;
      if (c.drawn) ExpectInBand(view, position, name);
      runner.StepFrames(1);
      EXPECT_EQ(view.IsDrawn(), c.drawn) << name << ", a frame later";
    }
  }
}

TEST_F(HouseBannerBandTest, FollowsTheScreenAsItChangesAndSaysOnceThatItHasNoRoom) {
  LogCapture log;
  HouseBannerView& top = Load(AdPosition::Top);
  HouseBannerView& bottom = Load(AdPosition::Bottom);
  auto noRoomLines = [&log] {
    int count = 0;
    for (const LogLine& line : log.Lines()) count += line.text.find("no room") != std::string::npos ? 1 : 0;
    return count;
  };
  EXPECT_FALSE(top.IsDrawn());
  EXPECT_FALSE(bottom.IsDrawn());
  EXPECT_EQ(noRoomLines(), 2) << "one line for each banner";

  SetScreen(1125, 2436);
  runner.StepFrames(1);
  ASSERT_TRUE(top.IsDrawn());
  ASSERT_TRUE(bottom.IsDrawn());
  ExpectInBand(top, AdPosition::Top, "tall after design");
  ExpectInBand(bottom, AdPosition::Bottom, "tall after design");

  SetScreen(1242, 2688);  // taller still: the bands grow and the banners keep to the edges
  runner.StepFrames(1);
  ExpectInBand(top, AdPosition::Top, "taller");
  ExpectInBand(bottom, AdPosition::Bottom, "taller");

  SetScreen(750, 1334);
  runner.StepFrames(1);
  EXPECT_FALSE(top.IsDrawn());
  EXPECT_FALSE(bottom.IsDrawn());
  EXPECT_TRUE(top.IsShowing());

  // Show places the banner at once, without waiting for a frame.
  top.Hide();
  SetScreen(1125, 2436);
  EXPECT_FALSE(top.IsDrawn()) << "hidden";
  top.Show();
  EXPECT_TRUE(top.IsDrawn());
  ExpectInBand(top, AdPosition::Top, "shown after the change");
  EXPECT_EQ(noRoomLines(), 2) << "no more lines the second time the screen is too short";
}

TEST_F(HouseBannerBandTest, TheMediumRectangleStaysInTheCentreOnEveryScreen) {
  for (auto [width, height] : {std::pair{750, 1334}, std::pair{1125, 2436}}) {
    SetScreen(width, height);
    HouseBannerView& view = Load(AdPosition::Center, AdSize::MediumRectangle);
    EXPECT_TRUE(view.IsDrawn()) << height;
    const Vector3 centre = view.object()->transform().position();
    EXPECT_NEAR(centre.x, 0.0f, 1e-4f);
    EXPECT_NEAR(centre.y, 0.0f, 1e-4f);
  }
}

// A button along the bottom of the play screen, as the move buttons are, on a canvas under the adverts.
TEST_F(HouseBannerBandTest, TapsOnTheFooterReachItsButtonOnEveryScreen) {
  GameObject* play = GameObject::Create("PlayCanvas");
  play->AddComponent<Canvas>()->sortOrder = 0;
  GameObject* footer = GameObject::Create("MoveButton", play);
  const float footerHeight = Design::PixelsToUnits(120.0f);
  footer->transform().localPosition = Vector3(0.0f, -Design::kOrthographicSize + footerHeight * 0.5f, 0.0f);
  footer->transform().size = Vector2(Design::PixelsToUnits(Design::kWidth), footerHeight);
  footer->AddComponent<Image>();
  int clicks = 0;
  footer->AddComponent<Button>()->onClick.AddListener([&clicks] { ++clicks; });

  for (auto [width, height] : {std::pair{750, 1334}, std::pair{1125, 2436}}) {
    SetScreen(width, height);
    HouseBannerView& view = Load(AdPosition::Bottom);
    runner.StepFrames(1);
    clicks = 0;
    ASSERT_TRUE(runner.TapObject("PlayCanvas/MoveButton"));
    EXPECT_EQ(clicks, 1) << height << ": the banner took the tap";
    // Just inside the bottom edge of the play screen, where the banner sat before.
    const Vector2 nearEdge = Camera::Main().WorldToScreenPoint({0.0f, -Design::kOrthographicSize + 0.05f, 0.0f}).xy();
    runner.TapAt(nearEdge);
    EXPECT_EQ(clicks, 2) << height << ": the banner took the tap at the edge";
    view.Destroy();
    runner.StepFrames(1);
  }
  GameObject::Destroy(play);
}

}  // namespace
}  // namespace velmora::testing
