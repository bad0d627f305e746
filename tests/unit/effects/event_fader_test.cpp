/*
 * Runs EventFader on simulated time and checks the picture's colour, the active flags and the busy
 * flag at chosen moments. A test builds an event object, starts a fade and advances the clock with
 * Seconds, since nothing changes until frames are stepped. The flag tweenMoving decides whether a
 * call is accepted: while it is set, a further fade is ignored. A finished fade-out hides the
 * object together with its sibling "TouchPoint" and clears the flag, whereas a fade-in leaves it
 * set.
 */
#include "effects/event_fader.h"

#include "effects_fixture.h"
#include "platform/log.h"

namespace velmora {
namespace {

using testing::EffectsTest;
using testing::PictureKind;

// One frame of a 2.5 s fade changes alpha by 1 / 150, about 0.0067. The extra 1e-4 covers float
// rounding, so the half-way checks accept being one frame off.
constexpr float kFrameAlpha = 1.0f / 60.0f / EventFader::kFadeTime + 1e-4f;  // alpha change in one frame

// The parameter is the kind of picture, so the same fade is run on an Image and on a
// SpriteRenderer.
class EventFaderTest : public EffectsTest, public ::testing::WithParamInterface<PictureKind> {};

TEST_P(EventFaderTest, FadeOutRunsTwoAndAHalfSecondsThenHidesObjectAndTouchPoint) {
  GameObject* object = MakeEventObject(1, GetParam());
  GameObject* touchPoint = object->parent()->FindChild("TouchPoint");
  auto* fader = object->AddComponent<EventFader>();

  fader->FadeOut();
  EXPECT_TRUE(fader->tweenMoving);
  Seconds(1.25f);
  EXPECT_NEAR(Alpha(object), 0.5f, kFrameAlpha);
  EXPECT_EQ(GetPictureColor(*object)->r, 1.0f);  // white with alpha

  fader->FadeOut();  // still fading: ignored, the fade does not restart
  // The clock reaches 2.45 s, just before the end, and the next 0.1 s pass it. Had the second call
  // restarted the fade, it would last until 3.75 s.
  Seconds(1.2f);
  EXPECT_TRUE(object->activeSelf());
  Seconds(0.1f);
  EXPECT_FALSE(object->activeSelf());
  EXPECT_FALSE(touchPoint->activeSelf());
  EXPECT_FALSE(fader->tweenMoving);
  EXPECT_NEAR(Alpha(object), 0.0f, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Pictures, EventFaderTest, ::testing::Values(PictureKind::Image, PictureKind::Sprite));

TEST_F(EffectsTest, FadeOutOfAContainerFadesTheObjectOfEachChild) {
  // The group has no picture of its own, so the fader looks for "Object" under each child. At the
  // end it hides the group itself and not the separate pictures.
  GameObject* group = GameObject::Create("Door");
  GameObject* left = AddPicture(GameObject::Create("Object", GameObject::Create("Left", group)), PictureKind::Image);
  GameObject* right =
      AddPicture(GameObject::Create("Object", GameObject::Create("Right", group)), PictureKind::Sprite);
  GameObject* deeper = AddPicture(GameObject::Create("Other", GameObject::Create("Frame", group)), PictureKind::Sprite);
  auto* fader = group->AddComponent<EventFader>();

  fader->FadeOut();
  Seconds(1.25f);
  EXPECT_NEAR(Alpha(left), 0.5f, kFrameAlpha);
  EXPECT_NEAR(Alpha(right), 0.5f, kFrameAlpha);
  EXPECT_EQ(Alpha(deeper), 1.0f);  // only grandchildren named "Object"
  Seconds(1.3f);
  EXPECT_FALSE(group->activeSelf());
}

TEST_F(EffectsTest, FadeOutWithoutTouchPointHidesOnlyTheObject) {
  GameObject* object = MakeEventObject(1, PictureKind::Sprite, false);
  GameObject* sibling = GameObject::Create("Shadow", object->parent());
  object->AddComponent<EventFader>()->FadeOut();
  Seconds(2.6f);
  EXPECT_FALSE(object->activeSelf());
  EXPECT_TRUE(sibling->activeSelf());
  EXPECT_TRUE(object->parent()->activeSelf());
}

TEST_F(EffectsTest, FadeInReachesOpaqueAndLeavesTheFaderBusy) {
  GameObject* object = MakeEventObject(1);
  auto* fader = object->AddComponent<EventFader>();
  fader->FadeIn();
  // After 0.05 s alpha should be near 0.02, which shows that the fade-in begins from transparent
  // even though the picture was opaque.
  Seconds(0.05f);
  EXPECT_LT(Alpha(object), 0.05f);
  Seconds(2.5f);
  EXPECT_EQ(Alpha(object), 1.0f);
  EXPECT_TRUE(fader->tweenMoving);

  fader->FadeOut();  // ignored for the life of the object
  Seconds(3.0f);
  EXPECT_TRUE(object->activeSelf());
  EXPECT_EQ(Alpha(object), 1.0f);
}

TEST_F(EffectsTest, FadeOutWithBlackDarkensThenFadesAndHides) {
  GameObject* object = MakeEventObject(1, PictureKind::Image);
  auto* fader = object->AddComponent<EventFader>();
  fader->FadeOutWithBlack();

  // Darkening takes 2 s, so after 1 s the brightness is 1 - 0.8 / 2 = 0.6. The fade-out follows
  // and takes only 1 s here: alpha is 0.5 at 2.5 s and the object is hidden soon after 3 s.
  Seconds(1.0f);  // darkening half way: 1.0 -> 0.2
  Color c = *GetPictureColor(*object);
  EXPECT_NEAR(c.r, 0.6f, 0.01f);
  EXPECT_EQ(c.r, c.g);
  EXPECT_EQ(c.a, 1.0f);

  Seconds(1.5f);  // 2.5 s: darkening done, fade-out half way
  c = *GetPictureColor(*object);
  EXPECT_NEAR(c.r, 0.2f, 1e-5f);
  EXPECT_NEAR(c.a, 0.5f, 0.01f);
  EXPECT_TRUE(object->activeSelf());

  Seconds(1.05f);
  EXPECT_FALSE(object->activeSelf());
  EXPECT_FALSE(object->parent()->FindChild("TouchPoint")->activeSelf());
  EXPECT_FALSE(fader->tweenMoving);
}

TEST_F(EffectsTest, FadeOutCanScaleTurnAndMoveMeanwhile) {
  GameObject* object = MakeEventObject(1);
  // The parent stands at x = 1, so the object's world x is 1 while its local x is 0. The move
  // along y must leave that untouched.
  object->parent()->transform().localPosition = {1.0f, 0.0f, 0.0f};
  auto* fader = object->AddComponent<EventFader>();
  fader->FadeOut(true, 2.0f, true, "z", 90.0f, true, "y", 3.0f);
  // At 1.6 s scale, turn and move have all reached their targets while the 2.5 s fade is still
  // going.
  Seconds(1.6f);
  EXPECT_EQ(object->transform().localScale, Vector2(2.0f, 2.0f));
  EXPECT_NEAR(object->transform().localRotationZ, 90.0f, 1e-3f);
  EXPECT_NEAR(object->transform().position().y, 3.0f, 1e-4f);  // a world coordinate
  EXPECT_NEAR(object->transform().position().x, 1.0f, 1e-4f);
  EXPECT_TRUE(object->activeSelf());
}

TEST_F(EffectsTest, UnsupportedAxisIsLoggedAndTheFadeStillRuns) {
  GameObject* object = MakeEventObject(1);
  LogCapture log;
  // Turning about "x" and moving along "w" are each logged and skipped, without cancelling the
  // fade.
  object->AddComponent<EventFader>()->FadeOut(false, 1.0f, true, "x", 45.0f, true, "w", 2.0f);
  Seconds(2.6f);
  EXPECT_TRUE(log.Contains("only about z"));
  EXPECT_TRUE(log.Contains("unknown axis 'w'"));
  EXPECT_EQ(object->transform().localRotationZ, 0.0f);
  EXPECT_FALSE(object->activeSelf());
}

TEST_F(EffectsTest, FadeOnADestroyedObjectDoesNothing) {
  GameObject* object = MakeEventObject(1);
  GameObject* touchPoint = object->parent()->FindChild("TouchPoint");
  object->AddComponent<EventFader>()->FadeOutWithBlack();
  Seconds(0.5f);
  GameObject::Destroy(object);
  // The wait outlasts both the darkening and the fade-out. The touch point stays active because
  // the step that would hide it belongs to the destroyed object.
  Seconds(4.0f);
  EXPECT_TRUE(touchPoint->activeSelf());
  EXPECT_EQ(touchPoint->parent()->childCount(), 1);
}

}  // namespace
}  // namespace velmora
