/*
 * Runs the blinking components and the self-removing component frame by frame and records when
 * things change. Watch steps the engine and notes whether the picture is enabled after each frame,
 * and Toggles turns that record into frame numbers, so intervals are checked as whole frames at 60
 * per second. Engine state is global, so the fixture resets it before and after each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/image.h"
#include "platform/log.h"
#include "platform/sprite_renderer.h"
#include "visual/arrow_blinker.h"
#include "visual/autodestruct.h"
#include "visual/blinker.h"
#include "visual/image_blinker.h"

namespace velmora {
namespace {

class BlinkTest : public ::testing::Test {
 protected:
  void SetUp() override { Engine::Reset(); }
  void TearDown() override { Engine::Reset(); }
  // Steps `seconds` of game time and returns the picture's state after each frame.
  static std::vector<bool> Watch(const Component& picture, float seconds) {
    std::vector<bool> states;
    // Rounding matters because a product such as 1.8f * 60 may land just below 108, and truncation
    // would then lose a frame.
    const int frames = static_cast<int>(std::lround(seconds * 60.0f));
    for (int i = 0; i < frames; ++i) {
      Engine::Step();
      states.push_back(picture.enabled());
    }
    return states;
  }
  // Frames (1-based) at which the state changed, starting from `initial`.
  static std::vector<int> Toggles(const std::vector<bool>& states, bool initial) {
    // With initial false, the states false, false, true give {3}.
    std::vector<int> at;
    bool last = initial;
    for (size_t i = 0; i < states.size(); ++i) {
      if (states[i] != last) at.push_back(static_cast<int>(i) + 1);
      last = states[i];
    }
    return at;
  }
};

TEST_F(BlinkTest, HeaderAndImageBlinkersToggleAtTheirIntervalsUntilStopped) {
  struct Case {
    const char* name;
    bool arrow;
    int framesPerToggle;
  };
  // 36 frames are 0.6 s and 18 frames are 0.3 s.
  const Case cases[] = {{"arrow", true, 36}, {"image", false, 18}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* object = GameObject::Create("Arrow");
    auto* picture = object->AddComponent<Image>();
    // Two different derived pointer types have no common type in a conditional expression, so one
    // branch is cast to the base.
    PictureBlinker* blinker = c.arrow ? static_cast<PictureBlinker*>(object->AddComponent<ArrowBlinker>())
                                      : object->AddComponent<ImageBlinker>();
    EXPECT_TRUE(Toggles(Watch(*picture, 1.0f), true).empty());  // nothing starts it by itself

    if (c.arrow) static_cast<ArrowBlinker*>(blinker)->startBlick();
    else static_cast<ImageBlinker*>(blinker)->startBlinck();
    EXPECT_FALSE(picture->enabled());  // the first toggle is at the start
    const int n = c.framesPerToggle;
    EXPECT_EQ(Toggles(Watch(*picture, static_cast<float>(3 * n) / 60.0f), false),
              (std::vector<int>{n, 2 * n, 3 * n}));

    // Three toggles from hidden end with the picture shown. Stopping keeps whatever state it finds
    // and does not force the picture on.
    const bool state = picture->enabled();
    if (c.arrow) static_cast<ArrowBlinker*>(blinker)->stopBlick();
    else static_cast<ImageBlinker*>(blinker)->stopBlinck();
    // Two seconds are 120 frames, long enough for three arrow toggles or six image toggles if the
    // blinker were still running.
    EXPECT_TRUE(Toggles(Watch(*picture, 2.0f), state).empty());  // left as it was
    EXPECT_EQ(picture->enabled(), state);
  }
}

TEST_F(BlinkTest, BlinkerWithoutPictureOnItsObjectIsRefused) {
  LogCapture log;
  auto* blinker = GameObject::Create("Bare")->AddComponent<ArrowBlinker>();
  blinker->startBlick();
  EXPECT_FALSE(blinker->isBlinking());
  EXPECT_TRUE(log.Contains("no picture"));
}

TEST_F(BlinkTest, FlashAfterInitializeLastsFiveSecondsWithATenthSecondToggle) {
  auto* picture = GameObject::Create("Flash")->AddComponent<SpriteRenderer>();
  auto* blinker = GameObject::Create("Blinker")->AddComponent<Blinker>();
  blinker->Initialize(picture);
  blinker->StartFlash();
  // StartFlash has already switched the picture off, so false is the starting state and that first
  // toggle is not in the list. Watching 6 s also covers the end of the flash.
  const std::vector<int> toggles = Toggles(Watch(*picture, 6.0f), false);
  // One toggle at the start plus one every 6 frames while the budget lasts (5 s = 300 frames).
  ASSERT_FALSE(toggles.empty());
  EXPECT_EQ(toggles.front(), 6);
  EXPECT_NEAR(toggles.back(), 300, 6);
  // 300 / 6 gives 50 intervals; the tolerance allows for rounding in the added frame times at the
  // end of the budget.
  EXPECT_NEAR(static_cast<double>(toggles.size()), 49.0, 1.0);
  EXPECT_FALSE(blinker->isFlashing());
}

TEST_F(BlinkTest, FlashStartedFiveSecondsAfterTheLastInitializeEndsAtOnce) {
  auto* picture = GameObject::Create("Flash")->AddComponent<Image>();
  auto* blinker = GameObject::Create("Blinker")->AddComponent<Blinker>();
  blinker->Initialize(picture);
  // 5.1 s are 306 frames, just over the 300 of the budget. The time runs from Initialize, not from
  // StartFlash, so nothing is left for the flash.
  Watch(*picture, 5.1f);
  blinker->StartFlash();
  EXPECT_TRUE(picture->enabled());
  EXPECT_FALSE(blinker->isFlashing());

  blinker->Initialize(picture);  // a new Initialize gives a new flash
  blinker->StartFlash();
  EXPECT_FALSE(picture->enabled());
  EXPECT_TRUE(blinker->isFlashing());
}

TEST_F(BlinkTest, FlashWithoutPictureOrWithItsPictureGoneStopsQuietly) {
  LogCapture log;
  auto* blinker = GameObject::Create("Blinker")->AddComponent<Blinker>();
  blinker->StartFlash();
  EXPECT_TRUE(log.Contains("no picture set"));

  GameObject* flash = GameObject::Create("Flash");
  blinker->Initialize(flash->AddComponent<Image>());
  blinker->StartFlash();
  // The blinker sits on another object and outlives its picture. The 30 frames that follow cover
  // five toggle times at which it must notice that the picture is gone.
  GameObject::Destroy(flash);
  for (int i = 0; i < 30; ++i) Engine::Step();
  EXPECT_FALSE(blinker->isFlashing());
}

TEST_F(BlinkTest, AutodestructRemovesItsObjectAfterTwentyFrames) {
  GameObject* spark = GameObject::Create("Spark");
  spark->AddComponent<Autodestruct>();
  // The handle turns false once the object is destroyed, whereas the raw pointer could not be
  // tested after that.
  Ref<GameObject> handle = spark->ref();
  for (int i = 0; i < 19; ++i) Engine::Step();
  EXPECT_TRUE(handle);
  Engine::Step();
  EXPECT_FALSE(handle);
}

}  // namespace
}  // namespace velmora
