/*
 * Finds the component that carries an object's picture and reads or writes its colour. Both
 * directions try Image before SpriteRenderer, so a read looks at the component a write changed.
 */
#include "effects/picture_color.h"

#include "platform/game_object.h"
#include "platform/image.h"
#include "platform/sprite_renderer.h"

namespace velmora {

bool SetPictureColor(GameObject& object, Color color) {
  if (auto* image = object.GetComponent<Image>()) {
    // Returning here leaves a sprite renderer on the same object untouched.
    image->color = color;
    return true;
  }
  if (auto* sprite = object.GetComponent<SpriteRenderer>()) {
    sprite->color = color;
    return true;
  }
  return false;
}

std::optional<Color> GetPictureColor(const GameObject& object) {
  if (const auto* image = object.GetComponent<Image>()) return image->color;
  if (const auto* sprite = object.GetComponent<SpriteRenderer>()) return sprite->color;
  return std::nullopt;
}

bool HasPicture(const GameObject& object) { return GetPictureColor(object).has_value(); }

}  // namespace velmora
