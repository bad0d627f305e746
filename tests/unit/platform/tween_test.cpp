/*
 * Runs tweens frame by frame on the headless runner and checks values, timing, completion and
 * cancellation. A frame lasts 1/60 s, so durations translate directly into frame counts: 0.5 s is
 * 30 frames. Value tweens belong to a component and transform tweens to an object, and either kind
 * ends without completing when that is destroyed. The easing curves are checked on their own,
 * without a runner.
 */
#include "platform/tween.h"

#include <gtest/gtest.h>

#include "backends/headless/headless_runner.h"
#include "platform/component.h"
#include "platform/game_object.h"

namespace velmora {
namespace {

class Host : public Component {};

class TweenTest : public ::testing::Test {
 protected:
  HeadlessRunner runner;
  // Declared after the runner because members are initialized in that order, and the runner must
  // exist before objects are created.
  GameObject* object = GameObject::Create("Object");
  Host* host = object->AddComponent<Host>();
};

TEST_F(TweenTest, ValueRunsLinearlyAndCompletesOnceAtTheEndValue) {
  std::vector<float> values;
  int completions = 0;
  // The callbacks capture locals by reference, so the tween has to end before the test returns; it
  // does so at frame 60.
  Tween::Value(*host, 1.0f, 0.0f, 1.0f, [&](float v) { values.push_back(v); }, [&] { ++completions; });
  runner.StepFrames(30);
  ASSERT_EQ(values.size(), 30u);
  // The first step already counts one frame of progress: the start value itself is never reported.
  EXPECT_NEAR(values[0], 1.0f - 1.0f / 60.0f, 1e-4f);
  EXPECT_NEAR(values[29], 0.5f, 1e-4f);
  EXPECT_EQ(completions, 0);
  runner.StepFrames(40);
  // 70 frames have run but only 60 values arrived, so nothing is reported after the end.
  EXPECT_EQ(values.size(), 60u);
  EXPECT_FLOAT_EQ(values.back(), 0.0f);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(Tween::activeCount(), 0);
}

TEST_F(TweenTest, DelayPostponesTheStartAndTheStartValueIsTakenThen) {
  object->transform().localPosition = {0.0f, 0.0f, 0.0f};
  Tween::MoveX(object->ref(), 2.0f, 0.5f).SetDelay(0.5f);
  runner.StepFrames(15);
  object->transform().localPosition.x = 1.0f;  // moved meanwhile: the tween starts from here
  // The first 15 frames use up the rest of the delay, the next 15 are half of the 30-frame tween.
  // The tolerance of 0.04 allows for one frame, which moves x by 1/30.
  runner.StepFrames(15 + 15);
  EXPECT_NEAR(object->transform().position().x, 1.5f, 0.04f);  // about half way from 1 to 2
  runner.StepFrames(20);
  EXPECT_FLOAT_EQ(object->transform().position().x, 2.0f);
}

TEST_F(TweenTest, TransformTweensReachTheirTargets) {
  GameObject* parent = GameObject::Create("Parent");
  parent->transform().localPosition = {10.0f, 0.0f, 0.0f};
  // With false the local position is kept, so the object moves along with its parent to world x
  // 10, as checked below.
  object->SetParent(parent, false);
  Tween::MoveY(object->ref(), 3.0f, 0.25f);           // world axis
  Tween::RotateZ(object->ref(), 90.0f, 0.25f);        // the parent's space
  Tween::ScaleTo(object->ref(), {2.0f, 0.5f}, 0.25f).SetEase(Ease::OutQuad);
  // 0.25 s is 15 frames; the other five are slack.
  runner.StepFrames(20);
  EXPECT_NEAR(object->transform().position().y, 3.0f, 1e-5f);
  EXPECT_NEAR(object->transform().position().x, 10.0f, 1e-5f);
  EXPECT_FLOAT_EQ(object->transform().localRotationZ, 90.0f);
  EXPECT_EQ(object->transform().localScale, (Vector2{2.0f, 0.5f}));
}

TEST_F(TweenTest, ShakeStaysWithinItsAmplitudeAndReturnsHome) {
  object->transform().localPosition = {1.0f, 1.0f, 0.0f};
  Tween::Shake(object->ref(), Vector2{0.3f, 0.1f}, 0.3f);
  bool moved = false;
  // The shake lasts 18 frames, so these 17 all fall inside it, and the two steps after the loop
  // pass its end.
  for (int i = 0; i < 17; ++i) {
    runner.StepFrames(1);
    const Vector3 p = object->transform().localPosition;
    EXPECT_LE(std::fabs(p.x - 1.0f), 0.3f + 1e-5f);
    EXPECT_LE(std::fabs(p.y - 1.0f), 0.1f + 1e-5f);
    // Without this the bounds above would also hold for an object that never moves.
    moved = moved || p.x != 1.0f;
  }
  EXPECT_TRUE(moved);
  runner.StepFrames(2);
  EXPECT_EQ(object->transform().localPosition, (Vector3{1.0f, 1.0f, 0.0f}));
}

TEST_F(TweenTest, DestroyedTargetOrOwnerStopsSilently) {
  GameObject* other = GameObject::Create("Other");
  Host* otherHost = other->AddComponent<Host>();
  int steps = 0;
  int completions = 0;
  Tween::MoveX(other->ref(), 5.0f, 0.5f).OnComplete([&] { ++completions; });
  Tween::Value(*otherHost, 0.0f, 1.0f, 0.5f, [&](float) { ++steps; }, [&] { ++completions; });
  runner.StepFrames(5);
  GameObject::Destroy(other);
  runner.StepFrames(60);
  // Five frames before the Destroy and one more make 6.
  EXPECT_EQ(steps, 6);  // the frame of the Destroy still steps; removal comes at its end
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(Tween::activeCount(), 0);
}

TEST_F(TweenTest, KillStopsWithOrWithoutCompleting) {
  int completions = 0;
  float last = -1.0f;
  TweenHandle plain = Tween::Value(*host, 0.0f, 1.0f, 1.0f, [&](float v) { last = v; }, [&] { ++completions; });
  TweenHandle finished = Tween::Value(*host, 0.0f, 10.0f, 1.0f, [&](float v) { last = v; }, [&] { ++completions; });
  runner.StepFrames(3);
  // Without an argument the tween stops where it is and the completion callback is not called.
  plain.Kill();
  EXPECT_FALSE(plain.isActive());
  EXPECT_EQ(completions, 0);
  // With true the end value is delivered first and then the completion, although only 3 of 60
  // frames have run.
  finished.Kill(true);
  EXPECT_FLOAT_EQ(last, 10.0f);
  EXPECT_EQ(completions, 1);
  finished.Kill(true);  // no second completion
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, ZeroDurationJumpsToTheEndOnTheNextStep) {
  Tween::MoveX(object->ref(), 4.0f, 0.0f);
  Tween::MoveY(object->ref(), 4.0f, -1.0f);  // a bad duration counts as none
  runner.StepFrames(1);
  EXPECT_FLOAT_EQ(object->transform().position().x, 4.0f);
  EXPECT_FLOAT_EQ(object->transform().position().y, 4.0f);
}

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOne) {
  // Only the two ends are compared for every curve, because the Back curves leave the range from 0
  // to 1 in between.
  for (Ease ease : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic, Ease::OutCubic,
                    Ease::InOutCubic, Ease::InSine, Ease::OutSine, Ease::InOutSine, Ease::InBack, Ease::OutBack,
                    Ease::OutBounce}) {
    EXPECT_NEAR(EaseValue(ease, 0.0f), 0.0f, 1e-5f) << static_cast<int>(ease);
    EXPECT_NEAR(EaseValue(ease, 1.0f), 1.0f, 1e-5f) << static_cast<int>(ease);
  }
  EXPECT_FLOAT_EQ(EaseValue(Ease::Linear, 0.25f), 0.25f);
  // 1 - (1 - 0.5)² = 0.75.
  EXPECT_FLOAT_EQ(EaseValue(Ease::OutQuad, 0.5f), 0.75f);
}

}  // namespace
}  // namespace velmora
