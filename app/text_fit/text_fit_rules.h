#pragma once
// What makes a laid-out text unfit for its box: a line wider than the box, more lines than the box is tall, a
// Japanese line that starts with a closing mark or a small kana, and a page of several lines whose last line
// holds a single character (closing marks beside it not counted: "た。" is lone). A full stop or comma hanging past the right edge is not counted in a line's width
// (the line breaker lets it hang: its glyph sits in the left half of its cell).

#include <optional>
#include <string>
#include <string_view>

#include "text_lines.h"

namespace velmora {

// The box of the component that shows a text, in design pixels, and how it sets its text.
struct TextBox {
  int width = 0;
  int height = 0;
  int fontSize = 28;
  int lineSpacingPercent = 100;
  bool wrap = true;
};

// The first problem of `laidOut` in `box`, in a few words with the offending line; empty when it fits.
std::optional<std::string> TextFitProblem(const TextLines& laidOut, const TextBox& box);

}  // namespace velmora
