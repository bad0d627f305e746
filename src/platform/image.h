#pragma once
// Image: an interface picture filling its object's rectangle (Transform::size), tinted by colour. With no
// size set it shows the sprite at its own size; with no sprite it is a plain filled rectangle of its colour
// (fade layers, curtains, blockers). A raycast target takes pointer presses for the controls above it.

#include <memory>
#include <string>

#include "platform/canvas.h"
#include "platform/color.h"
#include "platform/component.h"
#include "platform/sprite.h"

namespace velmora {

class Image : public Component {
 public:
  std::shared_ptr<const Sprite> sprite;
  Color color = Color::White();
  bool raycastTarget = true;

  // "" when there is no sprite.
  const std::string& spriteName() const;
  // Local size drawn: the object's rectangle, or the sprite's own size when the rectangle has none.
  Vector2 DrawSize() const;
  // Gives the object's rectangle the sprite's own size.
  void SetNativeSize();
  Quad WorldCorners() const;
  bool ContainsPoint(Vector2 worldPoint) const;
};

}  // namespace velmora
