// Grid and vertical layouts: where the children go.

#include "interface_fixture.h"
#include "platform/grid_layout_group.h"
#include "platform/vertical_layout_group.h"

namespace velmora::testing {
namespace {

class LayoutTest : public InterfaceTest {
 protected:
  GameObject* Parent(Vector2 size) { return Box("Group", CanvasRoot("Canvas", 0), {0.0f, 0.0f}, size); }
  // Children start at (9, 9), far from the places the tests expect, so one that the layout missed
  // is noticed.
  static void AddChildren(GameObject* parent, int count, Vector2 size = {0.0f, 0.0f}) {
    for (int i = 0; i < count; ++i) Box("Child" + std::to_string(i), parent, {9.0f, 9.0f}, size);
  }
  // The index counts inactive children too, so it can differ from the cell number.
  static Vector2 At(GameObject* parent, int i) { return parent->GetChild(i)->transform().localPosition.xy(); }
};

struct GridCase {
  const char* name;
  GridLayoutGroup::Constraint constraint;
  int count;
  GridLayoutGroup::Axis axis;
  Vector2 groupSize;
  int child;
  Vector2 expected;  // local centre
};

// GoogleTest finds this overload through the argument's namespace and prints the case name instead
// of the raw bytes.
void PrintTo(const GridCase& c, std::ostream* os) { *os << c.name; }

class GridLayoutTest : public LayoutTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(GridLayoutTest, PlacesCellsFromTheUpperLeft) {
  const GridCase& c = GetParam();
  GameObject* group = Parent(c.groupSize);
  auto* grid = group->AddComponent<GridLayoutGroup>();
  grid->cellSize = {1.0f, 0.5f};
  grid->spacing = {0.25f, 0.1f};
  // The order is left, right, top, bottom: 0.2 on the left and 0.3 at the top.
  grid->padding = {0.2f, 0.0f, 0.3f, 0.0f};
  grid->constraint = c.constraint;
  grid->constraintCount = c.count;
  grid->startAxis = c.axis;
  AddChildren(group, 6);
  grid->SetLayout();
  // Child 4 in three columns is row 1, column 1: x = 0.2 + 1.25 + 0.5 = 1.95, y = -0.3 - 0.6 -
  // 0.25 = -1.15. Filling two rows column by column puts child 3 in the same cell. In the flexible
  // case 3.8 of the width is left after padding; three columns need 3.5 and four need 4.75, so
  // child 3 starts the second row.
  const Vector2 at = At(group, c.child);
  EXPECT_NEAR(at.x, c.expected.x, 1e-5f);
  EXPECT_NEAR(at.y, c.expected.y, 1e-5f);
  EXPECT_EQ(group->GetChild(c.child)->transform().size, grid->cellSize) << "cells take the cell size";
}

using C = GridLayoutGroup::Constraint;
using A = GridLayoutGroup::Axis;
// Origin at the group's origin (no size) or its upper-left corner; x = 0.2 + col * 1.25 + 0.5,
// y = -0.3 - row * 0.6 - 0.25.
INSTANTIATE_TEST_SUITE_P(
    Cases, GridLayoutTest,
    ::testing::Values(
        GridCase{"OneRowFirstCell", C::FixedRowCount, 1, A::Horizontal, {}, 0, {0.7f, -0.55f}},
        GridCase{"OneRowSixthCell", C::FixedRowCount, 1, A::Horizontal, {}, 5, {6.95f, -0.55f}},
        GridCase{"ThreeColumnsWrap", C::FixedColumnCount, 3, A::Horizontal, {}, 4, {1.95f, -1.15f}},
        GridCase{"ColumnsFirst", C::FixedRowCount, 2, A::Vertical, {}, 3, {1.95f, -1.15f}},
        GridCase{"FlexibleFitsTheWidth", C::Flexible, 0, A::Horizontal, {4.0f, 2.0f}, 3, {-2.0f + 0.7f, 1.0f - 1.15f}}),
    [](const ::testing::TestParamInfo<GridCase>& p) { return p.param.name; });

TEST_F(LayoutTest, GridSkipsInactiveChildrenAndReportsItsArea) {
  GameObject* group = Parent({});
  auto* grid = group->AddComponent<GridLayoutGroup>();
  grid->cellSize = {1.0f, 1.0f};
  grid->spacing = {0.5f, 0.0f};
  grid->constraint = GridLayoutGroup::Constraint::FixedRowCount;
  AddChildren(group, 3);
  group->GetChild(1)->SetActive(false);
  grid->SetLayout();
  // One step is a cell plus its gap, 1.5, and half a cell leads to the centre: 2.0.
  EXPECT_NEAR(At(group, 2).x, 1.5f + 0.5f, 1e-5f) << "the third child takes the second cell";
  const Rect area = grid->LayoutRect();
  // Two active cells and one gap make 2.5; the hidden child adds nothing.
  EXPECT_NEAR(area.width, 2.5f, 1e-5f);
  EXPECT_NEAR(area.height, 1.0f, 1e-5f);
  EXPECT_NEAR(area.yMax(), 0.0f, 1e-5f);
}

TEST_F(LayoutTest, GridFollowsChildrenAddedLaterEachFrame) {
  GameObject* group = Parent({});
  auto* grid = group->AddComponent<GridLayoutGroup>();
  grid->constraint = GridLayoutGroup::Constraint::FixedRowCount;
  AddChildren(group, 1);
  runner.StepFrames(1);
  // SetLayout is not called in this test, so only the stepped frame can move the late child away
  // from (9, 9).
  Box("Late", group, {9.0f, 9.0f}, {});
  runner.StepFrames(1);
  // Cell size and spacing keep their defaults. 1.5 is the centre of the second cell when cells are
  // one unit wide with no gap.
  EXPECT_NEAR(At(group, 1).x, 1.5f, 1e-5f);
}

TEST_F(LayoutTest, VerticalListStacksChildrenByTheirHeights) {
  GameObject* group = Parent({4.0f, 10.0f});
  auto* list = group->AddComponent<VerticalLayoutGroup>();
  list->spacing = 0.2f;
  list->padding = {0.1f, 0.1f, 0.5f, 0.0f};
  Box("Row0", group, {}, {2.0f, 1.0f});
  Box("Row1", group, {}, {2.0f, 0.5f});
  Box("Row2", group, {}, {2.0f, 2.0f});
  group->GetChild(1)->transform().localScale = {1.0f, 2.0f};  // 1.0 tall on screen
  list->SetLayout();
  // Top of the group at y = 5; rows 1.0, 1.0, 2.0 tall, 0.2 apart, below 0.5 of padding.
  EXPECT_NEAR(At(group, 0).y, 5.0f - 0.5f - 0.5f, 1e-5f);
  // The 1.2 is the first row and one gap, and the last 0.5 is half of this row's scaled height,
  // giving 2.8.
  EXPECT_NEAR(At(group, 1).y, 5.0f - 0.5f - 1.2f - 0.5f, 1e-5f);
  EXPECT_NEAR(At(group, 2).y, 5.0f - 0.5f - 2.4f - 1.0f, 1e-5f);
  EXPECT_NEAR(At(group, 0).x, -2.0f + 0.1f + 1.0f, 1e-5f);
  // Top padding 0.5, rows 1.0 + 1.0 + 2.0 and two gaps of 0.2 make 4.9.
  EXPECT_NEAR(list->LayoutRect().height, 0.5f + 4.0f + 0.4f, 1e-5f);

  list->childAlignment = VerticalLayoutGroup::Alignment::Center;
  list->SetLayout();
  // Left and right padding are equal, so the centred row sits at exactly 0.
  EXPECT_NEAR(At(group, 0).x, 0.0f, 1e-5f);
}

}  // namespace
}  // namespace velmora::testing
