/*
 * Runs the timed changes in Tools frame by frame and compares the values they leave with
 * hand-worked ones. A routine takes its first step inside StartRoutine, so after Frames(n) it has
 * taken n + 1 steps, and the frame counts in the tests rest on that. The expected values put a
 * frame at 1/60 of a second. The routines run on a separate host object, so hiding or destroying a
 * target does not touch the runner itself. The last test calls Tools::TrueSize directly and needs
 * no frames.
 */
#include "visual/tools.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/image.h"
#include "platform/log.h"
#include "platform/sprite_renderer.h"

namespace velmora {
namespace {

class ToolsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    host = GameObject::Create("Host");
    runner = &RoutineRunner::On(*host);
    Engine::Step();  // routines start inside a frame, whose time step their first step takes
  }
  void TearDown() override { Engine::Reset(); }
  // Adds n steps to the one a routine took when it was started.
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Step();
  }

  GameObject* host = nullptr;
  RoutineRunner* runner = nullptr;
};

TEST_F(ToolsTest, ChangeScaleAndLightRangeAreLinearAndEndOnTheTarget) {
  GameObject* object = GameObject::Create("Object");
  object->transform().localScale = {1.0f, 2.0f};
  auto* light = GameObject::Create("Lamp")->AddComponent<Light>();
  runner->StartRoutine(Tools::ChangeScale(object->ref(), {3.0f, 0.0f}, 0.5f));
  runner->StartRoutine(Tools::ChangeLightRange(Ref<Light>(light), 2.0f, 6.0f, 0.5f));
  // Half a second is 30 steps, so the first one covers 1/30 of the way from 1 to 3, which is 2/30.
  EXPECT_NEAR(object->transform().localScale.x, 1.0f + 2.0f / 30.0f, 1e-4f);  // first step at the start
  // Step 15 of 30 is halfway: x is 2, y is 1 and the range is 4. Sixteen more frames make 31
  // steps, one past the end.
  Frames(14);
  EXPECT_NEAR(object->transform().localScale.x, 2.0f, 1e-3f);
  EXPECT_NEAR(object->transform().localScale.y, 1.0f, 1e-3f);
  EXPECT_NEAR(light->range, 4.0f, 1e-3f);
  Frames(16);
  EXPECT_EQ(object->transform().localScale, Vector2(3.0f, 0.0f));
  EXPECT_EQ(light->range, 6.0f);
  EXPECT_EQ(runner->runningCount(), 0);
}

TEST_F(ToolsTest, ChangeSpriteColorMovesFromTheCurrentColour) {
  auto* sprite = GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
  sprite->color = Color(0.0f, 0.0f, 0.0f, 1.0f);
  runner->StartRoutine(Tools::ChangeSpriteColor(Ref<Component>(sprite), 1.0f, Color(1.0f, 0.5f, 0.0f, 0.0f)));
  // With the starting step this makes 30 of 60, so each channel is halfway, alpha included: it
  // falls from 1 to 0.5.
  Frames(29);
  EXPECT_NEAR(sprite->color.r, 0.5f, 1e-3f);
  EXPECT_NEAR(sprite->color.g, 0.25f, 1e-3f);
  EXPECT_NEAR(sprite->color.a, 0.5f, 1e-3f);
  Frames(40);
  EXPECT_TRUE(Tools::SameColor(sprite->color, Color(1.0f, 0.5f, 0.0f, 0.0f)));
  EXPECT_EQ(runner->runningCount(), 0);
}

TEST_F(ToolsTest, ColorSmoothBlinkSwingsBetweenTheTwoColours) {
  const Color dark(0.2f, 0.2f, 0.2f, 1.0f), bright(0.9f, 0.8f, 0.7f, 1.0f);
  struct Case {
    const char* name;
    Color initial;
    int blinks;
    Color expected;
  };
  // An odd number of swings ends on the other colour and an even number returns to the first. The
  // last row starts from neither colour, and the routine must leave it alone.
  const Case cases[] = {
      {"one blink: start to end", dark, 1, bright},
      {"two blinks: there and back", dark, 2, dark},
      {"from the end colour", bright, 1, dark},
      {"any other colour is left", Color::Red(), 3, Color::Red()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* image = GameObject::Create("Lamp")->AddComponent<Image>();
    image->color = c.initial;
    runner->StartRoutine(Tools::ColorSmoothBlink(Ref<Component>(image), c.blinks, 0.25f, dark, bright));
    Frames(8);  // 9 of the 15 frames of a swing
    if (c.initial == dark) {
      EXPECT_NEAR(image->color.r, 0.2f + 0.7f * 0.6f, 1e-4f);
    }
    // The longest case needs two swings, or 30 steps, so by now every routine must have ended; the
    // next case relies on a running count of zero.
    Frames(60);
    EXPECT_TRUE(Tools::SameColor(image->color, c.expected));
    EXPECT_EQ(runner->runningCount(), 0);
  }
}

TEST_F(ToolsTest, ColorSmoothBlinkEndsWhenThePictureIsHidden) {
  const Color dark(0.2f, 0.2f, 0.2f, 1.0f), bright = Color::White();
  GameObject* lamp = GameObject::Create("Lamp");
  auto* image = lamp->AddComponent<Image>();
  image->color = dark;
  runner->StartRoutine(Tools::ColorSmoothBlink(Ref<Component>(image), 10, 0.1f, dark, bright));
  Frames(6);  // the first swing has just ended
  EXPECT_TRUE(Tools::SameColor(image->color, bright));
  lamp->SetActive(false);
  // Ten swings of 6 frames would need 60 steps and only 27 have passed, so a count of zero means
  // that hiding the lamp ended the routine.
  Frames(20);
  EXPECT_EQ(runner->runningCount(), 0);
  EXPECT_TRUE(Tools::SameColor(image->color, bright));
}

TEST_F(ToolsTest, RoutinesOnDestroyedTargetsEndQuietly) {
  GameObject* object = GameObject::Create("Object");
  auto* sprite = object->AddComponent<SpriteRenderer>();
  runner->StartRoutine(Tools::ChangeScale(object->ref(), {5.0f, 5.0f}, 1.0f));
  runner->StartRoutine(Tools::ChangeSpriteColor(Ref<Component>(sprite), 1.0f, Color::Clear()));
  runner->StartRoutine(Tools::ColorSmoothBlink(Ref<Component>(sprite), 5, 1.0f, Color::White(), Color::Clear()));
  // The shortest routine lasts 60 steps, and fewer than ten pass in the whole test. None can
  // finish on its own, so the zero count comes from the lost target.
  Frames(5);
  GameObject::Destroy(object);
  Engine::FlushDestroys();
  Frames(2);
  EXPECT_EQ(runner->runningCount(), 0);
}

TEST_F(ToolsTest, ZeroDurationReachesTheTargetAtOnce) {
  GameObject* object = GameObject::Create("Object");
  auto* image = object->AddComponent<Image>();
  runner->StartRoutine(Tools::ChangeScale(object->ref(), {2.0f, 2.0f}, 0.0f));
  runner->StartRoutine(Tools::ChangeSpriteColor(Ref<Component>(image), 0.0f, Color::Black()));
  Frames(2);
  // The comparison is exact, so a NaN from dividing by the zero duration would fail here.
  EXPECT_EQ(object->transform().localScale, Vector2(2.0f, 2.0f));
  EXPECT_EQ(image->color, Color::Black());
}

TEST_F(ToolsTest, TrueSizeIsTheSpriteSizeTimesTheLocalScale) {
  GameObject* object = GameObject::Create("Object");
  auto sprite = std::make_shared<Sprite>();
  sprite->width = 267;
  sprite->height = 100;
  sprite->pixelsPerUnit = 100.0f;
  object->AddComponent<SpriteRenderer>()->sprite = sprite;
  object->transform().localScale = {2.0f, 0.5f};
  const Vector2 size = Tools::TrueSize(object);
  // 267 pixels at 100 per unit are 2.67 units, times 2 gives 5.34; the height is 1 unit times 0.5.
  EXPECT_NEAR(size.x, 5.34f, 1e-4f);
  EXPECT_NEAR(size.y, 0.5f, 1e-4f);

  // Opened only now, so the message checked below comes from the two calls without a sprite.
  LogCapture log;
  EXPECT_EQ(Tools::TrueSize(GameObject::Create("Bare")), Vector2::Zero());
  EXPECT_EQ(Tools::TrueSize(nullptr), Vector2::Zero());
  EXPECT_TRUE(log.Contains("no sprite"));
}

}  // namespace
}  // namespace velmora
