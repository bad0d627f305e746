#pragma once
// Text: a label drawn in its object's rectangle (Transform::size), font size in design pixels, aligned by
// anchor, wrapped at the rectangle's width unless wrap is off. Labels take no pointer presses unless
// raycastTarget is set.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/canvas.h"
#include "platform/color.h"
#include "platform/component.h"

namespace velmora {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

// The longest text any box of the game can show (bytes of UTF-8: some 2,700 Japanese characters, more than a
// whole screen holds at the smallest font). Texts read from tables, templates and saves are cut to it, so a
// damaged or hostile file cannot make the game lay out megabytes of text.
inline constexpr std::size_t kMaxShownTextBytes = 8 * 1024;

// `text` cut to kMaxShownTextBytes at a character boundary; a cut is logged with `where` (what the text was
// read from) and the length it had.
std::string_view BoundShownText(std::string_view text, std::string_view where);
void BoundShownText(std::string& text, std::string_view where);

class Text : public Component {
 public:
  static constexpr float kDefaultFontSize = 28.0f;

  std::string text;
  float fontSize = kDefaultFontSize;
  Color color = Color::White();
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
  float lineSpacing = 1.0f;
  bool raycastTarget = false;

  Quad WorldCorners() const;
  bool ContainsPoint(Vector2 worldPoint) const;
};

}  // namespace velmora
