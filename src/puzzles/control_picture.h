#pragma once
// Control pictures: fetched from the sprite bundle by asset name, drawn whole with the pivot at the lower
// left, and named after the asset, because the controls read that name back as their state.

#include <string_view>

#include "platform/image.h"

namespace velmora {

inline constexpr std::string_view kControlPictureBundle = "ab_brimvale9_sprite";

// Shows the named picture on `image`. A picture missing from the bundle is logged and the control gets an
// empty picture under that name, so its state still reads right.
void ShowControlPicture(Image& image, std::string_view assetName);
// The name of the picture the image shows ("" when it shows none).
std::string_view ShownPictureName(const Image* image);
// Gives the shown picture another name without changing the picture.
void RenameShownPicture(Image& image, std::string_view name);

}  // namespace velmora
