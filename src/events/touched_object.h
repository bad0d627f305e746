#pragma once
// How a key event recognises the object it was touched on, and the state key that remembers a changed object.

#include <optional>
#include <string>
#include <string_view>

#include "data/object_item.h"

namespace velmora {

class GameObject;

enum class PictureSource {
  None,    // the handler names no object
  Sprite,  // room objects: the sprite renderer's picture name, whole
  Image,   // close-up objects: the interface image's picture name without its state letter
};

inline constexpr std::string_view kEventTitlePrefix = "brimvale9_";

// The object id the picture names ("brimvale9_object018" -> "object018"); empty when the object has no
// such picture. For an image picture the last character is dropped when it is a letter ('A' .. 'z').
std::optional<std::string> PictureObjectId(const GameObject* object, PictureSource source);

// The record of the touched object, or nullptr when its picture names none.
const ObjectItem* FindTouchedObjectRecord(const GameObject* object, PictureSource source);

// Picture rectangle, event object and object names, then the prefixed object id, joined by spaces; for an
// "Object" child these are its great-grandparent, its parent and itself. Empty when the object lacks them.
std::optional<std::string> ObjectStateKey(const GameObject* object, std::string_view objectId);

// The record's description in the device language ("" when that form is empty).
std::string ObjectDescription(const ObjectItem& record);

}  // namespace velmora
