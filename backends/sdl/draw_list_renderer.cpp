#include "draw_list_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace velmora {
namespace {

// Maps 0..1 to 0..255 with rounding, so 0.5 becomes 128. Values outside the range are clamped; NaN
// and infinities become 0 before lround, which has no defined result for them.
SDL_Color ToSdl(const Color& c) {
  const auto channel = [](float v) {
    if (!std::isfinite(v)) return Uint8{0};
    return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255.0f));
  };
  return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

SDL_FPoint ToFPoint(Vector2 v) { return {v.x, v.y}; }

// Two triangles that share the diagonal from corner 0 to corner 2.
constexpr std::array<int, 6> kQuadIndices = {0, 1, 2, 0, 2, 3};

// An anchor carries both axes: this takes the horizontal part and AlignY the vertical one. Anchors
// not listed count as left here and as top there.
TextAlignX AlignX(TextAnchor anchor) {
  switch (anchor) {
    case TextAnchor::UpperCenter: case TextAnchor::MiddleCenter: case TextAnchor::LowerCenter:
      return TextAlignX::Center;
    case TextAnchor::UpperRight: case TextAnchor::MiddleRight: case TextAnchor::LowerRight:
      return TextAlignX::Right;
    default:
      return TextAlignX::Left;
  }
}

TextAlignY AlignY(TextAnchor anchor) {
  switch (anchor) {
    case TextAnchor::MiddleLeft: case TextAnchor::MiddleCenter: case TextAnchor::MiddleRight:
      return TextAlignY::Middle;
    case TextAnchor::LowerLeft: case TextAnchor::LowerCenter: case TextAnchor::LowerRight:
      return TextAlignY::Bottom;
    default:
      return TextAlignY::Top;
  }
}

bool Unfaded(SDL_Color c) { return c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255; }

// The output rectangle of a quad (lower-left, lower-right, upper-right, upper-left) that is upright and not
// mirrored, with a size; none for any other.
std::optional<SDL_FRect> UprightTarget(const std::array<Vector2, 4>& corners) {
  const Vector2 across = corners[1] - corners[0];
  const Vector2 up = corners[3] - corners[0];
  if (!(across.y == 0.0f && across.x > 0.0f && up.x == 0.0f && up.y < 0.0f)) return std::nullopt;
  const Vector2 centre = (corners[0] + corners[2]) * 0.5f;
  const float width = across.Length();
  const float height = up.Length();
  return SDL_FRect{centre.x - width * 0.5f, centre.y - height * 0.5f, width, height};
}

// The pixels the software renderer fills for a rectangle: it truncates the corner and the size.
SDL_Rect FillArea(const SDL_FRect& rect) {
  return {static_cast<int>(rect.x), static_cast<int>(rect.y), static_cast<int>(rect.w), static_cast<int>(rect.h)};
}

// A surface whose four channels are whole bytes, so a blend can work byte by byte.
bool HasByteChannels(const SDL_Surface* surface) {
  const SDL_PixelFormat* f = surface->format;
  return f->BytesPerPixel == 4 && f->Amask != 0 && f->Rloss == 0 && f->Gloss == 0 && f->Bloss == 0 && f->Aloss == 0 &&
         f->Rshift % 8 == 0 && f->Gshift % 8 == 0 && f->Bshift % 8 == 0 && f->Ashift % 8 == 0 && !SDL_MUSTLOCK(surface);
}

std::size_t ByteOf(Uint8 shift) {
  const std::size_t index = shift / 8u;
  return SDL_BYTEORDER == SDL_LIL_ENDIAN ? index : 3u - index;
}

constexpr std::size_t kBlendChunk = 64;  // bytes of whole pixels

// d = d * keep / 255 + pattern for `count` bytes; x / 255 (x <= 255 * 255) in 16 bits so that it vectorises.
void BlendBytes(Uint8* at, const std::array<Uint8, kBlendChunk>& pattern, std::size_t count, std::uint16_t keep) {
  for (std::size_t i = 0; i < count; ++i) {
    const auto x = static_cast<std::uint16_t>(at[i] * keep);
    at[i] = static_cast<Uint8>((static_cast<std::uint16_t>(x + 1u + (x >> 8u)) >> 8u) + pattern[i]);
  }
}

// SDL's blended fill on the surface's own bytes, with SDL's arithmetic (the colour premultiplied by alpha, then
// every channel d = d * (255 - a) / 255 + c, alpha included with c = a), so the pixels come out the same. SDL has
// no fast path for the RGBA32 layout and takes about 10 ms for a full-screen dim; this loop vectorises.
void BlendFill(SDL_Surface* surface, const SDL_Rect& area, SDL_Color color) {
  const auto mul = [](unsigned a, unsigned b) { return static_cast<Uint8>(a * b / 255u); };
  const SDL_PixelFormat* f = surface->format;
  std::array<Uint8, 4> add{};
  add[ByteOf(f->Rshift)] = mul(color.r, color.a);
  add[ByteOf(f->Gshift)] = mul(color.g, color.a);
  add[ByteOf(f->Bshift)] = mul(color.b, color.a);
  add[ByteOf(f->Ashift)] = color.a;
  std::array<Uint8, kBlendChunk> pattern{};  // the colour laid out over whole pixels
  for (std::size_t i = 0; i < kBlendChunk; ++i) pattern[i] = add[i % 4];
  const auto keep = static_cast<std::uint16_t>(255u - color.a);
  const std::size_t bytes = static_cast<std::size_t>(area.w) * 4u;
  for (int y = area.y; y < area.y + area.h; ++y) {
    Uint8* row = static_cast<Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch +
                 static_cast<std::ptrdiff_t>(area.x) * 4;
    std::size_t start = 0;
    for (; start + kBlendChunk <= bytes; start += kBlendChunk) BlendBytes(row + start, pattern, kBlendChunk, keep);
    BlendBytes(row + start, pattern, bytes - start, keep);
  }
}

// Zero, negative and non-finite sizes become 0, and so does anything below one half.
int RoundPositive(float v) { return std::isfinite(v) && v > 0.0f ? static_cast<int>(std::lround(v)) : 0; }

}  // namespace

// World -> design screen through the recorded camera, then -> output pixels through the fit.
struct DrawListRenderer::Frame {
  ScreenFit fit;
  Vector2 cameraCentre;
  Vector2 viewportCentre;   // design-screen pixels
  float pixelsPerUnit = Design::kPixelsPerUnit;  // design-screen pixels per world unit
  SDL_Rect designArea{};    // the design screen in output pixels

  // There is no sign change in the first step, so design-screen y runs the same way as world y. At
  // 100 pixels per unit, a point 2 units right of the camera lands 200 design pixels right of the
  // viewport centre.
  Vector2 ToOutput(Vector2 world) const {
    const Vector2 screen = viewportCentre + (world - cameraCentre) * pixelsPerUnit;
    return fit.ScreenToOutput(screen);
  }
  // Scale for sizes given in design pixels. At the usual zoom it equals fit.scale; when the camera
  // shows half the usual height, pixelsPerUnit doubles and text grows with it.
  float OutputPerDesignPixel() const { return fit.scale * pixelsPerUnit / Design::kPixelsPerUnit; }
};

DrawListRenderer::DrawListRenderer(SDL_Renderer* renderer, std::optional<std::filesystem::path> fontFile,
                                   SDL_Surface* softwareTarget)
    : renderer_(renderer),
      softwareTarget_(softwareTarget != nullptr && HasByteChannels(softwareTarget) ? softwareTarget : nullptr),
      textures_(renderer),
      texts_(renderer, std::move(fontFile)) {}

// The clip the renderer applies, as the software renderer applies it: never beyond the output.
void DrawListRenderer::SetClip(const SDL_Rect& clip) {
  SDL_RenderSetClipRect(renderer_, &clip);
  if (softwareTarget_ == nullptr) return;
  const SDL_Rect whole{0, 0, softwareTarget_->w, softwareTarget_->h};
  SDL_Rect inside{};
  if (SDL_IntersectRect(&clip, &whole, &inside) == SDL_FALSE) inside = {0, 0, 0, 0};
  clip_ = {inside.x, inside.y, inside.w, inside.h};
}

void DrawListRenderer::Render(const DrawList& list, int outputWidth, int outputHeight) {
  ++frameNumber_;
  Frame frame;
  frame.fit = ScreenFit::For(outputWidth, outputHeight);
  frame.cameraCentre = list.cameraPosition.xy();
  const Rect& vp = list.cameraViewport;
  frame.viewportCentre = {(vp.x + vp.width * 0.5f) * Design::kWidth, (vp.y + vp.height * 0.5f) * Design::kHeight};
  const float halfHeight = list.cameraOrthographicSize > 0.0f ? list.cameraOrthographicSize : Design::kOrthographicSize;
  frame.pixelsPerUnit = vp.height * Design::kHeight * 0.5f / halfHeight;
  frame.designArea = {static_cast<int>(std::lround(frame.fit.offsetX)), static_cast<int>(std::lround(frame.fit.offsetY)),
                      static_cast<int>(std::lround(Design::kWidth * frame.fit.scale)),
                      static_cast<int>(std::lround(Design::kHeight * frame.fit.scale))};

  SDL_RenderSetClipRect(renderer_, nullptr);
  if (!FirstCoversOutput(list, frame, outputWidth, outputHeight)) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SetClip(frame.designArea);  // the bars stay black

  for (const DrawCommand& command : list) {
    switch (command.type) {
      case DrawCommandType::Sprite: DrawSprite(command, frame); break;
      case DrawCommandType::FilledRect: DrawFilled(command, frame); break;
      case DrawCommandType::Text: DrawText(command, frame); break;
      case DrawCommandType::PushClip:
      case DrawCommandType::PopClip: ApplyClip(command, frame); break;
    }
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
}

// True when the list starts with an opaque picture, unfaded and upright, over every output pixel (no bars): it
// replaces them all, so clearing first would be work thrown away.
bool DrawListRenderer::FirstCoversOutput(const DrawList& list, const Frame& frame, int width, int height) {
  if (list.size() == 0) return false;
  const DrawCommand& first = *list.begin();
  const SDL_Rect& area = frame.designArea;
  if (first.type != DrawCommandType::Sprite || !first.sprite || area.x != 0 || area.y != 0 || area.w != width ||
      area.h != height || !Unfaded(ToSdl(first.color))) {
    return false;
  }
  const TextureCache::Picture picture = textures_.Get(*first.sprite);
  const std::optional<SDL_FRect> target =
      UprightTarget({frame.ToOutput(first.corners[0]), frame.ToOutput(first.corners[1]),
                     frame.ToOutput(first.corners[2]), frame.ToOutput(first.corners[3])});
  if (picture.texture == nullptr || !picture.opaque || !target) return false;
  const SDL_Rect pixels = FillArea(*target);  // the copy truncates its rectangle as the fill does
  return pixels.x <= 0 && pixels.y <= 0 && pixels.x + pixels.w >= width && pixels.y + pixels.h >= height;
}

void DrawListRenderer::DrawSprite(const DrawCommand& command, const Frame& frame) {
  if (!command.sprite) return;
  const TextureCache::Picture picture = textures_.Get(*command.sprite);
  if (picture.texture == nullptr) return;
  CopyQuad(picture.texture,
           {frame.ToOutput(command.corners[0]), frame.ToOutput(command.corners[1]), frame.ToOutput(command.corners[2]),
            frame.ToOutput(command.corners[3])},
           ToSdl(command.color), picture.opaque);
}

void DrawListRenderer::DrawFilled(const DrawCommand& command, const Frame& frame) {
  const SDL_Color color = ToSdl(command.color);
  if (color.a == 0) return;  // blending it would leave every pixel as it is
  std::array<SDL_Vertex, 4> vertices{};
  for (std::size_t i = 0; i < 4; ++i) vertices[i] = {ToFPoint(frame.ToOutput(command.corners[i])), color, {0.0f, 0.0f}};
  if (vertices[0].position.y == vertices[1].position.y && vertices[0].position.x == vertices[3].position.x) {
    // Upright rectangles (curtains, fades, panels) take the plain fill.
    const SDL_FRect rect = {std::min(vertices[0].position.x, vertices[1].position.x),
                            std::min(vertices[3].position.y, vertices[0].position.y),
                            std::abs(vertices[1].position.x - vertices[0].position.x),
                            std::abs(vertices[0].position.y - vertices[3].position.y)};
    FillUpright(rect, color);
    return;
  }
  SDL_RenderGeometry(renderer_, nullptr, vertices.data(), 4, kQuadIndices.data(), 6);
}

// An opaque colour is a plain fill (blending it gives the same pixels); a see-through one is blended here on
// the target's pixels when the software target is known.
void DrawListRenderer::FillUpright(const SDL_FRect& rect, SDL_Color color) {
  if (color.a != 255 && softwareTarget_ != nullptr) {
    SDL_Rect area{};
    const SDL_Rect filled = FillArea(rect);
    const SDL_Rect clip{clip_.x, clip_.y, clip_.w, clip_.h};
    if (SDL_IntersectRect(&filled, &clip, &area) == SDL_FALSE) return;
    SDL_RenderFlush(renderer_);  // what is queued lands first
    BlendFill(softwareTarget_, area, color);
    return;
  }
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
  if (color.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_RenderFillRectF(renderer_, &rect);
  if (color.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// Draws a whole texture onto a quad given in output pixels (lower-left, lower-right, upper-right, upper-left).
// Quads are rectangles, turned and perhaps mirrored. Upright ones (nearly all) take the plain copy: the software
// renderer's turned copy duplicates the whole picture on every call, even unturned. Turned or mirrored ones go
// through the turned copy: the software renderer's triangle path shifts one half of large pictures.
void DrawListRenderer::CopyQuad(SDL_Texture* texture, const std::array<Vector2, 4>& corners, SDL_Color color,
                                bool opaque) {
  if (color.a == 0) return;  // blending it would leave every pixel as it is
  SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(texture, color.a);
  if (const std::optional<SDL_FRect> target = UprightTarget(corners)) {
    // An opaque picture drawn unfaded replaces what is below it: blending would give the same pixels, slower.
    SDL_SetTextureBlendMode(texture, opaque && Unfaded(color) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderCopyF(renderer_, texture, nullptr, &*target);
    return;
  }
  const Vector2 across = corners[1] - corners[0];  // texture u
  const Vector2 up = corners[3] - corners[0];      // against texture v
  const float width = across.Length();
  const float height = up.Length();
  if (!(width > 0.0f) || !(height > 0.0f)) return;
  // Output y runs down, so an unmirrored quad turns "up" clockwise from "across": a negative cross product.
  const bool mirrored = across.x * up.y - across.y * up.x > 0.0f;
  const Vector2 direction = mirrored ? Vector2{-across.x, -across.y} : across;
  const Vector2 centre = (corners[0] + corners[2]) * 0.5f;
  const SDL_FRect target = {centre.x - width * 0.5f, centre.y - height * 0.5f, width, height};
  const double angle = std::atan2(static_cast<double>(direction.y), static_cast<double>(direction.x)) * 180.0 / M_PI;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_RenderCopyExF(renderer_, texture, nullptr, &target, angle, nullptr, mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

void DrawListRenderer::DrawText(const DrawCommand& command, const Frame& frame) {
  if (command.text.empty()) return;
  // The box in output pixels, from its corners (which may be turned).
  const Vector2 lowerLeft = frame.ToOutput(command.corners[0]);
  const Vector2 lowerRight = frame.ToOutput(command.corners[1]);
  const Vector2 upperLeft = frame.ToOutput(command.corners[3]);
  const Vector2 across = lowerRight - lowerLeft;
  const Vector2 down = lowerLeft - upperLeft;
  TextLayout layout;
  layout.pixelSize = RoundPositive(command.fontSize * frame.OutputPerDesignPixel());
  layout.boxWidth = RoundPositive(across.Length());
  layout.boxHeight = RoundPositive(down.Length());
  layout.wrap = command.wrap;
  layout.lineSpacingPercent = RoundPositive(command.lineSpacing * 100.0f);
  layout.alignX = AlignX(command.alignment);
  layout.alignY = AlignY(command.alignment);
  const RenderedText rendered = texts_.Get(command.text, layout, frameNumber_);
  if (rendered.texture == nullptr) return;

  // Texture pixel (u, v) sits at upperLeft + (u - boxX) * unitAcross + (v - boxY) * unitDown.
  const float len = across.Length();
  const float height = down.Length();
  const Vector2 unitAcross = len > 0.0f ? across / len : Vector2{1.0f, 0.0f};
  const Vector2 unitDown = height > 0.0f ? down / height : Vector2{0.0f, 1.0f};
  const auto at = [&](float u, float v) {
    return upperLeft + unitAcross * (u - static_cast<float>(rendered.boxX)) +
           unitDown * (v - static_cast<float>(rendered.boxY));
  };
  const float w = static_cast<float>(rendered.width);
  const float h = static_cast<float>(rendered.height);
  CopyQuad(rendered.texture, {at(0.0f, h), at(w, h), at(w, 0.0f), at(0.0f, 0.0f)}, ToSdl(command.color), false);
}

void DrawListRenderer::ApplyClip(const DrawCommand& command, const Frame& frame) {
  if (!command.clipActive) {
    SetClip(frame.designArea);
    return;
  }
  const Rect& b = command.bounds;
  const Vector2 a = frame.ToOutput({b.x, b.yMax()});  // upper-left in output pixels
  const Vector2 c = frame.ToOutput({b.xMax(), b.y});  // lower-right
  const int left = static_cast<int>(std::floor(std::min(a.x, c.x)));
  const int top = static_cast<int>(std::floor(std::min(a.y, c.y)));
  const int right = static_cast<int>(std::ceil(std::max(a.x, c.x)));
  const int bottom = static_cast<int>(std::ceil(std::max(a.y, c.y)));
  SDL_Rect clip{left, top, std::max(0, right - left), std::max(0, bottom - top)};
  SDL_Rect inside{};
  if (SDL_IntersectRect(&clip, &frame.designArea, &inside) == SDL_FALSE) inside = {frame.designArea.x, frame.designArea.y, 0, 0};
  if (inside.w == 0 || inside.h == 0) inside = {-1, -1, 1, 1};  // nothing visible
  SetClip(inside);
}

}  // namespace velmora
