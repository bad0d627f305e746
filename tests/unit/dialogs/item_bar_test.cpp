// The item bar: pages snap at the end of a drag (halves to the even page) and are reported to the game; a
// slot button selects its item.

#include "dialogs_fixture.h"
#include "platform/button.h"
#include "platform/camera.h"
#include "screens/list_item_button.h"
#include "screens/page_scroll_rect.h"

namespace velmora::testing {
namespace {

// A 2-unit viewport over eight cells of 0.75 units with 0.25 spacing: one page is 1 unit, the content can
// move 5.75 units to the left.
std::string ItemBar() {
  // Slots are joined by hand, with a comma before each one but the first, since JSON allows none
  // after the last. Each slot's itemIndex equals the number in its name.
  std::string slots;
  for (int i = 0; i < 8; ++i) {
    if (i > 0) slots += ",";
    slots += R"({"name": "Slot)" + std::to_string(i) + R"(", "components": [{"type": "Image"}, {"type": "Button"},
      {"type": "ListItemButton", "itemIndex": )" + std::to_string(i) + "}]}";
  }
  return R"({"name": "Header", "components": [{"type": "Canvas", "sortOrder": 4}], "children": [
    {"name": "Bar", "size": [2, 1], "components": [{"type": "PageScrollRect", "content": "Bar/Content",
      "vertical": false, "inertia": false}],
     "children": [{"name": "Content", "position": [-1, 0.5], "components": [{"type": "GridLayoutGroup",
       "cellSize": [0.75, 1], "spacing": [0.25, 0], "constraint": "FixedRowCount", "constraintCount": 1}],
       "children": [)" + slots + "]}]}]}";
}

class ItemBarTest : public DialogsTest {
 protected:
  void SetUp() override {
    DialogsTest::SetUp();
    Load(ItemBar());
    bar = Part("Bar")->GetComponent<PageScrollRect>();
    // The tests use bar without checking it, so a missing component has to stop them here.
    ASSERT_NE(bar, nullptr);
    runner.StepFrames(1);  // the grid lays the slots out
  }
  // Lets the tests state gestures in the same world units as the layout; the main camera turns
  // them into the screen points the runner expects.
  static Vector2 ScreenOf(Vector2 world) {
    return Camera::Main().WorldToScreenPoint(Vector3(world.x, world.y, 0.0f)).xy();
  }
  PageScrollRect* bar = nullptr;
};

TEST_F(ItemBarTest, APageIsOneCellAndItsSpacing) { EXPECT_FLOAT_EQ(bar->pageWidth, 1.0f); }

TEST_F(ItemBarTest, TheContentRestsOnTheNearestPageWithHalvesToTheEvenPage) {
  struct Case {
    float offset;
    int page;
  };
  // Pages count downwards as the content moves left. Exact halves go to the even neighbour: -0.5
  // to 0, -1.5 and -2.5 both to -2, -3.5 to -4.
  const Case cases[] = {{0.0f, 0},   {-0.4f, 0},  {-0.5f, 0},  {-0.6f, -1}, {-1.5f, -2},
                        {-2.5f, -2}, {-3.5f, -4}, {-4.6f, -5}, {0.3f, 0}};  // 0.3: clamped to 0 first
  for (const Case& c : cases) {
    host.scrollReports.clear();
    bar->SetContentOffset({c.offset, 0.0f});
    bar->SnapToNearestPage();
    EXPECT_EQ(bar->GetCurrentPageIndex(), c.page) << c.offset;
    EXPECT_EQ(bar->GetPageIndex(), c.page) << "the previous page follows";
    EXPECT_FLOAT_EQ(bar->contentOffset().x, static_cast<float>(c.page)) << c.offset;
    EXPECT_FLOAT_EQ(bar->contentOffset().y, 0.0f);
    // Exactly one report for each snap, even at offset 0, where the page does not change.
    EXPECT_EQ(host.scrollReports, std::vector<float>{static_cast<float>(c.page)}) << c.offset;
  }
}

TEST_F(ItemBarTest, TheRoundingRuleOnItsOwn) {
  // The position is divided by the width before rounding: -0.75 / 0.5 and -3.0 / 2.0 both give
  // -1.5 and so page -2. Nothing is clamped here, so 1.5 gives page 2.
  const struct {
    float position, width;
    int page;
  } cases[] = {{-1.5f, 1.0f, -2}, {-2.5f, 1.0f, -2}, {1.5f, 1.0f, 2}, {2.5f, 1.0f, 2}, {-0.75f, 0.5f, -2},
               {-3.0f, 2.0f, -2}, {-0.49f, 1.0f, 0}};
  for (const auto& c : cases) EXPECT_EQ(PageScrollRect::NearestPage(c.position, c.width), c.page) << c.position;
}

TEST_F(ItemBarTest, ADragEndsOnAWholePageAndTellsTheGame) {
  // Dragging 1.3 units to the left from here ends at -0.8, still within the bar, and the nearest
  // whole page is -1.
  const Vector2 from{0.5f, 0.0f};
  runner.Drag(ScreenOf(from), ScreenOf({from.x - 1.3f, 0.0f}), 4);
  runner.StepFrames(2);
  EXPECT_EQ(bar->GetCurrentPageIndex(), -1);
  EXPECT_NEAR(bar->contentOffset().x, -1.0f, 1e-5);
  ASSERT_FALSE(host.scrollReports.empty());
  EXPECT_FLOAT_EQ(host.scrollReports.back(), -1.0f);
}

TEST_F(ItemBarTest, ADragStopsWhereTheLastItemSitsInTheLastVisibleSlot) {
  // Here lastPage goes straight to the host, and the content may move no further left than
  // -lastPage. With lastPage 2 a drag of 4.5 stops at -2, while one of 1.3 stays within the limit
  // and snaps to -1.
  struct Case {
    const char* held;
    int lastPage;
    float dragged;  // to the left, in units
    float comesTo;
  };
  const Case cases[] = {
      {"four items: no page after the first", 0, 3.0f, 0.0f},
      {"four items, a short drag", 0, 0.3f, 0.0f},
      {"seven items: two pages on", 2, 4.5f, -2.0f},
      {"seven items, a drag within them", 2, 1.3f, -1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.held);
    host.itemBarLastPage = c.lastPage;
    // All cases use the same bar, so each one starts again from the first page.
    bar->SetContentOffset({0.0f, 0.0f});
    const Vector2 from{0.9f, 0.0f};
    // Keeps the leftmost offset of all frames. The place of rest alone would not reveal content
    // that ran past the limit and came back on release.
    float furthest = 0.0f;
    const int steps = 6;
    for (int i = 0; i <= steps; ++i) {
      // Step 0 presses at the start and step 6 reaches the full distance; a drag of 4.5 moves 0.75
      // units per step.
      const Vector2 at{from.x - c.dragged * static_cast<float>(i) / steps, 0.0f};
      if (i == 0) runner.PointerDown(ScreenOf(at));
      else runner.PointerMove(ScreenOf(at));
      runner.StepFrames(1);
      furthest = std::min(furthest, bar->contentOffset().x);
    }
    runner.PointerUp(ScreenOf({from.x - c.dragged, 0.0f}));
    runner.StepFrames(2);
    EXPECT_GE(furthest, -static_cast<float>(c.lastPage) - 1e-4f) << "never past the last item while dragging";
    EXPECT_NEAR(bar->contentOffset().x, c.comesTo, 1e-4f);
  }
}

TEST_F(ItemBarTest, ASlotButtonSelectsItsItem) {
  Part("Bar/Content/Slot3")->GetComponent<Button>()->onClick.Invoke();
  // The whole list is compared, so a second report for the same press would fail too.
  EXPECT_EQ(host.touchedItems, std::vector<int>{3});
}

}  // namespace
}  // namespace velmora::testing
