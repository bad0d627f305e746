#pragma once
// Draws one frame's draw list on an SDL renderer: pictures as turned rectangles (pivot, turn, scale and flips are
// already in the corners; colour and alpha as modulation), filled rectangles, text from the text cache, and
// scroll-view clip rectangles. World points go through the main camera recorded in the list to the design
// screen, then through the letterbox fit to output pixels. Nothing is allocated per frame once the caches
// hold the frame's pictures and texts.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>

#include "platform/draw_list.h"
#include "screen_fit.h"
#include "text_cache.h"
#include "texture_cache.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Color;

namespace velmora {

class DrawListRenderer {
 public:
  DrawListRenderer(SDL_Renderer* renderer, std::optional<std::filesystem::path> fontFile);

  // Clears the output (black bars), then draws the list into the letterboxed design screen.
  void Render(const DrawList& list, int outputWidth, int outputHeight);

  const TextureCache& textures() const { return textures_; }
  const TextCache& texts() const { return texts_; }

 private:
  struct Frame;  // the mapping of this frame

  void DrawSprite(const DrawCommand& command, const Frame& frame);
  void DrawFilled(const DrawCommand& command, const Frame& frame);
  void DrawText(const DrawCommand& command, const Frame& frame);
  void ApplyClip(const DrawCommand& command, const Frame& frame);
  void CopyQuad(SDL_Texture* texture, const std::array<Vector2, 4>& corners, SDL_Color color);

  SDL_Renderer* renderer_;
  TextureCache textures_;
  TextCache texts_;
  std::uint64_t frameNumber_ = 0;
};

}  // namespace velmora
