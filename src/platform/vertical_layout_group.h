#pragma once
// VerticalLayoutGroup: stacks the active children of its object from the top of its rectangle (its origin
// when it has no size) downwards, each at its own height (rectangle height times scale), spacing apart, and
// aligns them left, centre or right. Applied at Start, every frame, and at once by SetLayout.

#include "platform/component.h"
#include "platform/grid_layout_group.h"
#include "platform/math.h"

namespace velmora {

class VerticalLayoutGroup : public Component {
 public:
  enum class Alignment { Left, Center, Right };

  float spacing = 0.0f;
  RectOffset padding;
  Alignment childAlignment = Alignment::Left;
  // Stretch each child's width to the object's width less the padding (when the object has a width).
  bool childControlWidth = false;

  void SetLayout();
  // The area the children and padding take, in the object's local units.
  Rect LayoutRect() const;

  void Start() override { SetLayout(); }
  void Update() override { SetLayout(); }

 private:
  Vector2 Origin() const;
};

}  // namespace velmora
