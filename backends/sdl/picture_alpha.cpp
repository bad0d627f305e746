#include "picture_alpha.h"

#include <SDL.h>
#include <SDL_image.h>

#include <climits>

#include "platform/log.h"

namespace velmora {

std::optional<PictureAlpha> DecodePictureAlpha(const Sprite& sprite) {
  if (!sprite.png || sprite.png->empty() || sprite.png->size() > static_cast<std::size_t>(INT_MAX)) {
    Debug::LogError("Picture \"" + sprite.name + "\" has no PNG data");
    return std::nullopt;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(sprite.png->data(), static_cast<int>(sprite.png->size()));
  SDL_Surface* decoded = rw != nullptr ? IMG_LoadPNG_RW(rw) : nullptr;
  if (rw != nullptr) SDL_RWclose(rw);
  // One layout whatever the file holds (palette, grey, RGB without alpha): the alpha byte is the top one.
  SDL_Surface* surface = decoded != nullptr ? SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
  if (decoded != nullptr) SDL_FreeSurface(decoded);
  if (surface == nullptr) {
    Debug::LogError("Picture \"" + sprite.name + "\" could not be decoded: " + IMG_GetError());
    return std::nullopt;
  }
  PictureAlpha picture;
  picture.width = surface->w;
  picture.height = surface->h;
  picture.alpha.resize(static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h));
  SDL_LockSurface(surface);
  for (int y = 0; y < surface->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                      static_cast<std::ptrdiff_t>(y) * surface->pitch);
    std::uint8_t* out = picture.alpha.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(surface->w);
    for (int x = 0; x < surface->w; ++x) out[x] = static_cast<std::uint8_t>(row[x] >> 24);
  }
  SDL_UnlockSurface(surface);
  SDL_FreeSurface(surface);
  return picture;
}

}  // namespace velmora
