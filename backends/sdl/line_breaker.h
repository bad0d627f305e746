#pragma once
// Breaks a UTF-8 text into lines that fit a width: at line feeds, at spaces, and between any two Japanese
// characters (never before closing punctuation such as "、" or "」", never after "「"). A word wider than the box is split
// between characters. Measuring is passed in, so the rules are testable without a font.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

using MeasureText = std::function<int(std::string_view)>;  // pixel width of one line

std::vector<std::string> BreakLines(std::string_view text, int maxWidth, const MeasureText& measure);

}  // namespace velmora
