/*
 * Derives the picture's local rectangle from sprite size and pivot, then uses it for both corners
 * and hit tests, so the two agree.
 */
#include "platform/sprite_renderer.h"

#include "platform/transform.h"

namespace velmora {

namespace {
// spriteName returns a reference, so the empty name needs lasting storage.
const std::string kNoName;
}

const std::string& SpriteRenderer::spriteName() const { return sprite ? sprite->name : kNoName; }

Rect SpriteRenderer::LocalRect() const {
  if (!sprite) return {};
  const Vector2 size = sprite->WorldSize();
  // A 2 x 4 sprite with pivot (0.5, 0.5) starts at (-1, -2).
  return {-sprite->pivot.x * size.x, -sprite->pivot.y * size.y, size.x, size.y};
}

Quad SpriteRenderer::WorldCorners() const { return InterfaceRect::WorldCorners(transform(), LocalRect()); }

bool SpriteRenderer::ContainsPoint(Vector2 worldPoint) const {
  return InterfaceRect::Contains(transform(), LocalRect(), worldPoint);
}

}  // namespace velmora
