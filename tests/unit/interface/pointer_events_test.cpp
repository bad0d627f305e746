// Pointer events: which control a press reaches, when a button clicks, and the order an event trigger sees.

#include <string>
#include <vector>

#include "interface_fixture.h"
#include "platform/button.h"
#include "platform/event_trigger.h"
#include "platform/input.h"
#include "platform/scroll_rect.h"

namespace velmora::testing {
namespace {

// Drives scripted presses, moves and releases through the event system and checks which control
// reacts. MakeButton supplies 1 x 1 buttons that count their clicks, and the fixture's DownAt,
// MoveTo, UpAt and TapWorld play the gestures. The tests cover the rule for a click, which element
// lies in front, the order of trigger events, and how scroll views share a press with the buttons
// inside them. The last ones deal with touch, a pointer that disappears, and a handler that
// destroys its own button.
class PointerEventsTest : public InterfaceTest {
 protected:
  // The listener keeps the pointer to the counter, so the counter must outlive any click on the
  // button. The button reaches 0.5 each way from its position.
  Button* MakeButton(const std::string& name, GameObject* parent, Vector2 position, int* clicks) {
    GameObject* object = ImageBox(name, parent, position, {1.0f, 1.0f});
    auto* button = object->AddComponent<Button>();
    button->onClick.AddListener([clicks] { ++*clicks; });
    return button;
  }
};

struct ButtonCase {
  const char* name;
  Vector2 down;
  Vector2 up;
  bool interactable;
  int expectedClicks;
};

// GoogleTest finds this by name and type and prints the case name in its output instead of the raw
// bytes of the struct.
void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.name; }

class ButtonClickTest : public PointerEventsTest, public ::testing::WithParamInterface<ButtonCase> {};

// The count is checked twice: once while the pointer is still down, to prove that the press alone
// does nothing, and again after the release.
TEST_P(ButtonClickTest, FiresOnlyOnReleaseInsideAfterItsOwnPress) {
  const ButtonCase& c = GetParam();
  int clicks = 0;
  Button* button = MakeButton("Button", CanvasRoot("Canvas", 0), {0.0f, 0.0f}, &clicks);
  button->interactable = c.interactable;
  DownAt(c.down);
  EXPECT_EQ(clicks, 0) << "a button must not fire on the press";
  MoveTo(c.up);
  UpAt(c.up);
  EXPECT_EQ(clicks, c.expectedClicks);
}

// The button covers -0.5 to 0.5 on both axes, so (-0.2, 0.3) is a release inside and x = 2 is
// outside. The last argument makes the case name part of the test name, so names must be unique
// and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonClickTest,
    ::testing::Values(ButtonCase{"ReleasedInside", {0.1f, 0.1f}, {-0.2f, 0.3f}, true, 1},
                      ButtonCase{"DraggedOffAndReleasedOutside", {0.0f, 0.0f}, {2.0f, 0.0f}, true, 0},
                      ButtonCase{"PressedOutsideReleasedInside", {2.0f, 0.0f}, {0.0f, 0.0f}, true, 0},
                      ButtonCase{"NotInteractable", {0.0f, 0.0f}, {0.0f, 0.0f}, false, 0}),
    [](const ::testing::TestParamInfo<ButtonCase>& p) { return p.param.name; });

// Left covers x from -1.5 to -0.5 and Right from 0.5 to 1.5. Left got the press but not the
// release, and Right the release but not the press, so neither has a full click.
TEST_F(PointerEventsTest, ReleaseOverAnotherButtonClicksNeither) {
  int left = 0;
  int right = 0;
  GameObject* canvas = CanvasRoot("Canvas", 0);
  MakeButton("Left", canvas, {-1.0f, 0.0f}, &left);
  MakeButton("Right", canvas, {1.0f, 0.0f}, &right);
  DownAt({-1.0f, 0.0f});
  MoveTo({1.0f, 0.0f});
  UpAt({1.0f, 0.0f});
  EXPECT_EQ(left, 0);
  EXPECT_EQ(right, 0);
}

TEST_F(PointerEventsTest, TheFrontMostElementTakesThePress) {
  int back = 0;
  int front = 0;
  int blocked = 0;
  // Same canvas: the later sibling draws over the earlier one.
  GameObject* lower = CanvasRoot("Lower", 0);
  MakeButton("Back", lower, {0.0f, 0.0f}, &back);
  MakeButton("Front", lower, {0.0f, 0.0f}, &front);
  TapWorld({0.0f, 0.0f});
  EXPECT_EQ(front, 1);
  EXPECT_EQ(back, 0);

  // A canvas with a higher sort order is above, even when it was made first; its plain image blocks.
  GameObject* upper = CanvasRoot("Upper", 5);
  // Upper was created second. Moving it to the first place leaves its sort order as the only
  // reason for it to lie on top.
  upper->SetSiblingIndex(0);
  ImageBox("Blocker", upper, {2.0f, 0.0f}, {1.0f, 1.0f});
  // This button shares its place with the blocker and belongs to the lower canvas. Its count stays
  // 0 until the blocker stops taking presses.
  MakeButton("Covered", lower, {2.0f, 0.0f}, &blocked);
  TapWorld({2.0f, 0.0f});
  EXPECT_EQ(blocked, 0);

  // An image that does not take presses lets them through.
  Required<Image>(upper->FindChild("Blocker")).raycastTarget = false;
  TapWorld({2.0f, 0.0f});
  EXPECT_EQ(blocked, 1);
}

TEST_F(PointerEventsTest, InactiveAndHiddenControlsTakeNothing) {
  int clicks = 0;
  Button* button = MakeButton("Button", CanvasRoot("Canvas", 0), {0.0f, 0.0f}, &clicks);
  button->gameObject()->SetActive(false);
  TapWorld({0.0f, 0.0f});
  // The object comes back before the component is disabled, so the second tap tests the disabled
  // button on its own.
  button->gameObject()->SetActive(true);
  button->SetEnabled(false);
  TapWorld({0.0f, 0.0f});
  EXPECT_EQ(clicks, 0);
  button->SetEnabled(true);
  // One click in total shows that the control works again and that the two earlier taps were not
  // kept for later.
  TapWorld({0.0f, 0.0f});
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerEventsTest, EventTriggerSeesAGestureInOrder) {
  GameObject* panel = ImageBox("Panel", CanvasRoot("Canvas", 0), {0.0f, 0.0f}, {4.0f, 4.0f});
  auto* trigger = panel->AddComponent<EventTrigger>();
  std::vector<std::string> seen;
  // Makes one listener per event kind. The name is copied as a pointer, which holds because the
  // callers pass string literals.
  auto record = [&seen](const char* name) {
    return [&seen, name](const PointerEventData&) { seen.emplace_back(name); };
  };
  trigger->AddListener(EventTriggerType::PointerDown, record("down"));
  trigger->AddListener(EventTriggerType::BeginDrag, record("begin"));
  trigger->AddListener(EventTriggerType::Drag, record("drag"));
  trigger->AddListener(EventTriggerType::PointerUp, record("up"));
  trigger->AddListener(EventTriggerType::PointerClick, record("click"));
  trigger->AddListener(EventTriggerType::EndDrag, record("end"));

  DownAt({0.0f, 0.0f});
  MoveTo({0.01f, 0.0f});  // below the drag threshold
  MoveTo({0.5f, 0.0f});
  MoveTo({1.0f, 0.0f});
  UpAt({1.0f, 0.0f});
  // The move to 0.01 leaves no entry. The move to 0.5 gives both "begin" and the first "drag", and
  // the move to 1.0 the second. The release happens over the same 4 x 4 panel, so "click" still
  // comes, between "up" and "end".
  EXPECT_EQ(seen, (std::vector<std::string>{"down", "begin", "drag", "drag", "up", "click", "end"}));
}

TEST_F(PointerEventsTest, EventTriggerPassesOnKindsItHasNoEntryFor) {
  int clicks = 0;
  Button* button = MakeButton("Button", CanvasRoot("Canvas", 0), {0.0f, 0.0f}, &clicks);
  // The label is a child of the button and lies in front of it, so it is asked first about a press
  // in the middle.
  GameObject* label = ImageBox("Label", button->gameObject(), {0.0f, 0.0f}, {0.5f, 0.5f});
  int downs = 0;
  label->AddComponent<EventTrigger>()->AddListener(EventTriggerType::PointerDown,
                                                   [&downs](const PointerEventData&) { ++downs; });
  TapWorld({0.0f, 0.0f});
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(clicks, 0) << "the trigger took the down, so the press is the trigger's";
  Required<EventTrigger>(label).triggers.clear();
  TapWorld({0.0f, 0.0f});
  EXPECT_EQ(clicks, 1) << "with no entries the label passes the press on to the button";
}

TEST_F(PointerEventsTest, DraggingAListFromAButtonScrollsWithoutClicking) {
  GameObject* view = Box("Scroll", CanvasRoot("Canvas", 0), {0.0f, 0.0f}, {3.0f, 1.0f});
  auto* scroll = view->AddComponent<ScrollRect>();
  GameObject* content = Box("Content", view, {0.0f, 0.0f}, {9.0f, 1.0f});
  scroll->content = content;
  scroll->vertical = false;
  // Without inertia the offset after the release is just the distance dragged.
  scroll->inertia = false;
  int clicks = 0;
  MakeButton("Item", content, {0.0f, 0.0f}, &clicks);

  DownAt({0.0f, 0.0f});
  MoveTo({-0.5f, 0.0f});
  MoveTo({-1.0f, 0.0f});
  UpAt({-1.0f, 0.0f});
  // The item follows the pointer and is still under it at the release. It is the drag that cancels
  // the click, not leaving the button.
  EXPECT_EQ(clicks, 0);
  // The offset equals the whole pointer travel, so the distance used up by the drag threshold is
  // not lost.
  EXPECT_NEAR(scroll->contentOffset().x, -1.0f, 1e-4f);

  // A plain tap on the (moved) item still clicks it.
  TapWorld({-1.0f, 0.0f});
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerEventsTest, ContentScrolledOutOfTheViewportCannotBePressed) {
  GameObject* view = Box("Scroll", CanvasRoot("Canvas", 0), {0.0f, 0.0f}, {2.0f, 1.0f});
  auto* scroll = view->AddComponent<ScrollRect>();
  GameObject* content = Box("Content", view, {0.0f, 0.0f}, {8.0f, 1.0f});
  scroll->content = content;
  int clicks = 0;
  // The button covers x from 2 to 3 and the viewport ends at 1. It lies within the 8-unit content,
  // so clipping is all that keeps the first tap away.
  MakeButton("Hidden", content, {2.5f, 0.0f}, &clicks);
  TapWorld({2.5f, 0.0f});
  EXPECT_EQ(clicks, 0);
  scroll->clipContent = false;
  TapWorld({2.5f, 0.0f});
  EXPECT_EQ(clicks, 1);
}

// A plain image does not count as interface here, although it can block a press. The three probes
// are a button, a picture and empty space.
TEST_F(PointerEventsTest, PointerOverInterfaceMeansOverAControl) {
  GameObject* canvas = CanvasRoot("Canvas", 0);
  int clicks = 0;
  MakeButton("Button", canvas, {0.0f, 0.0f}, &clicks);
  ImageBox("Picture", canvas, {2.0f, 0.0f}, {1.0f, 1.0f});
  struct Probe {
    Vector2 world;
    bool over;
  };
  for (const Probe& probe : {Probe{{0.0f, 0.0f}, true}, Probe{{2.0f, 0.0f}, false}, Probe{{-2.0f, 0.0f}, false}}) {
    MoveTo(probe.world);
    EXPECT_EQ(EventSystem::IsPointerOverInterface(), probe.over) << probe.world.x;
  }
}

TEST_F(PointerEventsTest, TouchInputReachesButtonsToo) {
  runner.input().SetTouchMode(true);
  int clicks = 0;
  MakeButton("Button", CanvasRoot("Canvas", 0), {0.0f, 0.0f}, &clicks);
  TapWorld({0.0f, 0.0f});
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerEventsTest, APointerThatVanishesEndsThePressWithoutAClick) {
  int clicks = 0;
  Button* button = MakeButton("Button", CanvasRoot("Canvas", 0), {0.0f, 0.0f}, &clicks);
  for (bool touch : {false, true}) {
    runner.input().SetTouchMode(touch);
    DownAt({0.0f, 0.0f});
    // The checks below mean something only while a press is held, so the test stops here if there
    // is none.
    ASSERT_TRUE(EventSystem::isPointerDown());
    EXPECT_TRUE(button->isPressed());
    Input::SetState(InputState{});  // no touch, no button held, and no release edge either
    // Runs the event system directly on the state just set, without a step of the scripted input,
    // which still believes the pointer is down.
    EventSystem::ProcessFrame();
    EXPECT_FALSE(EventSystem::isPointerDown()) << (touch ? "touch" : "mouse");
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(clicks, 0);
    UpAt({0.0f, 0.0f});  // lets the scripted input go up before the next round
  }
}

// The first listener destroys the button while its click is being delivered. The second must still
// run, hence 2. After one frame the object is gone and another tap changes nothing.
TEST_F(PointerEventsTest, AHandlerDestroyingItsButtonIsSafe) {
  GameObject* canvas = CanvasRoot("Canvas", 0);
  GameObject* object = ImageBox("Button", canvas, {0.0f, 0.0f}, {1.0f, 1.0f});
  auto* button = object->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&clicks, object] {
    ++clicks;
    GameObject::Destroy(object);
  });
  button->onClick.AddListener([&clicks] { ++clicks; });
  TapWorld({0.0f, 0.0f});
  EXPECT_EQ(clicks, 2);
  runner.StepFrames(1);
  TapWorld({0.0f, 0.0f});
  EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace velmora::testing
