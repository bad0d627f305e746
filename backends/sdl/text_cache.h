#pragma once
// Text drawn with the Japanese font: broken into lines that fit the box, aligned in it, rendered once into a
// texture and kept by (string, pixel size, box, alignment). Glyphs are rendered white; the colour and alpha
// are applied as texture modulation when drawn, so a fading text does not render a new texture each frame.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace velmora {

enum class TextAlignX { Left, Center, Right };
enum class TextAlignY { Top, Middle, Bottom };

// Lines are aligned in the box. Text that does not fit the box overflows it (below, or sideways without
// wrapping) rather than being cut: a message is never silently shortened.
struct TextLayout {
  int pixelSize = 0;   // font size in output pixels
  int boxWidth = 0;    // output pixels
  int boxHeight = 0;   // output pixels
  bool wrap = true;    // break lines to the box width (only when the box has a width)
  int lineSpacingPercent = 100;
  TextAlignX alignX = TextAlignX::Left;
  TextAlignY alignY = TextAlignY::Top;
};

struct RenderedText {
  SDL_Texture* texture = nullptr;  // nullptr for an empty text or when no font is loaded
  int width = 0;                   // the texture: what the lines cover, inside the box or past it on overflow
  int height = 0;
  int boxX = 0;                    // where the box's upper-left corner is in the texture's pixels (may be
  int boxY = 0;                    // negative: the lines start inside the box)
};

class TextCache {
 public:
  TextCache(SDL_Renderer* renderer, std::optional<std::filesystem::path> fontFile);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  bool hasFont() const { return fontFile_.has_value(); }
  // The texture for this text, rendered on first use. `frame` ages entries: when the cache is full, those
  // not used in the last frames are dropped.
  RenderedText Get(std::string_view text, const TextLayout& layout, std::uint64_t frame);
  std::size_t size() const { return entries_.size(); }

 private:
  struct Key {
    std::string text;
    TextLayout layout;
  };
  struct KeyView {
    std::string_view text;
    TextLayout layout;
  };
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(const KeyView& k) const;
    std::size_t operator()(const Key& k) const { return (*this)(KeyView{k.text, k.layout}); }
  };
  struct KeyEqual {
    using is_transparent = void;
    static KeyView View(const Key& k) { return {k.text, k.layout}; }
    static KeyView View(const KeyView& k) { return k; }
    template <typename A, typename B>
    bool operator()(const A& a, const B& b) const {
      const KeyView x = View(a);
      const KeyView y = View(b);
      return x.text == y.text && x.layout.pixelSize == y.layout.pixelSize && x.layout.boxWidth == y.layout.boxWidth &&
             x.layout.boxHeight == y.layout.boxHeight && x.layout.wrap == y.layout.wrap &&
             x.layout.lineSpacingPercent == y.layout.lineSpacingPercent && x.layout.alignX == y.layout.alignX &&
             x.layout.alignY == y.layout.alignY;
    }
  };
  struct Entry {
    RenderedText rendered;
    std::uint64_t lastUsed = 0;
  };

  TTF_Font* Font(int pixelSize);
  RenderedText Render(std::string_view text, const TextLayout& layout);
  void DropStale(std::uint64_t frame);

  SDL_Renderer* renderer_;
  std::optional<std::filesystem::path> fontFile_;
  std::map<int, TTF_Font*> fonts_;  // by pixel size; nullptr when that size failed to open
  std::unordered_map<Key, Entry, KeyHash, KeyEqual> entries_;
};

}  // namespace velmora
