/*
 * Places children in a grid and reports the area that grid takes. GridFor settles the column and
 * row counts, CellCenter turns an index into a local position from them, and SetLayout and
 * LayoutRect build on these two. Nothing is cached: sizes, constraint and child count are read
 * afresh on each call, so a change shows at the next layout.
 */
#include "platform/grid_layout_group.h"

#include <algorithm>
#include <cmath>

#include "platform/game_object.h"

namespace velmora {

namespace {
// How many cells of `cell` with `gap` between them fit in `length`; at least 1.
int CellsThatFit(float length, float cell, float gap) {
  if (cell + gap <= 0.0f) return 1;
  // n cells need n * cell + (n - 1) * gap, hence the extra gap in the dividend: length 10, cell 3,
  // gap 0.5 gives 10.5 / 3.5 = 3. The small addend keeps a quotient just under 3 from rounding
  // down to 2.
  return std::max(1, static_cast<int>(std::floor((length + gap) / (cell + gap) + 1e-4f)));
}

// Rounds up, so a partly filled line counts: 7 cells in lines of 3 give 9 / 3 = 3.
int CeilDiv(int a, int b) { return b <= 0 ? a : (a + b - 1) / b; }
}  // namespace

int GridLayoutGroup::activeChildCount() const {
  int count = 0;
  for (const auto& child : gameObject()->children())
    if (child->activeSelf() && !child->isDestroying()) ++count;
  return count;
}

Vector2 GridLayoutGroup::Origin() const {
  const Vector2 size = transform().size;
  if (size.x > 0.0f && size.y > 0.0f) return {-size.x * 0.5f, size.y * 0.5f};
  return Vector2::Zero();
}

GridLayoutGroup::Grid GridLayoutGroup::GridFor(int cellCount) const {
  // Counts below 1 are raised to 1, which keeps both grid dimensions at least 1; CellCenter
  // divides by them.
  const int count = std::max(cellCount, 1);
  const int fixed = std::max(constraintCount, 1);
  const Vector2 size = transform().size;
  Grid grid;
  switch (constraint) {
    case Constraint::FixedColumnCount:
      grid.columns = fixed;
      grid.rows = CeilDiv(count, fixed);
      break;
    case Constraint::FixedRowCount:
      grid.rows = fixed;
      grid.columns = CeilDiv(count, fixed);
      break;
    case Constraint::Flexible:
      if (startAxis == Axis::Horizontal) {
        grid.columns = size.x > 0.0f ? CellsThatFit(size.x - padding.left - padding.right, cellSize.x, spacing.x)
                                     : count;
        // Without this cap, 2 children in a width for 5 would report 5 columns and make LayoutRect
        // too wide.
        grid.columns = std::min(grid.columns, count);
        grid.rows = CeilDiv(count, grid.columns);
      } else {
        grid.rows = size.y > 0.0f ? CellsThatFit(size.y - padding.top - padding.bottom, cellSize.y, spacing.y)
                                  : count;
        grid.rows = std::min(grid.rows, count);
        grid.columns = CeilDiv(count, grid.rows);
      }
      break;
  }
  return grid;
}

Vector2 GridLayoutGroup::CellCenter(int index, int cellCount) const {
  const Grid grid = GridFor(cellCount);
  int column = 0;
  int row = 0;
  if (startAxis == Axis::Horizontal) {
    column = index % grid.columns;
    row = index / grid.columns;
  } else {
    row = index % grid.rows;
    column = index / grid.rows;
  }
  const Vector2 origin = Origin();
  return {origin.x + padding.left + static_cast<float>(column) * (cellSize.x + spacing.x) + cellSize.x * 0.5f,
          origin.y - padding.top - static_cast<float>(row) * (cellSize.y + spacing.y) - cellSize.y * 0.5f};
}

Rect GridLayoutGroup::LayoutRect() const {
  const Grid grid = GridFor(activeChildCount());
  const int count = activeChildCount();
  // GridFor reports at least one cell even for no children, so an empty group is reduced to its
  // padding here.
  const int columns = count == 0 ? 0 : grid.columns;
  const int rows = count == 0 ? 0 : grid.rows;
  const float width = padding.left + padding.right + static_cast<float>(columns) * cellSize.x +
                      static_cast<float>(std::max(columns - 1, 0)) * spacing.x;
  const float height = padding.top + padding.bottom + static_cast<float>(rows) * cellSize.y +
                       static_cast<float>(std::max(rows - 1, 0)) * spacing.y;
  const Vector2 origin = Origin();
  // Origin is the upper edge and cells run downwards, so the rectangle's y is the lower edge.
  return {origin.x, origin.y - height, width, height};
}

void GridLayoutGroup::SetLayout() {
  const int count = activeChildCount();
  int index = 0;
  for (const auto& child : gameObject()->children()) {
    // The same test as in activeChildCount, so index stays below count and hidden children leave
    // no gap.
    if (!child->activeSelf() || child->isDestroying()) continue;
    const Vector2 centre = CellCenter(index++, count);
    Transform& t = child->transform();
    t.localPosition.x = centre.x;
    t.localPosition.y = centre.y;
    t.size = cellSize;
  }
}

}  // namespace velmora
