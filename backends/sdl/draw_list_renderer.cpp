/*
 * Replays a recorded draw list through SDL. Render works out the Frame mapping once, clears the
 * output and walks the commands in list order, so later ones cover earlier ones. Sprites and texts
 * fetch a texture from their cache and end in CopyQuad, which turns four output corners into one
 * rotated, perhaps mirrored copy; filled rectangles go to SDL without a texture. The clip
 * rectangle is renderer state shared by the commands: clip commands replace it and Render drops it
 * at the end.
 */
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

DrawListRenderer::DrawListRenderer(SDL_Renderer* renderer, std::optional<std::filesystem::path> fontFile)
    : renderer_(renderer), textures_(renderer), texts_(renderer, std::move(fontFile)) {}

void DrawListRenderer::Render(const DrawList& list, int outputWidth, int outputHeight) {
  // Raised once per Render, so the text lookups of one frame share a number that differs from the
  // last frame's.
  ++frameNumber_;
  Frame frame;
  frame.fit = ScreenFit::For(outputWidth, outputHeight);
  frame.cameraCentre = list.cameraPosition.xy();
  const Rect& vp = list.cameraViewport;
  // The viewport is given in fractions of the design screen: x = 0 and width = 1 put the centre at
  // half of kWidth.
  frame.viewportCentre = {(vp.x + vp.width * 0.5f) * Design::kWidth, (vp.y + vp.height * 0.5f) * Design::kHeight};
  // The orthographic size is half the visible height in world units and is divided by below, so
  // zero or less falls back to the design value.
  const float halfHeight = list.cameraOrthographicSize > 0.0f ? list.cameraOrthographicSize : Design::kOrthographicSize;
  // A viewport 1000 design pixels high with an orthographic size of 5 gives 1000 * 0.5 / 5 = 100
  // pixels per unit.
  frame.pixelsPerUnit = vp.height * Design::kHeight * 0.5f / halfHeight;
  frame.designArea = {static_cast<int>(std::lround(frame.fit.offsetX)), static_cast<int>(std::lround(frame.fit.offsetY)),
                      static_cast<int>(std::lround(Design::kWidth * frame.fit.scale)),
                      static_cast<int>(std::lround(Design::kHeight * frame.fit.scale))};

  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  // Blending for fills and untextured geometry, so fades and curtains can be translucent; textures
  // carry a blend mode of their own.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RenderSetClipRect(renderer_, &frame.designArea);  // the bars stay black

  for (const DrawCommand& command : list) {
    switch (command.type) {
      case DrawCommandType::Sprite: DrawSprite(command, frame); break;
      case DrawCommandType::FilledRect: DrawFilled(command, frame); break;
      case DrawCommandType::Text: DrawText(command, frame); break;
      // Push and pop are handled alike, because each clip command carries the state to apply; no
      // stack is kept here.
      case DrawCommandType::PushClip:
      case DrawCommandType::PopClip: ApplyClip(command, frame); break;
    }
  }
  // The clip would otherwise stay on the renderer after the frame, for instance when a list ends
  // inside a clip.
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void DrawListRenderer::DrawSprite(const DrawCommand& command, const Frame& frame) {
  if (!command.sprite) return;
  SDL_Texture* texture = textures_.Get(*command.sprite);
  if (texture == nullptr) return;
  CopyQuad(texture, {frame.ToOutput(command.corners[0]), frame.ToOutput(command.corners[1]),
                     frame.ToOutput(command.corners[2]), frame.ToOutput(command.corners[3])},
           ToSdl(command.color));
}

void DrawListRenderer::DrawFilled(const DrawCommand& command, const Frame& frame) {
  const SDL_Color color = ToSdl(command.color);
  std::array<SDL_Vertex, 4> vertices{};
  for (std::size_t i = 0; i < 4; ++i) vertices[i] = {ToFPoint(frame.ToOutput(command.corners[i])), color, {0.0f, 0.0f}};
  // Tests that the bottom edge is level and the left edge upright, by exact comparison: a
  // rectangle turned even slightly takes the triangles below. The min and abs calls keep the size
  // positive when the corners are mirrored.
  if (vertices[0].position.y == vertices[1].position.y && vertices[0].position.x == vertices[3].position.x) {
    // Upright rectangles (curtains, fades, panels) take the plain fill.
    const SDL_FRect rect = {std::min(vertices[0].position.x, vertices[1].position.x),
                            std::min(vertices[3].position.y, vertices[0].position.y),
                            std::abs(vertices[1].position.x - vertices[0].position.x),
                            std::abs(vertices[0].position.y - vertices[3].position.y)};
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderFillRectF(renderer_, &rect);
    return;
  }
  SDL_RenderGeometry(renderer_, nullptr, vertices.data(), 4, kQuadIndices.data(), 6);
}

// Draws a whole texture onto a quad given in output pixels (lower-left, lower-right, upper-right, upper-left).
// Quads are rectangles, turned and perhaps mirrored, so they go through the rotated copy: the software
// renderer's triangle path shifts one half of large pictures and is several times slower.
void DrawListRenderer::CopyQuad(SDL_Texture* texture, const std::array<Vector2, 4>& corners, SDL_Color color) {
  const Vector2 across = corners[1] - corners[0];  // texture u
  const Vector2 up = corners[3] - corners[0];      // against texture v
  const float width = across.Length();
  const float height = up.Length();
  // Written as negations so that a NaN length is skipped along with a zero one.
  if (!(width > 0.0f) || !(height > 0.0f)) return;
  // Output y runs down, so an unmirrored quad turns "up" clockwise from "across": a negative cross product.
  const bool mirrored = across.x * up.y - across.y * up.x > 0.0f;
  // SDL flips the texture first and then turns it, so a mirrored quad takes its angle from the
  // reversed edge. With lower-left (100, 50), lower-right (0, 50) and upper-left (100, 0), the
  // cross product is 5000: mirrored, direction (100, 0), angle 0, flipped sideways. A quad
  // mirrored top to bottom comes out as a flip plus a half turn.
  const Vector2 direction = mirrored ? Vector2{-across.x, -across.y} : across;
  const double angle = std::atan2(static_cast<double>(direction.y), static_cast<double>(direction.x)) * 180.0 / M_PI;
  // The middle of the diagonal stays put under rotation. The target is therefore the unturned
  // rectangle around it, and the null centre passed below makes SDL turn it about that point.
  const Vector2 centre = (corners[0] + corners[2]) * 0.5f;
  const SDL_FRect target = {centre.x - width * 0.5f, centre.y - height * 0.5f, width, height};
  // Modulation stays on the texture, so it is set for each copy; a texture drawn again would
  // otherwise keep its previous colour.
  SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(texture, color.a);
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
  // Edge lengths and not coordinate differences, so a turned box keeps its size.
  layout.boxWidth = RoundPositive(across.Length());
  layout.boxHeight = RoundPositive(down.Length());
  layout.wrap = command.wrap;
  // A factor becomes a whole percentage: 1.2 gives 120.
  layout.lineSpacingPercent = RoundPositive(command.lineSpacing * 100.0f);
  layout.alignX = AlignX(command.alignment);
  layout.alignY = AlignY(command.alignment);
  const RenderedText rendered = texts_.Get(command.text, layout, frameNumber_);
  if (rendered.texture == nullptr) return;

  // Texture pixel (u, v) sits at upperLeft + (u - boxX) * unitAcross + (v - boxY) * unitDown.
  const float len = across.Length();
  const float height = down.Length();
  // A box without width or height has no direction to divide out, so the axes fall back to right
  // and down on the output.
  const Vector2 unitAcross = len > 0.0f ? across / len : Vector2{1.0f, 0.0f};
  const Vector2 unitDown = height > 0.0f ? down / height : Vector2{0.0f, 1.0f};
  // With boxX = 10, u = 10 lands on the box's left edge and u = 0 ten pixels outside it, so a
  // texture may reach beyond its box.
  const auto at = [&](float u, float v) {
    return upperLeft + unitAcross * (u - static_cast<float>(rendered.boxX)) +
           unitDown * (v - static_cast<float>(rendered.boxY));
  };
  const float w = static_cast<float>(rendered.width);
  const float h = static_cast<float>(rendered.height);
  // v grows downwards, so v = h gives the two lower corners that CopyQuad expects first. The
  // colour is not part of the layout; it is applied here as modulation.
  CopyQuad(rendered.texture, {at(0.0f, h), at(w, h), at(w, 0.0f), at(0.0f, 0.0f)}, ToSdl(command.color));
}

void DrawListRenderer::ApplyClip(const DrawCommand& command, const Frame& frame) {
  if (!command.clipActive) {
    // Back to the design screen and not to no clip at all, which would let pictures run over the
    // bars.
    SDL_RenderSetClipRect(renderer_, &frame.designArea);
    return;
  }
  const Rect& b = command.bounds;
  const Vector2 a = frame.ToOutput({b.x, b.yMax()});  // upper-left in output pixels
  const Vector2 c = frame.ToOutput({b.xMax(), b.y});  // lower-right
  // Rounds outwards so that partly covered pixels stay visible: edges at 10.3 and 20.2 become 10
  // and 21, a width of 11.
  const int left = static_cast<int>(std::floor(std::min(a.x, c.x)));
  const int top = static_cast<int>(std::floor(std::min(a.y, c.y)));
  const int right = static_cast<int>(std::ceil(std::max(a.x, c.x)));
  const int bottom = static_cast<int>(std::ceil(std::max(a.y, c.y)));
  SDL_Rect clip{left, top, std::max(0, right - left), std::max(0, bottom - top)};
  SDL_Rect inside{};
  if (SDL_IntersectRect(&clip, &frame.designArea, &inside) == SDL_FALSE) inside = {frame.designArea.x, frame.designArea.y, 0, 0};
  // One pixel outside the output stands for an empty clip, so later commands draw nothing visible
  // until the next clip command.
  if (inside.w == 0 || inside.h == 0) inside = {-1, -1, 1, 1};  // nothing visible
  SDL_RenderSetClipRect(renderer_, &inside);
}

}  // namespace velmora
