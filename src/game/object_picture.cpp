/*
 * Reads picture names from objects, turns them into flag keys and swaps pictures. Touch handling
 * passes the result of NameOf through Id and then into StateKey, so all variants of a picture
 * share one flag. The functions keep no state of their own.
 */
#include "game/object_picture.h"

#include "assets/asset_bundle_manager.h"
#include "platform/image.h"
#include "platform/log.h"
#include "platform/sprite.h"
#include "platform/sprite_renderer.h"

namespace velmora::ObjectPicture {

namespace {

constexpr float kRoomPixelsPerUnit = 133.4f;

std::string RendererName(const GameObject* object) {
  const auto* renderer = object->GetComponent<SpriteRenderer>();
  return renderer != nullptr ? renderer->spriteName() : std::string();
}

std::string ImageName(const GameObject* object) {
  const auto* image = object->GetComponent<Image>();
  return image != nullptr ? image->spriteName() : std::string();
}

}  // namespace

std::string NameOf(const GameObject* object) {
  if (object == nullptr) return {};
  // The component decides, not the name: a sprite renderer without a picture gives an empty name
  // even if the object also has an image.
  if (object->GetComponent<SpriteRenderer>() != nullptr) return RendererName(object);
  return ImageName(object);
}

std::string NameOfImageFirst(const GameObject* object) {
  if (object == nullptr) return {};
  if (object->GetComponent<Image>() != nullptr) return ImageName(object);
  return RendererName(object);
}

std::string Id(std::string_view pictureName, bool* removed) {
  // The range follows the character codes, so it takes in both letter cases and the few signs
  // between them, such as the underscore. object020A becomes object020, while object020 ends in a
  // digit and stays whole.
  const bool variant = !pictureName.empty() && pictureName.back() >= 'A' && pictureName.back() <= 'z';
  if (removed != nullptr) *removed = variant;
  return std::string(variant ? pictureName.substr(0, pictureName.size() - 1) : pictureName);
}

std::string StateKey(std::string_view rectName, std::string_view eventObjectName, std::string_view childName,
                     std::string_view pictureId) {
  std::string key;
  // The order and the single spaces are part of the stored flag's name; changing either would
  // orphan flags in existing saves.
  key.append(rectName).append(" ").append(eventObjectName).append(" ").append(childName).append(" ").append(pictureId);
  return key;
}

bool SetFromBundle(GameObject* object, const std::string& spriteName) {
  if (object == nullptr) return false;
  auto texture = ZB2::AssetBundleManager::GetAsset<Sprite>(kSpriteBundle, spriteName);
  if (!texture) Debug::LogWarning("ObjectPicture: no picture '" + spriteName + "' in " + std::string(kSpriteBundle));
  if (auto* renderer = object->GetComponent<SpriteRenderer>()) {
    // The object gets its own copy under the requested name, which NameOf reads back later.
    renderer->sprite = texture ? CopySprite(*texture, spriteName, {0.5f, 0.5f}, kRoomPixelsPerUnit) : nullptr;
  } else if (auto* image = object->GetComponent<Image>()) {
    image->sprite = texture ? CopySprite(*texture, spriteName, {0.0f, 0.0f}, kDefaultPixelsPerUnit) : nullptr;
  }
  return texture != nullptr;
}

}  // namespace velmora::ObjectPicture
