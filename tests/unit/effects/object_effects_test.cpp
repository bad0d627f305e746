/*
 * Checks the turning, sliding, fading, switching and shaking effects by starting them on event
 * objects and reading transforms, colours and child order as the clock advances. Most of these
 * effects use tweenMoving to ignore calls while they are busy, but a slide can be replaced at any
 * time. ObjectFader and ObjectSwitcher also move their event object to the end of the area's
 * children while they run and put it back afterwards. The last tests cover objects destroyed
 * during an effect and components created from a template by type name.
 */
#include <string>
#include <vector>

#include "effects/effect_components.h"
#include "effects/event_fader.h"
#include "effects/event_rotater.h"
#include "effects/event_slider.h"
#include "effects/object_fader.h"
#include "effects/object_shaker.h"
#include "effects/object_switcher.h"
#include "effects_fixture.h"
#include "platform/component_registry.h"
#include "platform/log.h"
#include "platform/template_loader.h"

namespace velmora {
namespace {

using testing::EffectsTest;
using testing::PictureKind;

// Child order is also drawing order, with the last child on top, so comparing names shows which
// event object is in front.
std::vector<std::string> ChildNames(const GameObject* parent) {
  std::vector<std::string> names;
  for (int i = 0; i < parent->childCount(); ++i) names.push_back(parent->GetChild(i)->name());
  return names;
}

TEST_F(EffectsTest, RotaterWithRecoveryTurnsBackAndBecomesFree) {
  GameObject* object = MakeEventObject(1);
  auto* rotater = object->AddComponent<EventRotater>();
  // The arguments after the angle are the length of the turn and the start of the turn back. The
  // latter counts from the call and not from the end of the first turn: 30 degrees are reached at
  // 0.5 s, held until 1.0 s and half undone at 1.25 s.
  rotater->Rotate(true, 30.0f, 0.5f, 1.0f);
  Seconds(0.5f);
  EXPECT_NEAR(object->transform().localRotationZ, 30.0f, 1e-3f);
  rotater->Rotate(true, -90.0f, 0.1f, 0.0f);  // busy: ignored
  Seconds(0.5f);
  EXPECT_NEAR(object->transform().localRotationZ, 30.0f, 1e-3f);
  EXPECT_TRUE(rotater->tweenMoving);
  Seconds(0.25f);  // the turn back started at 1.0 s
  EXPECT_NEAR(object->transform().localRotationZ, 15.0f, 1.0f);
  Seconds(0.3f);
  EXPECT_NEAR(object->transform().localRotationZ, 0.0f, 1e-3f);
  EXPECT_FALSE(rotater->tweenMoving);

  rotater->Rotate(false, 45.0f, 0.2f, 0.0f);
  Seconds(0.3f);
  EXPECT_NEAR(object->transform().localRotationZ, 45.0f, 1e-3f);
  EXPECT_TRUE(rotater->tweenMoving);  // no recovery: stays busy
  // Without recovery nothing clears the busy flag, so this call is dropped and the angle stays at
  // 45.
  rotater->Rotate(true, 0.0f, 0.2f, 0.0f);
  Seconds(0.5f);
  EXPECT_NEAR(object->transform().localRotationZ, 45.0f, 1e-3f);
}

TEST_F(EffectsTest, SliderMovesToAWorldCoordinateInSixTenthsAndCanBeRedirected) {
  GameObject* door = MakeEventObject(11);
  area->transform().localPosition = {-1.0f, 0.0f, 0.0f};
  // "Object" hangs under Event11, which hangs under the area, so the offsets add up to -1 - 4 =
  // -5.
  door->transform().localPosition = {-4.0f, 0.0f, 0.0f};  // world x -5
  auto* slider = door->AddComponent<EventSlider>();
  slider->Slide("x", 1.0f);
  Seconds(0.3f);
  // The way from -5 to 1 is 6 units, and half of it leads to -2.
  EXPECT_NEAR(door->transform().position().x, -2.0f, 0.11f);  // linear: half way
  slider->Slide("x", -4.2f);  // no busy check: the newer slide takes over
  Seconds(0.6f);
  EXPECT_NEAR(door->transform().position().x, -4.2f, 1e-4f);
  // The target is a world coordinate: with the area at -1, world -4.2 is local -3.2. An older
  // slide still running would pull the door towards 1.
  EXPECT_NEAR(door->transform().localPosition.x, -3.2f, 1e-4f);
}

TEST_F(EffectsTest, ObjectFaderDrawsItsEventObjectOnTopAndRestoresTheOrder) {
  GameObject* first = MakeEventObject(1);
  MakeEventObject(2);
  MakeEventObject(3);
  auto* fader = first->AddComponent<ObjectFader>();
  fader->FadeOut();
  EXPECT_EQ(ChildNames(area), (std::vector<std::string>{"Event2", "Event3", "Event1"}));
  EXPECT_EQ(fader->saveSiblingIndex, 0);
  Seconds(0.5f);
  EXPECT_NEAR(Alpha(first), 0.5f, 0.02f);
  // Event1 is now at index 2. Saving that over the 0 would leave it last once the fade ends.
  fader->FadeOut();  // busy: the order is not saved again
  EXPECT_EQ(fader->saveSiblingIndex, 0);
  Seconds(0.55f);
  EXPECT_EQ(ChildNames(area), (std::vector<std::string>{"Event1", "Event2", "Event3"}));
  EXPECT_FALSE(first->activeSelf());
  EXPECT_FALSE(first->parent()->FindChild("TouchPoint")->activeSelf());
  EXPECT_FALSE(fader->tweenMoving);
}

TEST_F(EffectsTest, ObjectFaderScalesAfterAShortDelay) {
  GameObject* object = MakeEventObject(1);
  object->AddComponent<ObjectFader>()->FadeOut(true, 0.5f);
  // The scale has not moved yet at 0.1 s. At 0.6 s it is half way from 1 to 0.5, which is 0.75.
  Seconds(0.1f);
  EXPECT_EQ(object->transform().localScale, Vector2(1.0f, 1.0f));
  Seconds(0.5f);
  EXPECT_NEAR(object->transform().localScale.x, 0.75f, 0.02f);
}

TEST_F(EffectsTest, ObjectSwitcherFadesWithoutHidingAndReportsItsState) {
  GameObject* lamp = MakeEventObject(1, PictureKind::Image);
  MakeEventObject(2);
  auto* switcher = lamp->AddComponent<ObjectSwitcher>();
  // White with alpha 0 is the "off" state, so only alpha has to change for the switch to count as
  // on.
  SetPictureColor(*lamp, Color::White().WithAlpha(0.0f));
  EXPECT_FALSE(switcher->GetSwitchStatus());

  switcher->FadeIn(0.5f);
  EXPECT_EQ(ChildNames(area), (std::vector<std::string>{"Event2", "Event1"}));
  switcher->FadeOut(0.1f);  // busy: ignored
  Seconds(0.25f);
  EXPECT_NEAR(Alpha(lamp), 0.5f, 0.04f);
  // A half-finished fade still counts as off, because the status is read from the picture's
  // current colour.
  EXPECT_FALSE(switcher->GetSwitchStatus());
  Seconds(0.3f);
  EXPECT_TRUE(switcher->GetSwitchStatus());
  EXPECT_FALSE(switcher->tweenMoving);
  EXPECT_EQ(ChildNames(area), (std::vector<std::string>{"Event1", "Event2"}));

  switcher->FadeOut(0.2f);
  Seconds(0.25f);
  EXPECT_FALSE(switcher->GetSwitchStatus());
  EXPECT_EQ(Alpha(lamp), 0.0f);
  // Unlike ObjectFader, the switcher leaves the object and its touch point active at alpha 0, so
  // the object can be switched on again.
  EXPECT_TRUE(lamp->activeSelf());
  EXPECT_TRUE(lamp->parent()->FindChild("TouchPoint")->activeSelf());
}

TEST_F(EffectsTest, SwitchStatusNeedsOpaqueWhite) {
  struct Case {
    PictureKind kind;
    Color color;
    bool on;
  };
  // Slightly yellow or 0.99 opaque already counts as off, and an object without a picture has no
  // colour to compare, so it is off too.
  const Case cases[] = {
      {PictureKind::Sprite, Color::White(), true},
      {PictureKind::Sprite, Color(1.0f, 1.0f, 0.9f, 1.0f), false},
      {PictureKind::Image, Color(1.0f, 1.0f, 1.0f, 0.99f), false},
      {PictureKind::None, Color::White(), false},
  };
  int n = 0;
  for (const Case& c : cases) {
    GameObject* object = MakeEventObject(++n, c.kind);
    SetPictureColor(*object, c.color);
    EXPECT_EQ(object->AddComponent<ObjectSwitcher>()->GetSwitchStatus(), c.on) << n;
  }
}

TEST_F(EffectsTest, ShakerShakesWithinItsAmplitudeAndComesBack) {
  struct Case {
    const char* name;
    // A pointer to the member function lets both kinds of shake run through the same checks.
    void (ObjectShaker::*shake)(GameObject*);
    Vector2 strength;
  };
  const Case cases[] = {{"normal", &ObjectShaker::ShakeNormal, ObjectShaker::kNormalStrength},
                        {"light", &ObjectShaker::ShakeLight, ObjectShaker::kLightStrength}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* picture = GameObject::Create("Image");
    picture->transform().localPosition = {2.0f, 1.0f, 0.0f};
    // The shaker sits on an object of its own and moves the one it is given, so the two need not
    // be related.
    auto* shaker = GameObject::Create("Shaker")->AddComponent<ObjectShaker>();
    (shaker->*c.shake)(picture);
    float maxX = 0.0f, maxY = 0.0f;
    // Seventeen frames are about 0.28 s. The largest distance from the start is kept over all of
    // them, since a single frame might catch the picture near its resting place.
    for (int frame = 0; frame < 17; ++frame) {
      Engine::Step();
      maxX = std::max(maxX, std::fabs(picture->transform().localPosition.x - 2.0f));
      maxY = std::max(maxY, std::fabs(picture->transform().localPosition.y - 1.0f));
    }
    EXPECT_GT(maxX, 0.0f);
    EXPECT_LE(maxX, c.strength.x + 1e-4f);
    EXPECT_LE(maxY, c.strength.y + 1e-4f);
    Seconds(0.1f);
    // Compared exactly: the shake must put back the saved position, or repeated shakes would let
    // the picture drift.
    EXPECT_EQ(picture->transform().localPosition, Vector3(2.0f, 1.0f, 0.0f));
  }
  LogCapture log;
  GameObject::Create("Shaker")->AddComponent<ObjectShaker>()->ShakeNormal(nullptr);
  EXPECT_TRUE(log.Contains("no object to shake"));
}

TEST_F(EffectsTest, EffectsOnDestroyedObjectsDoNothing) {
  GameObject* faded = MakeEventObject(1);
  GameObject* switched = MakeEventObject(2);
  GameObject* turned = MakeEventObject(3);
  faded->AddComponent<ObjectFader>()->FadeOut(true, 2.0f, true, "z", 90.0f, true, "x", 3.0f);
  switched->AddComponent<ObjectSwitcher>()->FadeOut(1.0f);
  turned->AddComponent<EventRotater>()->Rotate(true, 90.0f, 0.5f, 0.5f);
  Seconds(0.2f);
  // Only the pictures are destroyed, 0.2 s into their effects. Their event objects and touch
  // points remain, so the loop below can see whether a late step still hid something.
  for (GameObject* o : {faded, switched, turned}) GameObject::Destroy(o);
  Seconds(1.5f);
  for (const char* name : {"Event1", "Event2", "Event3"})
    EXPECT_TRUE(area->FindChild(name)->FindChild("TouchPoint")->activeSelf()) << name;
}

TEST_F(EffectsTest, TemplatesPlaceTheEffectComponentsByName) {
  // Must come before Instantiate, which looks the type names up in the registry.
  RegisterEffectComponents();
  // In this notation a braced list of key and value pairs becomes a JSON object and a list of such
  // objects an array, hence the doubled braces after "children" and "components".
  const nlohmann::json templ = {
      {"name", "Event1"},
      {"children",
       {{{"name", "Object"},
         {"components",
          {{{"type", "SpriteRenderer"}}, {{"type", "EventFader"}}, {{"type", "ObjectFader"}},
           {{"type", "ObjectSwitcher"}}, {{"type", "EventRotater"}}, {{"type", "EventSlider"}},
           {{"type", "ObjectShaker"}}}}},
        {{"name", "TouchPoint"}}}}};
  GameObject* root = Instantiate(templ, nullptr, "event_fixture");
  ASSERT_NE(root, nullptr);
  GameObject* object = root->FindChild("Object");
  ASSERT_NE(object, nullptr);
  EXPECT_NE(object->GetComponent<EventFader>(), nullptr);
  EXPECT_NE(object->GetComponent<ObjectFader>(), nullptr);
  EXPECT_NE(object->GetComponent<ObjectSwitcher>(), nullptr);
  EXPECT_NE(object->GetComponent<EventRotater>(), nullptr);
  EXPECT_NE(object->GetComponent<EventSlider>(), nullptr);
  EXPECT_NE(object->GetComponent<ObjectShaker>(), nullptr);
  // Running a fade shows that a component made from the template also finds its sibling
  // "TouchPoint", just like one added in code.
  object->GetComponent<EventFader>()->FadeOut();
  Seconds(2.6f);
  EXPECT_FALSE(root->FindChild("TouchPoint")->activeSelf());
}

}  // namespace
}  // namespace velmora
