// Named clips: playing by name, sampled values, the end state, and clips for missing objects.

#include "interface_fixture.h"
#include "platform/animation.h"
#include "platform/log.h"

namespace velmora::testing {
namespace {

// A curtain that closes (alpha 0 -> 1 over 0.5 s, shown from the start) and opens (1 -> 0, hidden at the end).
class AnimationTest : public InterfaceTest {
 protected:
  void SetUp() override {
    InterfaceTest::SetUp();
    GameObject* curtain = GameObject::Create("Curtain", CanvasRoot("Canvas", 9));
    panel = ImageBox("Panel", curtain, {}, {7.5f, 13.34f});
    image = panel->GetComponent<Image>();
    animation = curtain->AddComponent<Animation>();
    AnimationClip closure{"CurtainClosure", false,
                          {{"Panel", AnimatedProperty::Active, {{0.0f, 1.0f}}},
                           {"Panel", AnimatedProperty::ColorA, {{0.0f, 0.0f}, {0.5f, 1.0f}}},
                           {"Panel", AnimatedProperty::PositionY, {{0.0f, 2.0f}, {0.5f, 0.0f}}}}};
    // Both curves end at 0.5 s, so the panel becomes fully transparent and inactive at the same
    // moment.
    AnimationClip open{"CurtainOpen", false,
                       {{"Panel", AnimatedProperty::ColorA, {{0.0f, 1.0f}, {0.5f, 0.0f}}},
                        {"Panel", AnimatedProperty::Active, {{0.0f, 1.0f}, {0.5f, 0.0f}}}}};
    animation->AddClip(closure);
    animation->AddClip(open);
  }
  float Alpha() const { return image->color.a; }
  GameObject* panel = nullptr;
  Image* image = nullptr;
  Animation* animation = nullptr;
};

TEST_F(AnimationTest, PlaysAClipByNameToItsEnd) {
  // The panel starts hidden so that Play itself has to switch it on; no frame is stepped before
  // the next two checks.
  panel->SetActive(false);
  ASSERT_TRUE(animation->Play("CurtainClosure"));
  EXPECT_TRUE(panel->activeSelf()) << "the first key applies at once";
  EXPECT_FLOAT_EQ(Alpha(), 0.0f);
  // 0.25 s is half of the 0.5 s clip: alpha from 0 to 1 stands at 0.5 and y from 2 to 0 at 1.0.
  runner.StepSeconds(0.25f);
  EXPECT_NEAR(Alpha(), 0.5f, 0.02f);
  EXPECT_NEAR(panel->transform().localPosition.y, 1.0f, 0.05f);
  EXPECT_TRUE(animation->IsPlaying("CurtainClosure"));
  // 0.75 s in all is past the last keys, so the values are compared exactly: the end keys
  // themselves must have been applied.
  runner.StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(Alpha(), 1.0f);
  EXPECT_FLOAT_EQ(panel->transform().localPosition.y, 0.0f);
  EXPECT_FALSE(animation->isPlaying());
}

TEST_F(AnimationTest, AnotherClipTakesOverAndLeavesItsLastValues) {
  animation->Play("CurtainClosure");
  // After 0.1 s the closing clip has brought alpha to about 0.2. Reading 1.0 right after the
  // second Play therefore shows that the opening clip's first key was applied at once.
  runner.StepSeconds(0.1f);
  animation->Play("CurtainOpen");
  EXPECT_FLOAT_EQ(Alpha(), 1.0f);
  runner.StepSeconds(0.6f);
  EXPECT_FLOAT_EQ(Alpha(), 0.0f);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FALSE(animation->IsPlaying("CurtainClosure"));
}

TEST_F(AnimationTest, UnknownClipsAndMissingObjectsAreHarmless) {
  LogCapture log;
  EXPECT_FALSE(animation->Play("CurtainWobble"));
  EXPECT_TRUE(log.Contains("CurtainWobble"));
  EXPECT_FALSE(animation->isPlaying());

  animation->AddClip({"Stray", false, {{"NoSuchChild", AnimatedProperty::ScaleX, {{0.0f, 3.0f}}}}});
  EXPECT_TRUE(animation->Play("Stray"));
  runner.StepFrames(2);
  EXPECT_FALSE(animation->isPlaying());
}

TEST_F(AnimationTest, CurvesHoldOutsideTheirKeysAndSortThem) {
  // Before 0.2 s the first value holds and after 0.6 s the last one. 0.4 s lies half way between
  // the keys, so 1 + 0.5 * (3 - 1) = 2.
  const AnimationCurve curve{"", AnimatedProperty::PositionX, {{0.2f, 1.0f}, {0.6f, 3.0f}}};
  struct Case {
    float time;
    float value;
  };
  for (const Case& c : {Case{0.0f, 1.0f}, Case{0.4f, 2.0f}, Case{1.0f, 3.0f}})
    EXPECT_FLOAT_EQ(curve.Evaluate(c.time), c.value) << c.time;
  // The key for 0 s is listed second. Taken in the order given, the curve would start from 4.0, so
  // a scale of 2.0 shows that the keys were put in time order.
  animation->AddClip({"Unsorted", false, {{"Panel", AnimatedProperty::ScaleX, {{1.0f, 4.0f}, {0.0f, 2.0f}}}}});
  animation->Play("Unsorted");
  EXPECT_FLOAT_EQ(panel->transform().localScale.x, 2.0f);
}

}  // namespace
}  // namespace velmora::testing
