/*
 * Works out a collider's rectangle in local units and tests world points against it. The test asks
 * LocalRect each time, so a fitted collider follows its picture's current size.
 */
#include "platform/box_collider2d.h"

#include "platform/canvas.h"
#include "platform/game_object.h"
#include "platform/image.h"
#include "platform/sprite_renderer.h"

namespace velmora {

Rect BoxCollider2D::LocalRect() const {
  if (fitToPicture) {
    if (const auto* image = GetComponent<Image>()) return Rect::FromCenter(offset, image->DrawSize());
    if (const auto* renderer = GetComponent<SpriteRenderer>(); renderer != nullptr && renderer->sprite) {
      Rect r = renderer->LocalRect();
      r.x += offset.x;
      r.y += offset.y;
      return r;
    }
  }
  // Also reached when fitting finds neither an Image nor a renderer with a sprite.
  return Rect::FromCenter(offset, size);
}

bool BoxCollider2D::OverlapPoint(Vector2 worldPoint) const {
  return InterfaceRect::Contains(transform(), LocalRect(), worldPoint);
}

}  // namespace velmora
