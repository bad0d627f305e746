#pragma once
// The lines a text is drawn in with one font at one size: broken to the box width (when wrapping) by the line
// breaker, with the advance from one line to the next. The text cache draws these lines and the text-fit check
// of the data build measures them, so what the check passes is what the player sees.

#include <string>
#include <string_view>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace velmora {

struct TextLines {
  std::vector<std::string> lines;
  int lineSkip = 1;  // pixels from the top of one line to the top of the next
  int widest = 0;    // pixels
  int widestInBox = 0;  // the same without a full stop or comma that hangs past the right edge at a line's end
  int height() const { return static_cast<int>(lines.size()) * lineSkip; }
};

// Width in pixels of one line drawn with `font` (0 when it cannot be measured).
int MeasureLine(TTF_Font* font, std::string_view line);

// `line` without a full stop or comma at its end: the line breaker lets those hang past the box's right edge.
std::string_view WithoutHangingMark(std::string_view line);

// `boxWidth` 0 or `wrap` false keeps the text's own lines.
TextLines LayOutLines(TTF_Font* font, std::string_view text, int boxWidth, bool wrap, int lineSpacingPercent);

}  // namespace velmora
