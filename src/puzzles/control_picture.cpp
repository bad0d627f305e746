/*
 * Sets an image's sprite from the bundle and treats the sprite's name as the control's state.
 * Changes put a new sprite in place instead of editing the shown one, which the image holds by
 * shared pointer.
 */
#include "puzzles/control_picture.h"

#include <memory>
#include <string>

#include "assets/asset_bundle_manager.h"
#include "platform/log.h"
#include "platform/sprite.h"

namespace velmora {

namespace {
std::shared_ptr<const Sprite> NamedBlank(std::string_view name) {
  auto blank = std::make_shared<Sprite>();
  blank->name = std::string(name);
  blank->pivot = {0.0f, 0.0f};
  return blank;
}
}  // namespace

// The name is copied into the new sprite, in the found and the missing case alike, so
// ShownPictureName answers the same for both.
void ShowControlPicture(Image& image, std::string_view assetName) {
  auto picture = ZB2::AssetBundleManager::GetAsset<Sprite>(kControlPictureBundle, assetName);
  if (!picture) {
    Debug::LogWarning("Puzzle picture '" + std::string(assetName) + "' is not in " +
                      std::string(kControlPictureBundle) + "; shown blank");
    image.sprite = NamedBlank(assetName);
    return;
  }
  image.sprite = CopySprite(*picture, std::string(assetName), {0.0f, 0.0f}, picture->pixelsPerUnit);
}

// The view points into the sprite's own name: use or copy it before the image gets another sprite.
std::string_view ShownPictureName(const Image* image) {
  if (image == nullptr || !image->sprite) return {};
  return image->sprite->name;
}

void RenameShownPicture(Image& image, std::string_view name) {
  if (!image.sprite) {
    image.sprite = NamedBlank(name);
    return;
  }
  image.sprite = CopySprite(*image.sprite, std::string(name), image.sprite->pivot, image.sprite->pixelsPerUnit);
}

}  // namespace velmora
