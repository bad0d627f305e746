#include "text_fit_rules.h"

#include <vector>

namespace velmora {
namespace {

std::vector<char32_t> CodePoints(std::string_view s) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < s.size();) {
    const auto lead = static_cast<unsigned char>(s[i]);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    char32_t c = length == 1 ? lead : static_cast<char32_t>(lead & (0xFFu >> (length + 1)));
    for (std::size_t k = 1; k < length && i + k < s.size(); ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(c);
    i += length;
  }
  return out;
}

// Marks a Japanese line never starts with: closing punctuation and brackets, and the small kana.
bool IsClosingMark(char32_t c) {
  static constexpr std::u32string_view kMarks =
      U"。、」』）！？，．・：；ー〕］｝〉》】…‥ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ";
  return kMarks.find(c) != std::u32string_view::npos;
}

// An ellipsis may open a paragraph ("……誰？"); the line breaker never puts one at the start of a later line.
bool MayNotStartALine(char32_t c) { return IsClosingMark(c) && c != U'…' && c != U'‥'; }

bool IsSpace(char32_t c) { return c == U' ' || c == U'\u3000'; }

std::string Quoted(std::string_view line) { return "\"" + std::string(line) + "\""; }

}  // namespace

std::optional<std::string> TextFitProblem(const TextLines& laidOut, const TextBox& box) {
  for (const std::string& line : laidOut.lines) {
    const std::vector<char32_t> chars = CodePoints(line);
    if (!chars.empty() && MayNotStartALine(chars.front())) return "a line starts with a closing mark: " + Quoted(line);
  }
  if (box.width > 0 && laidOut.widestInBox > box.width) {
    return "a line is " + std::to_string(laidOut.widestInBox) + " px wide in a box " + std::to_string(box.width) +
           " px wide";
  }
  if (box.height > 0 && laidOut.height() > box.height) {
    return std::to_string(laidOut.lines.size()) + " lines take " + std::to_string(laidOut.height()) +
           " px in a box " + std::to_string(box.height) + " px tall";
  }
  if (laidOut.lines.size() > 1) {
    // A last line of one character, closing marks beside it not counted ("た。"): the page ends on a widow.
    std::size_t count = 0;
    for (char32_t c : CodePoints(laidOut.lines.back())) {
      if (!IsSpace(c) && !IsClosingMark(c)) ++count;
    }
    if (count == 1) return "the last line is a lone character: " + Quoted(laidOut.lines.back());
  }
  return std::nullopt;
}

}  // namespace velmora
