#pragma once
// Lifts the parent of an object above its siblings for the length of a fade, and puts it back after.

namespace velmora {

class GameObject;

// The parent's sibling index before it was moved last; -1 (and nothing moved) when the object has no parent.
int RaiseParentToLast(GameObject& object);
// Puts the parent back at `index`; nothing when the index is -1 or the object has no parent.
void RestoreParentIndex(GameObject& object, int index);

}  // namespace velmora
