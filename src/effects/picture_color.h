#pragma once
// The colour rule of the faders: an object shows its picture through an interface image or a sprite
// renderer; the image wins when it has both.

#include <optional>

#include "platform/color.h"

namespace velmora {

class GameObject;

// Sets the picture's colour; false when the object has no picture.
bool SetPictureColor(GameObject& object, Color color);
// The picture's colour, or nothing when the object has no picture.
std::optional<Color> GetPictureColor(const GameObject& object);
bool HasPicture(const GameObject& object);

}  // namespace velmora
