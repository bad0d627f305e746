#pragma once
// SpriteRenderer: a picture in the world, placed by the sprite's pivot at the object's position, at the
// sprite's own size times the object's scale, tinted by colour. World sprites (those under no canvas) draw
// below every canvas, ordered by sortingOrder, ties in hierarchy order.

#include <memory>
#include <string>

#include "platform/canvas.h"
#include "platform/color.h"
#include "platform/component.h"
#include "platform/sprite.h"

namespace velmora {

class SpriteRenderer : public Component {
 public:
  std::shared_ptr<const Sprite> sprite;
  Color color = Color::White();
  int sortingOrder = 0;

  // "" when there is no sprite.
  const std::string& spriteName() const;
  // The sprite's rectangle in local units (pivot at the origin); empty without a sprite.
  Rect LocalRect() const;
  Quad WorldCorners() const;
  bool ContainsPoint(Vector2 worldPoint) const;
};

}  // namespace velmora
