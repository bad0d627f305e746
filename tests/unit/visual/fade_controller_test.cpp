/*
 * Drives a fade layer frame by frame and checks its opacity, its flags and whether its image is
 * shown. A request sets one of three flags and a speed; each engine step then moves the opacity by
 * that speed until it reaches 0 or 1 and the flag clears. Tests check the frame before the end as
 * well as the end itself, which fixes the exact length of a fade.
 */
#include "visual/fade_controller.h"

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/image.h"
#include "platform/log.h"

namespace velmora {
namespace {

class FadeControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    GameObject* layer = GameObject::Create("FadeDialog1");
    image = layer->AddComponent<Image>();
    image->color = Color(0.1f, 0.2f, 0.3f, 0.0f);
    image->SetEnabled(false);
    // Added after the colour is set, because the controller copies the image's colour when it is
    // created.
    fade = layer->AddComponent<FadeController>();
  }
  void TearDown() override { Engine::Reset(); }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Step();
  }
  // No fade is running when all three flags are clear.
  bool Idle() const { return !fade->isFadeIn && !fade->isFadeOut && !fade->isFadeOutIn; }

  Image* image = nullptr;
  FadeController* fade = nullptr;
};

TEST_F(FadeControllerTest, TakesTheLayerColourAtCreation) {
  EXPECT_EQ(fade->red, 0.1f);
  EXPECT_EQ(fade->green, 0.2f);
  EXPECT_EQ(fade->blue, 0.3f);
  EXPECT_EQ(fade->alfa, 0.0f);
  EXPECT_TRUE(fade->fadeImage == image);
}

TEST_F(FadeControllerTest, FadesTakeTwentyFramesOrAHundredWhenSlow) {
  struct Case {
    const char* name;
    FadeAnimation request;
    float from;
    int frames;
    float to;
    bool shownAfter;
  };
  const Case cases[] = {
      {"out", FadeAnimation::FADE_OUT, 0.0f, 20, 1.0f, true},
      {"in", FadeAnimation::FADE_IN, 1.0f, 20, 0.0f, false},
      {"out slowly", FadeAnimation::FADE_OUT_SL, 0.0f, 100, 1.0f, true},
      {"in slowly", FadeAnimation::FADE_IN_SL, 1.0f, 100, 0.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case sets its own starting opacity and visibility, so it does not depend on how the
    // case before it ended.
    fade->alfa = c.from;
    image->SetEnabled(c.from > 0.0f);
    fade->StartFadeAnimation(c.request);
    // At 0.05 a frame the full range takes 20 frames, at 0.01 it takes 100. One frame earlier the
    // fade must still be running.
    Frames(c.frames - 1);
    EXPECT_FALSE(Idle());
    Frames(1);
    EXPECT_TRUE(Idle());
    // Adding 0.05f twenty times does not give exactly 1, hence the tolerance.
    EXPECT_NEAR(fade->alfa, c.to, 1e-4f);
    EXPECT_NEAR(image->color.a, c.to, 1e-4f);
    EXPECT_EQ(image->color.r, 0.1f);  // the layer keeps its colour
    EXPECT_EQ(image->enabled(), c.shownAfter);
  }
}

TEST_F(FadeControllerTest, FadeOutInGoesToOpaqueAndBackThenHides) {
  fade->StartFadeAnimation(FadeAnimation::FADE_OUT_IN);
  Frames(1);
  EXPECT_TRUE(image->enabled());
  Frames(19);
  EXPECT_NEAR(fade->alfa, 1.0f, 1e-4f);
  // On frame 20 the combined fade hands over to a plain fade in, so its own flag is already clear
  // while the way back is still to come.
  EXPECT_TRUE(fade->isFadeIn);
  EXPECT_FALSE(fade->isFadeOutIn);
  // This is frame 39 of 40: the image stays enabled until the opacity has reached 0.
  Frames(19);
  EXPECT_TRUE(image->enabled());
  Frames(1);
  EXPECT_TRUE(Idle());
  EXPECT_NEAR(fade->alfa, 0.0f, 1e-4f);
  EXPECT_FALSE(image->enabled());
}

TEST_F(FadeControllerTest, SameRequestIsIgnoredAndAnotherTurnsTheFadeAround) {
  fade->StartFadeOutSlowly();
  Frames(10);
  fade->StartFadeOut();  // already fading out: the slow speed stays
  EXPECT_EQ(fade->fadeSpeed, FadeController::kSlowSpeed);
  Frames(10);
  // Twenty frames at 0.01 give 0.2. Had the second request changed the speed, the result would be
  // 0.1 + 10 * 0.05 = 0.6.
  EXPECT_NEAR(fade->alfa, 0.2f, 1e-4f);

  fade->StartFadeIn();  // turns around from the current opacity
  EXPECT_FALSE(fade->isFadeOut);
  // From 0.2 at the normal speed of 0.05, three frames leave 0.05 and the fourth reaches 0.
  Frames(3);
  EXPECT_NEAR(fade->alfa, 0.05f, 1e-4f);
  Frames(1);
  EXPECT_TRUE(Idle());
  EXPECT_FALSE(image->enabled());
}

TEST_F(FadeControllerTest, ImmediateRequestsEndAnyFadeAtOnce) {
  fade->StartFadeOutIn();
  Frames(5);
  fade->StartFadeAnimation(FadeAnimation::FADE_OUT_IM);
  EXPECT_TRUE(Idle());
  EXPECT_EQ(image->color.a, 1.0f);
  EXPECT_TRUE(image->enabled());
  // Further frames must not move the opacity, which shows that the interrupted fade is really
  // over.
  Frames(5);
  EXPECT_EQ(image->color.a, 1.0f);

  fade->StartFadeOut();
  Frames(2);
  fade->StartFadeAnimation(FadeAnimation::FADE_IN_IM);
  EXPECT_TRUE(Idle());
  EXPECT_EQ(image->color.a, 0.0f);
  EXPECT_FALSE(image->enabled());
}

TEST_F(FadeControllerTest, RequestCodesMapOntoTheirFades) {
  struct Case {
    FadeAnimation request;
    bool in, out, outIn;
    float speed;
  };
  const Case cases[] = {
      {FadeAnimation::FADE_IN, true, false, false, 0.05f},
      {FadeAnimation::FADE_OUT, false, true, false, 0.05f},
      {FadeAnimation::FADE_OUT_IN, false, false, true, 0.05f},
      {FadeAnimation::FADE_IN_SL, true, false, false, 0.01f},
      {FadeAnimation::FADE_OUT_SL, false, true, false, 0.01f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.request));
    // Ends the fade of the previous case first, because a request for a fade that is already
    // running is ignored and would keep the old speed.
    fade->StartFadeAnimation(FadeAnimation::FADE_IN_IM);
    fade->StartFadeAnimation(c.request);
    // No frame has run since the request, so flags and speed have to be set by the call itself.
    EXPECT_EQ(fade->isFadeIn, c.in);
    EXPECT_EQ(fade->isFadeOut, c.out);
    EXPECT_EQ(fade->isFadeOutIn, c.outIn);
    EXPECT_EQ(fade->fadeSpeed, c.speed);
  }
  // Pins the numeric code, so that adding or reordering values ahead of it does not go unnoticed.
  EXPECT_EQ(static_cast<int>(FadeAnimation::FADE_OUT_SL), 6);
}

TEST(FadeControllerOnAnInactiveLayer, FadeOutActivatesItAndReadsItsColour) {
  Engine::Reset();
  GameObject* layer = GameObject::Create("FadeDialog1");
  // The layer is switched off before the controller is added, a state the fixture cannot give, so
  // this test builds its own objects and resets the engine itself.
  layer->SetActive(false);
  auto* image = layer->AddComponent<Image>();
  image->color = Color(0.0f, 0.0f, 0.0f, 0.0f);
  auto* fade = layer->AddComponent<FadeController>();
  fade->StartFadeOut();
  EXPECT_TRUE(layer->activeSelf());
  for (int i = 0; i < 20; ++i) Engine::Step();
  EXPECT_NEAR(image->color.a, 1.0f, 1e-4f);
  EXPECT_FALSE(fade->isFadeOut);
  Engine::Reset();
}

TEST(FadeControllerWithoutPicture, LogsAndStaysHarmless) {
  Engine::Reset();
  // The capture has to exist before the component is added, because the message is logged at
  // creation.
  LogCapture log;
  auto* fade = GameObject::Create("NoPicture")->AddComponent<FadeController>();
  EXPECT_TRUE(log.Contains("has no picture"));
  fade->StartFadeOutIn();
  // 50 frames are more than the 40 of a full fade out and in, so each phase would be stepped
  // through without an image.
  for (int i = 0; i < 50; ++i) Engine::Step();
  fade->StartFadeOutImmediately();
  Engine::Reset();
}

}  // namespace
}  // namespace velmora
