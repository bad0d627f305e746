/*
 * Maps a sprite's textureId to a texture, decoding the PNG bytes on a miss. Get sweeps out entries
 * whose bytes are gone, decodes, and stores the result whether or not it succeeded. The cache owns
 * the textures and must be cleared or destroyed while the renderer still exists.
 */
#include "texture_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <climits>

#include "platform/log.h"

namespace velmora {

TextureCache::~TextureCache() { Clear(); }

void TextureCache::Clear() {
  for (auto& [id, entry] : textures_) {
    if (entry.texture != nullptr) SDL_DestroyTexture(entry.texture);
  }
  textures_.clear();
}

void TextureCache::DropUnused() {
  std::erase_if(textures_, [](auto& item) {
    if (!item.second.png.expired()) return false;
    if (item.second.texture != nullptr) SDL_DestroyTexture(item.second.texture);
    return true;
  });
}

SDL_Texture* TextureCache::Get(const Sprite& sprite) {
  const auto found = textures_.find(sprite.textureId);
  if (found != textures_.end()) return found->second.texture;
  // Sweeping only on a miss keeps hits cheap, and doing it before the decode frees old textures
  // before a new one is made.
  DropUnused();
  SDL_Texture* texture = Decode(sprite);
  // The entry holds the bytes weakly, so caching a picture does not keep its PNG data in memory.
  textures_.emplace(sprite.textureId, Entry{texture, sprite.png});
  return texture;
}

SDL_Texture* TextureCache::Decode(const Sprite& sprite) {
  // SDL_RWFromConstMem takes the size as an int, so larger data is refused before the cast.
  if (!sprite.png || sprite.png->empty() || sprite.png->size() > static_cast<std::size_t>(INT_MAX)) {
    Debug::LogError("Picture \"" + sprite.name + "\" has no PNG data");
    return nullptr;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(sprite.png->data(), static_cast<int>(sprite.png->size()));
  SDL_Surface* surface = rw != nullptr ? IMG_LoadPNG_RW(rw) : nullptr;
  // IMG_LoadPNG_RW leaves the stream open, so it is closed here whether or not decoding worked.
  if (rw != nullptr) SDL_RWclose(rw);
  if (surface == nullptr) {
    Debug::LogError("Picture \"" + sprite.name + "\" could not be decoded: " + IMG_GetError());
    return nullptr;
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  SDL_FreeSurface(surface);
  if (texture == nullptr) {
    Debug::LogError("Picture \"" + sprite.name + "\" could not be made a texture: " + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return texture;
}

}  // namespace velmora
