/*
 * Places rectangles given in an object's local units in the world and tests world points against
 * them. Corners go outwards through the transform, while Contains brings the point inwards, so
 * turn and scale need no separate handling. The overloads without a rectangle use the object's
 * own.
 */
#include "platform/canvas.h"

#include <algorithm>

#include "platform/transform.h"

namespace velmora::InterfaceRect {

Rect LocalRect(const Transform& transform) { return Rect::FromCenter(Vector2::Zero(), transform.size); }

Quad WorldCorners(const Transform& transform, Rect local) {
  auto world = [&](float x, float y) { return transform.TransformPoint(Vector3(x, y, 0.0f)).xy(); };
  return {world(local.x, local.y), world(local.xMax(), local.y), world(local.xMax(), local.yMax()),
          world(local.x, local.yMax())};
}

Quad WorldCorners(const Transform& transform) { return WorldCorners(transform, LocalRect(transform)); }

Rect Bounds(const Quad& quad) {
  // Starts from a real corner, not zero, so the box does not stretch to the origin: corners
  // spanning x 2..4 and y 1..3 give {2, 1, 2, 2}.
  float minX = quad[0].x, maxX = quad[0].x, minY = quad[0].y, maxY = quad[0].y;
  for (const Vector2& p : quad) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

bool Contains(const Transform& transform, Rect local, Vector2 worldPoint) {
  if (local.width <= 0.0f || local.height <= 0.0f) return false;
  // A zero scale collapses the rectangle: nothing can be inside it, and the inverse would divide by zero.
  const Vector2 scale = transform.lossyScale();
  if (scale.x == 0.0f || scale.y == 0.0f) return false;
  const Vector2 p = transform.InverseTransformPoint(Vector3(worldPoint.x, worldPoint.y, 0.0f)).xy();
  return local.Contains(p);
}

bool Contains(const Transform& transform, Vector2 worldPoint) {
  return Contains(transform, LocalRect(transform), worldPoint);
}

}  // namespace velmora::InterfaceRect
