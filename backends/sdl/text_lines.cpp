/*
 * Breaks a text into lines through the line breaker, using the font's own measurements, and works
 * out the line advance and the widest line.
 */
#include "text_lines.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "line_breaker.h"

namespace velmora {

int MeasureLine(TTF_Font* font, std::string_view line) {
  int w = 0;
  int h = 0;
  const std::string copy(line);
  return TTF_SizeUTF8(font, copy.c_str(), &w, &h) == 0 ? w : 0;
}

std::string_view WithoutHangingMark(std::string_view line) {
  // At most one mark is removed, and a line that is nothing but a mark stays whole.
  for (std::string_view mark : {"。", "、", "，", "．"}) {
    if (line.size() > mark.size() && line.ends_with(mark)) return line.substr(0, line.size() - mark.size());
  }
  return line;
}

TextLines LayOutLines(TTF_Font* font, std::string_view text, int boxWidth, bool wrap, int lineSpacingPercent) {
  const MeasureText measure = [font](std::string_view line) { return MeasureLine(font, line); };
  TextLines out;
  out.lines = BreakLines(text, wrap && boxWidth > 0 ? boxWidth : 0, measure);
  // A font skip of 40 at 150 percent gives 60; the lower bound of 1 keeps lines advancing with
  // tiny fonts.
  out.lineSkip = std::max(1, TTF_FontLineSkip(font) * std::clamp(lineSpacingPercent, 10, 1000) / 100);
  for (const std::string& line : out.lines) {
    out.widest = std::max(out.widest, measure(line));
    out.widestInBox = std::max(out.widestInBox, measure(WithoutHangingMark(line)));
  }
  return out;
}

}  // namespace velmora
