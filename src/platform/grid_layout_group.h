#pragma once
// GridLayoutGroup: places the active children of its object in cells of cellSize, spacing apart, from the
// upper-left corner of the object's rectangle (its origin when it has no size), filling rows first (or
// columns first with startAxis Vertical), and gives each child the cell's size. The layout is applied at
// Start and again every frame, and at once by SetLayout ("refresh the layout").

#include "platform/component.h"
#include "platform/math.h"

namespace velmora {

struct RectOffset {
  float left = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
  float bottom = 0.0f;
};

class GridLayoutGroup : public Component {
 public:
  enum class Axis { Horizontal, Vertical };
  // Flexible: as many columns as fit the object's width (one row when it has no width).
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Vector2 cellSize{1.0f, 1.0f};
  Vector2 spacing;
  RectOffset padding;
  Axis startAxis = Axis::Horizontal;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 1;

  void SetLayout();
  // Local centre of cell `index` (for layouts of `cellCount` cells).
  Vector2 CellCenter(int index, int cellCount) const;
  // The area the cells and padding take, in the object's local units.
  Rect LayoutRect() const;
  int activeChildCount() const;

  void Start() override { SetLayout(); }
  void Update() override { SetLayout(); }

 private:
  struct Grid {
    int columns = 1;
    int rows = 1;
  };
  Grid GridFor(int cellCount) const;
  Vector2 Origin() const;
};

}  // namespace velmora
