/*
 * Turns a sprite's PNG bytes into a packed table of alpha values, going through a temporary SDL
 * surface that is freed before the result is returned.
 */
#include "picture_alpha.h"

#include <SDL.h>

#include <climits>
#include <cstdint>
#include <string>

#include "platform/log.h"
#include "png_codec.h"

namespace velmora {

std::optional<PictureAlpha> DecodePictureAlpha(const Sprite& sprite) {
  if (!sprite.png || sprite.png->empty() || sprite.png->size() > static_cast<std::size_t>(INT_MAX)) {
    Debug::LogError("Picture \"" + sprite.name + "\" has no PNG data");
    return std::nullopt;
  }
  std::string error;
  // RGBA32 whatever the file holds (palette, grey, RGB without alpha): the alpha is every fourth byte.
  SDL_Surface* surface = DecodePng(reinterpret_cast<const std::uint8_t*>(sprite.png->data()), sprite.png->size(), error);
  if (surface == nullptr) {
    Debug::LogError("Picture \"" + sprite.name + "\" could not be decoded: " + error);
    return std::nullopt;
  }
  PictureAlpha picture;
  picture.width = surface->w;
  picture.height = surface->h;
  picture.alpha.resize(static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h));
  SDL_LockSurface(surface);
  for (int y = 0; y < surface->h; ++y) {
    // Rows of the surface are stepped by its pitch, which may be larger than 4 * w, while the
    // output has no padding: with w = 10, row 2 starts at byte 2 * pitch here and at index 20 in
    // the output, the layout At() indexes.
    const Uint8* row = static_cast<const Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
    std::uint8_t* out = picture.alpha.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(surface->w);
    for (int x = 0; x < surface->w; ++x) out[x] = row[4 * x + 3];
  }
  SDL_UnlockSurface(surface);
  SDL_FreeSurface(surface);
  return picture;
}

}  // namespace velmora
