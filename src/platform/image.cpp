/*
 * Works out the size an Image covers and uses that one rectangle, centred on the object's origin,
 * for both its corners and its hit test.
 */
#include "platform/image.h"

#include "platform/transform.h"

namespace velmora {

namespace {
// spriteName returns a reference, so its empty result must outlive the call.
const std::string kNoName;
}

const std::string& Image::spriteName() const { return sprite ? sprite->name : kNoName; }

Vector2 Image::DrawSize() const {
  const Vector2 size = transform().size;
  if ((size.x <= 0.0f || size.y <= 0.0f) && sprite) return sprite->WorldSize();
  return size;
}

void Image::SetNativeSize() {
  if (sprite) transform().size = sprite->WorldSize();
}

Quad Image::WorldCorners() const {
  return InterfaceRect::WorldCorners(transform(), Rect::FromCenter(Vector2::Zero(), DrawSize()));
}

bool Image::ContainsPoint(Vector2 worldPoint) const {
  return InterfaceRect::Contains(transform(), Rect::FromCenter(Vector2::Zero(), DrawSize()), worldPoint);
}

}  // namespace velmora
