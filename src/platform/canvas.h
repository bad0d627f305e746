#pragma once
// Canvas: the root of a group of interface objects. Canvases draw above the world sprites, ordered by
// sortOrder (ties in hierarchy order); inside a canvas everything draws depth first in hierarchy order.
// A canvas inside another canvas is part of it unless it sets overrideSorting, which makes it a root of
// its own, ordered by its own sortOrder.
//
// Also here: the geometry of interface rectangles (Transform::size, centred on the object's position,
// turned and scaled with the object), shared by pictures, text, controls and the draw list.

#include <array>

#include "platform/component.h"
#include "platform/math.h"

namespace velmora {

class Canvas : public Component {
 public:
  int sortOrder = 0;
  bool overrideSorting = false;
};

// Corners in world units: lower-left, lower-right, upper-right, upper-left.
using Quad = std::array<Vector2, 4>;

namespace InterfaceRect {
// The world corners of a local rectangle of the object (local units, before the object's scale and turn).
Quad WorldCorners(const Transform& transform, Rect local);
// The world corners of the object's own interface rectangle (Transform::size around its position).
Quad WorldCorners(const Transform& transform);
// The axis-aligned box around the corners.
Rect Bounds(const Quad& quad);
// Whether a world point lies inside the object's interface rectangle (turn and scale respected).
// An object without a size contains nothing.
bool Contains(const Transform& transform, Vector2 worldPoint);
// Whether a world point lies inside a local rectangle of the object.
bool Contains(const Transform& transform, Rect local, Vector2 worldPoint);
// The object's own rectangle in its local units: size centred on the origin.
Rect LocalRect(const Transform& transform);
}  // namespace InterfaceRect

}  // namespace velmora
