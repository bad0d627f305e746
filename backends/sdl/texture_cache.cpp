/*
 * Looks a sprite up by its textureId and decodes its PNG bytes into a texture on a miss. The
 * result, failed or not, is stored beside a weak pointer to the bytes, and each miss first sweeps
 * out entries whose bytes are gone. The cache owns the textures, so a Picture must not be used
 * after its entry is dropped or cleared, and the renderer must still exist when that happens.
 */
#include "texture_cache.h"

#include <SDL.h>

#include <climits>

#include "platform/log.h"
#include "png_codec.h"

namespace velmora {
namespace {

// False also means "not checked", for other pixel sizes or surfaces that need locking. That only
// costs speed, since the picture is then blended instead of copied.
bool AllAlphaOpaque(SDL_Surface* surface) {
  const SDL_PixelFormat* format = surface->format;
  if (format->BytesPerPixel != 4 || SDL_MUSTLOCK(surface)) return false;
  for (int y = 0; y < surface->h; ++y) {
    // Rows are stepped by pitch in bytes, as a row may be padded beyond its pixels.
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                      static_cast<std::ptrdiff_t>(y) * surface->pitch);
    for (int x = 0; x < surface->w; ++x) {
      if ((row[x] & format->Amask) != format->Amask) return false;
    }
  }
  return true;
}

// True when no pixel of the decoded picture lets anything below show through.
bool IsOpaque(SDL_Surface* surface) {
  if (SDL_HasColorKey(surface)) return false;
  const SDL_PixelFormat* format = surface->format;
  if (format->palette != nullptr) {
    // A see-through palette colour counts even if no pixel uses it, which saves reading the
    // pixels.
    for (int i = 0; i < format->palette->ncolors; ++i) {
      if (format->palette->colors[i].a != SDL_ALPHA_OPAQUE) return false;
    }
    return true;
  }
  return format->Amask == 0 || AllAlphaOpaque(surface);
}

}  // namespace

TextureCache::~TextureCache() { Clear(); }

void TextureCache::Clear() {
  for (auto& [id, entry] : textures_) {
    if (entry.picture.texture != nullptr) SDL_DestroyTexture(entry.picture.texture);
  }
  textures_.clear();
}

void TextureCache::DropUnused() {
  std::erase_if(textures_, [](auto& item) {
    if (!item.second.png.expired()) return false;
    if (item.second.picture.texture != nullptr) SDL_DestroyTexture(item.second.picture.texture);
    return true;
  });
}

TextureCache::Picture TextureCache::Get(const Sprite& sprite) {
  const auto found = textures_.find(sprite.textureId);
  if (found != textures_.end()) return found->second.picture;
  // Sweeping only on a miss keeps the usual lookup cheap. It runs before the new entry is added.
  DropUnused();
  const Picture picture = Decode(sprite);
  textures_.emplace(sprite.textureId, Entry{picture, sprite.png});
  return picture;
}

TextureCache::Picture TextureCache::Decode(const Sprite& sprite) {
  if (!sprite.png || sprite.png->empty() || sprite.png->size() > static_cast<std::size_t>(INT_MAX)) {
    Debug::LogError("Picture \"" + sprite.name + "\" has no PNG data");
    return {};
  }
  std::string error;
  SDL_Surface* surface = DecodePng(reinterpret_cast<const std::uint8_t*>(sprite.png->data()), sprite.png->size(), error);
  if (surface == nullptr) {
    Debug::LogError("Picture \"" + sprite.name + "\" could not be decoded: " + error);
    return {};
  }
  // The pixels must be examined before the surface is freed below.
  const bool opaque = IsOpaque(surface);
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  SDL_FreeSurface(surface);
  if (texture == nullptr) {
    Debug::LogError("Picture \"" + sprite.name + "\" could not be made a texture: " + SDL_GetError());
    return {};
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return {texture, opaque};
}

}  // namespace velmora
