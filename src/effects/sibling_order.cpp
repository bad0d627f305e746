/*
 * Moves an object's parent to the end of its siblings and back, the caller keeping the old index
 * between the two calls.
 */
#include "effects/sibling_order.h"

#include "platform/game_object.h"

namespace velmora {

int RaiseParentToLast(GameObject& object) {
  GameObject* parent = object.parent();
  if (parent == nullptr) return -1;
  const int index = parent->GetSiblingIndex();
  parent->SetAsLastSibling();
  return index;
}

void RestoreParentIndex(GameObject& object, int index) {
  GameObject* parent = object.parent();
  if (parent == nullptr || index < 0) return;
  parent->SetSiblingIndex(index);
}

}  // namespace velmora
