#pragma once
// Point queries against BoxCollider2D. Only enabled colliders of active objects count, on the layers of the
// mask. Results come front-most first: the reverse of draw order (see draw_list.h), so a collider on an
// object drawn later (a higher sorting order, a later sibling, a canvas above) comes before one drawn
// earlier. A collider inside a clipping scroll view counts only inside its viewport. z plays no part.

#include <vector>

#include "platform/layers.h"
#include "platform/math.h"

namespace velmora {

class BoxCollider2D;

class Physics2D {
 public:
  // Up to `maxResults` colliders at the point (all of them when maxResults < 0).
  static std::vector<BoxCollider2D*> OverlapPointAll(Vector2 point, int layerMask = Layers::kAllLayers,
                                                     int maxResults = -1);
  // The front-most collider at the point, or nullptr.
  static BoxCollider2D* OverlapPoint(Vector2 point, int layerMask = Layers::kAllLayers);
};

}  // namespace velmora
