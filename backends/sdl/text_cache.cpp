/*
 * Turns a string and its layout into a white texture and keeps it for later frames. A lookup that
 * misses opens or reuses the font for the pixel size, lays the text out in lines, renders each
 * line and joins them on one surface. The cache owns the textures and fonts, and callers get plain
 * copies of the texture pointer. The renderer must therefore outlive the cache, and SDL_ttf must
 * still be running when the fonts are closed.
 */
#include "text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "text_lines.h"
#include "platform/log.h"
#include "platform/text.h"

namespace velmora {
namespace {

constexpr int kMaxPixelSize = 400;        // beyond this a size is a mistake, not a text
constexpr std::size_t kMaxEntries = 256;  // a screen shows far fewer texts at once
constexpr std::uint64_t kStaleFrames = 2;

// The result is negative when the content is larger than the space: 130 pixels centred in 100
// start at -15 and overflow equally on both sides.
int Offset(int space, int used, int alignment) {  // alignment 0 start, 1 centre, 2 end
  const int spare = space - used;
  return alignment == 0 ? 0 : (alignment == 1 ? spare / 2 : spare);
}

}  // namespace

// Covers the same fields that KeyEqual compares, so a field added to TextLayout belongs in both.
// Stored keys are hashed through this view as well, which lets Get look a text up without copying
// the string.
std::size_t TextCache::KeyHash::operator()(const KeyView& k) const {
  std::size_t h = std::hash<std::string_view>{}(k.text);
  for (int v : {k.layout.pixelSize, k.layout.boxWidth, k.layout.boxHeight, k.layout.wrap ? 1 : 0,
                k.layout.lineSpacingPercent, static_cast<int>(k.layout.alignX), static_cast<int>(k.layout.alignY)}) {
    h ^= std::hash<int>{}(v) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  }
  return h;
}

TextCache::TextCache(SDL_Renderer* renderer, std::optional<std::filesystem::path> fontFile)
    : renderer_(renderer), fontFile_(std::move(fontFile)) {}

TextCache::~TextCache() {
  for (auto& [key, entry] : entries_) {
    if (entry.rendered.texture != nullptr) SDL_DestroyTexture(entry.rendered.texture);
  }
  for (auto& [size, font] : fonts_) {
    if (font != nullptr) TTF_CloseFont(font);
  }
}

// A failed open is stored as nullptr too, so a size is tried and logged once.
TTF_Font* TextCache::Font(int pixelSize) {
  if (!fontFile_ || pixelSize < 1 || pixelSize > kMaxPixelSize) return nullptr;
  const auto found = fonts_.find(pixelSize);
  if (found != fonts_.end()) return found->second;
  TTF_Font* font = TTF_OpenFont(fontFile_->string().c_str(), pixelSize);
  if (font == nullptr) Debug::LogError("Could not open the font " + fontFile_->string() + ": " + TTF_GetError());
  fonts_.emplace(pixelSize, font);
  return font;
}

RenderedText TextCache::Get(std::string_view text, const TextLayout& layout, std::uint64_t frame) {
  const auto found = entries_.find(KeyView{text, layout});
  if (found != entries_.end()) {
    found->second.lastUsed = frame;
    return found->second.rendered;
  }
  // This is no hard limit: when every entry was used recently nothing is dropped and the map grows
  // past it.
  if (entries_.size() >= kMaxEntries) DropStale(frame);
  // An empty result is kept as well, so a text that could not be rendered is not tried again while
  // its entry lives.
  Entry entry{Render(text, layout), frame};
  entries_.emplace(Key{std::string(text), layout}, entry);
  return entry.rendered;
}

void TextCache::DropStale(std::uint64_t frame) {
  std::erase_if(entries_, [frame](auto& item) {
    // An entry last used in frame 10 stays in frame 11 (12 > 11) and goes in frame 12. Textures
    // handed out in the current frame are therefore never destroyed here.
    if (item.second.lastUsed + kStaleFrames > frame) return false;
    if (item.second.rendered.texture != nullptr) SDL_DestroyTexture(item.second.rendered.texture);
    return true;
  });
}

RenderedText TextCache::Render(std::string_view whole, const TextLayout& layout) {
  // Texts read from files are cut where they are read; this is the last guard for one made while playing.
  const std::string_view text = BoundShownText(whole, "Text drawing");
  TTF_Font* font = Font(layout.pixelSize);
  if (font == nullptr || text.empty()) return {};
  const TextLines laidOut = LayOutLines(font, text, layout.boxWidth, layout.wrap, layout.lineSpacingPercent);
  const std::vector<std::string>& lines = laidOut.lines;
  const int lineSkip = laidOut.lineSkip;
  const int boxWidth = std::max(0, layout.boxWidth);
  const int boxHeight = std::max(0, layout.boxHeight);
  const int linesHeight = static_cast<int>(lines.size()) * lineSkip;
  const int top = Offset(boxHeight, linesHeight, static_cast<int>(layout.alignY));

  // Each line where it sits in the box (overflowing it where the alignment points away from); the texture holds
  // only what the lines cover, so drawing it never blends a box of empty pixels.
  struct PlacedLine {
    SDL_Surface* glyphs;
    int x;
    int y;
  };
  std::vector<PlacedLine> placed;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // An empty line has no glyphs, but its index still counts in y, so the lines after it keep
    // their place.
    if (lines[i].empty()) continue;
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, lines[i].c_str(), SDL_Color{255, 255, 255, 255});
    if (glyphs == nullptr) continue;
    placed.push_back({glyphs, Offset(boxWidth, glyphs->w, static_cast<int>(layout.alignX)),
                      top + static_cast<int>(i) * lineSkip});
  }
  // Starting one pixel wide and high keeps the surface size valid when no line gave any glyphs.
  // left starts at a real line, not at 0, so the empty space beside centred or right-aligned text
  // is left out.
  int left = placed.empty() ? 0 : placed.front().x;
  int right = left + 1;
  int bottom = top + 1;
  for (const PlacedLine& line : placed) {
    left = std::min(left, line.x);
    right = std::max(right, line.x + line.glyphs->w);
    bottom = std::max(bottom, line.y + line.glyphs->h);
  }
  const int width = right - left;
  const int height = bottom - top;

  SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (canvas == nullptr) {
    Debug::LogError(std::string("Could not make a text picture: ") + SDL_GetError());
    for (const PlacedLine& line : placed) SDL_FreeSurface(line.glyphs);
    return {};
  }
  SDL_FillRect(canvas, nullptr, SDL_MapRGBA(canvas->format, 255, 255, 255, 0));
  for (const PlacedLine& line : placed) {
    SDL_SetSurfaceBlendMode(line.glyphs, SDL_BLENDMODE_NONE);  // copy coverage as alpha; lines never overlap
    SDL_Rect at{line.x - left, line.y - top, line.glyphs->w, line.glyphs->h};
    SDL_BlitSurface(line.glyphs, nullptr, canvas, &at);
    SDL_FreeSurface(line.glyphs);
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, canvas);
  SDL_FreeSurface(canvas);
  if (texture == nullptr) return {};
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  // The box corner is given relative to the texture: a 60 pixel line centred in a box of 100 has
  // left 20, so boxX is -20.
  return {texture, width, height, -left, -top};
}

}  // namespace velmora
