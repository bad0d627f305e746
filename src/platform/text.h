#pragma once
// Text: a label drawn in its object's rectangle (Transform::size), font size in design pixels, aligned by
// anchor, wrapped at the rectangle's width unless wrap is off. Labels take no pointer presses unless
// raycastTarget is set.

#include <string>

#include "platform/canvas.h"
#include "platform/color.h"
#include "platform/component.h"

namespace velmora {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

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
