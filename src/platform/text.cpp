/*
 * Hands a label's transform to InterfaceRect for corners and hit tests; raycastTarget is not
 * consulted here.
 */
#include "platform/text.h"

#include "platform/transform.h"

namespace velmora {

Quad Text::WorldCorners() const { return InterfaceRect::WorldCorners(transform()); }

bool Text::ContainsPoint(Vector2 worldPoint) const { return InterfaceRect::Contains(transform(), worldPoint); }

}  // namespace velmora
