#pragma once
// Decoded pictures on the renderer, made on first draw from a sprite's PNG bytes and kept by its textureId.
// A picture that fails to decode is remembered as failed, so it is logged once and not retried every frame.
// A texture whose picture bytes nobody holds any more (the game released unused assets) is dropped at the
// next decode, so a long session does not keep every picture it ever showed. A picture with no transparent
// pixel is marked opaque: drawn unfaded it can be copied instead of blended. (Its texture keeps the layout SDL
// picks for it: another layout would send faded draws through other SDL loops that round differently.)

#include <cstdint>
#include <memory>
#include <string>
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

  struct Picture {
    SDL_Texture* texture = nullptr;  // nullptr when the sprite has no picture or its bytes do not decode
    bool opaque = false;             // every pixel fully covers what is below it
  };
  Picture Get(const Sprite& sprite);
  std::size_t size() const { return textures_.size(); }
  void Clear();

 private:
  struct Entry {
    Picture picture;
    std::weak_ptr<const std::string> png;
  };
  Picture Decode(const Sprite& sprite);
  void DropUnused();

  SDL_Renderer* renderer_;
  std::unordered_map<std::uint64_t, Entry> textures_;
};

}  // namespace velmora
