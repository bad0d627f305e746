// Scroll views: drags clamp at the ends, snapping lands on whole steps, normalised positions, the glide.

#include <cmath>

#include "interface_fixture.h"
#include "platform/grid_layout_group.h"
#include "platform/scroll_rect.h"

namespace velmora::testing {
namespace {

// A horizontal bar like the inventory: a 5-cell viewport over a row of 20 cells of 1 unit, starting at the
// viewport's left edge.
class ScrollRectTest : public InterfaceTest {
 protected:
  // The content starts at the viewport's top left corner, (-2.5, 0.5), and has no size of its own,
  // so the scroll range has to come from the cells. Twenty cells less the five in view leave 15
  // units to scroll. The cells must exist before SetLayout places them in the row.
  void SetUp() override {
    InterfaceTest::SetUp();
    GameObject* canvas = CanvasRoot("Canvas", 0);
    GameObject* view = Box("Bar", canvas, {0.0f, 0.0f}, {5.0f, 1.0f});
    scroll = view->AddComponent<ScrollRect>();
    scroll->vertical = false;
    scroll->inertia = false;
    GameObject* content = Box("Content", view, {-2.5f, 0.5f}, {0.0f, 0.0f});
    auto* grid = content->AddComponent<GridLayoutGroup>();
    grid->cellSize = {1.0f, 1.0f};
    grid->constraint = GridLayoutGroup::Constraint::FixedRowCount;
    for (int i = 0; i < 20; ++i) ImageBox("Slot" + std::to_string(i), content, {0.0f, 0.0f}, {1.0f, 1.0f});
    grid->SetLayout();
    scroll->content = content;
  }
  // Drags from the middle of the bar in two moves. A long dx takes the pointer far outside the
  // viewport, and the drag must go on regardless.
  void DragBy(float dx) {
    DownAt({0.0f, 0.0f});
    MoveTo({dx * 0.5f, 0.0f});
    MoveTo({dx, 0.0f});
    UpAt({dx, 0.0f});
  }
  ScrollRect* scroll = nullptr;
};

TEST_F(ScrollRectTest, DragsClampAtBothEnds) {
  struct Case {
    float drag;
    float expected;
  };
  // Left end shown at offset 0; 15 cells can scroll out to the left.
  for (const Case& c : {Case{-2.0f, -2.0f}, Case{-40.0f, -15.0f}, Case{+40.0f, 0.0f}}) {
    // Each round starts from the left end again, since the offset left by the last drag would
    // shift the result.
    scroll->SetContentOffset({0.0f, 0.0f});
    DragBy(c.drag);
    EXPECT_NEAR(scroll->contentOffset().x, c.expected, 1e-4f) << "drag " << c.drag;
  }
}

TEST_F(ScrollRectTest, DisabledAxisDoesNotMove) {
  DownAt({0.0f, 0.0f});
  // The pointer moves on both axes, but SetUp turned vertical scrolling off.
  MoveTo({-1.0f, 0.3f});
  UpAt({-1.0f, 0.3f});
  EXPECT_NEAR(scroll->contentOffset().y, 0.0f, 1e-6f);
}

TEST_F(ScrollRectTest, SnappingRestsOnTheNearestWholeStep) {
  scroll->snapStep = {1.0f, 0.0f};
  // Inertia is on so that the zero velocity below is the work of snapping and not of the setting.
  scroll->inertia = true;
  struct Case {
    float drag;
    float expected;
  };
  // -1.3 goes to -1 and -2.7 to -3. The other two meet the clamp: -30 stops at -15, and 0.8 stays
  // at 0 instead of rounding up to 1.
  for (const Case& c : {Case{-1.3f, -1.0f}, Case{-2.7f, -3.0f}, Case{-30.0f, -15.0f}, Case{0.8f, 0.0f}}) {
    scroll->SetContentOffset({0.0f, 0.0f});
    DragBy(c.drag);
    EXPECT_NEAR(scroll->contentOffset().x, c.expected, 1e-4f) << "drag " << c.drag;
    EXPECT_EQ(scroll->velocity, Vector2::Zero()) << "a snapped view does not glide on";
  }
}

TEST_F(ScrollRectTest, SnappingRoundsHalvesToTheEvenStep) {
  scroll->snapStep = {1.0f, 0.0f};
  struct Case {
    float resting;
    float expected;
  };
  // -2.5 is the telling case: rounding halves away from zero would give -3.
  for (const Case& c : {Case{-1.5f, -2.0f}, Case{-2.5f, -2.0f}, Case{-3.5f, -4.0f}}) {
    scroll->SetContentOffset({c.resting, 0.0f});
    PointerEventData event;  // a drag that ends where it began
    // Calling the handlers directly avoids the drag threshold, which a pointer that does not move
    // would never pass.
    scroll->OnBeginDrag(event);
    scroll->OnEndDrag(event);
    EXPECT_NEAR(scroll->contentOffset().x, c.expected, 1e-5f) << "resting at " << c.resting;
  }
}

TEST_F(ScrollRectTest, NormalisedPositionsRunFromTheLeftEnd) {
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.0f, 1e-5f);
  scroll->SetHorizontalNormalizedPosition(1.0f);
  EXPECT_NEAR(scroll->contentOffset().x, -15.0f, 1e-4f);
  // Half of the 15 units is 7.5, which gives 0.5. Offsets run negative while the normalised
  // position runs from 0 to 1.
  scroll->SetContentOffset({-7.5f, 0.0f});
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.5f, 1e-5f);
}

TEST_F(ScrollRectTest, ContentThatFitsStaysPut) {
  GameObject* content = scroll->content.Get();
  // Slots 0 to 2 stay, 3 units wide in a viewport of 5, so there is no range left to drag through.
  for (int i = 19; i >= 3; --i) content->GetChild(i)->SetActive(false);
  DragBy(-2.0f);
  EXPECT_NEAR(scroll->contentOffset().x, 0.0f, 1e-5f);
}

TEST_F(ScrollRectTest, ReportsMovesToListeners) {
  int calls = 0;
  // Starts outside the range 0 to 1, so a listener that was not called cannot pass the check. The
  // listener receives the normalised position, not the offset.
  float last = -1.0f;
  scroll->AddValueChangedListener([&](Vector2 p) {
    ++calls;
    last = p.x;
  });
  scroll->SetContentOffset({-15.0f, 0.0f});
  scroll->SetContentOffset({-15.0f, 0.0f});  // no move, no call
  EXPECT_EQ(calls, 1);
  EXPECT_NEAR(last, 1.0f, 1e-5f);
}

TEST_F(ScrollRectTest, GlideSlowsDownAndStopsAtTheEnd) {
  scroll->inertia = true;
  DownAt({0.0f, 0.0f});
  MoveTo({-1.0f, 0.0f});
  MoveTo({-2.0f, 0.0f});
  UpAt({-2.0f, 0.0f});
  const float released = scroll->contentOffset().x;
  // A leftward speed at the release is the condition for everything below; without it there would
  // be no glide to test.
  ASSERT_LT(scroll->velocity.x, 0.0f);
  runner.StepFrames(10);
  const float later = scroll->contentOffset().x;
  EXPECT_LT(later, released) << "the content glides on after the release";
  // Ten seconds is ample for the content to come to rest. The speed must then be exactly zero, so
  // that nothing keeps pushing against the end.
  runner.StepSeconds(10.0f);
  EXPECT_NEAR(scroll->contentOffset().x, -15.0f, 1e-4f) << "a fast flick ends on the clamp";
  EXPECT_EQ(scroll->velocity.x, 0.0f);
}

}  // namespace
}  // namespace velmora::testing
