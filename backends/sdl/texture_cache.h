#pragma once
// Decoded pictures on the renderer, made on first draw from a sprite's PNG bytes and kept by its textureId.
// A picture that fails to decode is remembered as failed, so it is logged once and not retried every frame.

#include <cstdint>
#include <unordered_map>

#include "platform/sprite.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace velmora {

class TextureCache {
 public:
  explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // Nullptr when the sprite has no picture or its bytes do not decode.
  SDL_Texture* Get(const Sprite& sprite);
  std::size_t size() const { return textures_.size(); }
  void Clear();

 private:
  SDL_Texture* Decode(const Sprite& sprite);

  SDL_Renderer* renderer_;
  std::unordered_map<std::uint64_t, SDL_Texture*> textures_;
};

}  // namespace velmora
