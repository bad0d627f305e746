#pragma once
// BoxCollider2D: a rectangle of `size` around `offset` (local units, turned and scaled with the object) for
// point queries on its object's layer. With fitToPicture (what a template gets when it gives no size) the
// rectangle is the picture's on the same object: its Image's rectangle, else its SpriteRenderer's sprite.

#include "platform/component.h"
#include "platform/math.h"

namespace velmora {

class BoxCollider2D : public Component {
 public:
  Vector2 size{1.0f, 1.0f};
  Vector2 offset;
  bool fitToPicture = false;

  // The rectangle in local units.
  Rect LocalRect() const;
  bool OverlapPoint(Vector2 worldPoint) const;
};

}  // namespace velmora
