#pragma once
// Draws one frame's draw list on an SDL renderer: pictures as turned rectangles (pivot, turn, scale and flips are
// already in the corners; colour and alpha as modulation), filled rectangles, text from the text cache, and
// scroll-view clip rectangles. World points go through the main camera recorded in the list to the design
// screen, then through the letterbox fit to output pixels. Nothing is allocated per frame once the caches
// hold the frame's pictures and texts.
//
// On the software renderer most of a frame is SDL's pixel loops, so the renderer picks the cheap ones that give
// the same pixels: upright pictures take the plain copy, opaque ones unfaded are copied without blending (and
// when the first of them covers the whole output it is not cleared first), commands with alpha 0 are skipped,
// and when the caller passes the surface a software renderer draws
// into, see-through fills are blended on it directly (SDL's own loop for them has no fast path for RGBA32).

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>

#include "platform/draw_list.h"
#include "screen_fit.h"
#include "text_cache.h"
#include "texture_cache.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Color;
struct SDL_FRect;
struct SDL_Rect;

namespace velmora {

class DrawListRenderer {
 public:
  // `softwareTarget`: the surface `renderer` draws into when it is a software renderer over a surface (nullptr
  // otherwise, or when unknown: the fills then stay with SDL).
  DrawListRenderer(SDL_Renderer* renderer, std::optional<std::filesystem::path> fontFile,
                   SDL_Surface* softwareTarget = nullptr);

  // Clears the output (black bars), then draws the list into the letterboxed design screen.
  void Render(const DrawList& list, int outputWidth, int outputHeight);

  const TextureCache& textures() const { return textures_; }
  const TextCache& texts() const { return texts_; }

 private:
  struct Frame;  // the mapping of this frame

  bool FirstCoversOutput(const DrawList& list, const Frame& frame, int width, int height);
  void DrawSprite(const DrawCommand& command, const Frame& frame);
  void DrawFilled(const DrawCommand& command, const Frame& frame);
  void DrawText(const DrawCommand& command, const Frame& frame);
  void FillUpright(const SDL_FRect& rect, SDL_Color color);
  void ApplyClip(const DrawCommand& command, const Frame& frame);
  void SetClip(const SDL_Rect& clip);
  void CopyQuad(SDL_Texture* texture, const std::array<Vector2, 4>& corners, SDL_Color color, bool opaque);

  SDL_Renderer* renderer_;
  SDL_Surface* softwareTarget_;
  struct Box {
    int x = 0, y = 0, w = 0, h = 0;
  };
  Box clip_;  // the clip set last, within the software target
  TextureCache textures_;
  TextCache texts_;
  std::uint64_t frameNumber_ = 0;
};

}  // namespace velmora
