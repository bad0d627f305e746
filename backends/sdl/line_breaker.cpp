#include "line_breaker.h"

#include <algorithm>
#include <cstdint>

namespace velmora {
namespace {

// Length of the UTF-8 sequence starting with `lead`; a stray continuation byte counts as one.
std::size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

// The caller must make sure that `length` bytes exist at `pos`. For the bytes E3 81 82 the parts
// are 0x3000, 0x40 and 0x02, giving U+3042.
char32_t DecodeAt(std::string_view s, std::size_t pos, std::size_t length) {
  const auto byte = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(s[pos + i])); };
  switch (length) {
    case 2: return ((byte(0) & 0x1F) << 6) | (byte(1) & 0x3F);
    case 3: return ((byte(0) & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
    case 4: return ((byte(0) & 0x07) << 18) | ((byte(1) & 0x3F) << 12) | ((byte(2) & 0x3F) << 6) | (byte(3) & 0x3F);
    default: return byte(0);
  }
}

bool IsWide(char32_t c) {  // scripts written without spaces: a line may break around each character
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
         (c >= 0x20000 && c <= 0x3FFFF);
}

// Characters a line never starts with: closing brackets and punctuation, small kana, iteration and length
// marks, the dashes of a trailing "――", and the Latin punctuation a Japanese sentence may end with ("鍵だ!").
bool NoBreakBefore(char32_t c) {
  static constexpr std::u32string_view kClosing =
      U"、。，．・：；？！ー」』）］｝〕〉》】〙〗…‥―—〜～々ゝゞヽヾ"
      U"ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ"
      U",.!?:;)]}%’”";
  return kClosing.find(c) != std::u32string_view::npos;
}

bool NoBreakAfter(char32_t c) {
  static constexpr std::u32string_view kOpening = U"「『（［｛〔〈《【〘〖([{‘“";
  return kOpening.find(c) != std::u32string_view::npos;
}

// A full stop or comma may hang past the right edge (its glyph is drawn in the left half of its cell), so a line
// that just fits does not push its last character and the "。" onto a line of their own.
bool Hangs(char32_t c) { return c == U'。' || c == U'、' || c == U'，' || c == U'．'; }

struct Glyph {
  std::uint32_t begin;  // byte offset; a paragraph is far shorter than 4 GiB
  char32_t code;
};

std::vector<Glyph> Glyphs(std::string_view text) {
  std::vector<Glyph> glyphs;
  glyphs.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t length = SequenceLength(static_cast<unsigned char>(text[pos]));
    if (pos + length > text.size()) length = text.size() - pos;
    glyphs.push_back({static_cast<std::uint32_t>(pos), DecodeAt(text, pos, length)});
    pos += length;
  }
  return glyphs;
}

// Break opportunities of one paragraph: the glyph indices a new line may start at.
bool CanBreakBefore(const std::vector<Glyph>& g, std::size_t i) {
  if (i == 0 || i >= g.size()) return false;
  const char32_t prev = g[i - 1].code;
  const char32_t cur = g[i].code;
  // The order of these tests matters: spaces stay at the end of the line before them, where they
  // are trimmed, and a break after a space is allowed even before closing punctuation.
  if (cur == U' ') return false;
  if (prev == U' ') return true;
  if (NoBreakBefore(cur) || NoBreakAfter(prev)) return false;
  // In "ab漢字" a line may break before 漢 and before 字, but not between a and b.
  return IsWide(prev) || IsWide(cur);
}

std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// Each line is found by a doubling then halving search for the longest start of the rest that fits, so the
// text measured for one line is a few times the line, never the rest of the paragraph: the work grows with the
// length of the text, not with its square.
class ParagraphBreaker {
 public:
  // Keeps views and references to its arguments, so it must not outlive the call that made it.
  ParagraphBreaker(std::string_view text, int maxWidth, const MeasureText& measure, std::vector<std::string>& out)
      : text_(text), glyphs_(Glyphs(text)), maxWidth_(maxWidth), measure_(measure), out_(out) {}

  void Run() {
    std::vector<Line> lines;
    std::size_t start = SkipSpaces(0);
    while (start < glyphs_.size()) {
      const std::size_t end = LineEnd(start);
      lines.push_back({start, end});
      start = SkipSpaces(end);
    }
    AvoidLoneLastCharacter(lines);
    for (const Line& line : lines) out_.emplace_back(TrimRight(Slice(line.start, line.end)));
  }

 private:
  struct Line {
    std::size_t start;
    std::size_t end;
  };

  // A paragraph that would end on a line of one character (closing marks beside it not counted, "た。")
  // takes the last piece of the line before down with it, where that still fits: a lone character reads as
  // a mistake. The line before keeps all but its last break opportunity's worth.
  void AvoidLoneLastCharacter(std::vector<Line>& lines) const {
    if (lines.size() < 2) return;
    Line& last = lines.back();
    std::size_t characters = 0;
    for (std::size_t i = last.start; i < last.end; ++i) {
      if (glyphs_[i].code != U' ' && !NoBreakBefore(glyphs_[i].code)) ++characters;
    }
    if (characters != 1) return;
    Line& before = lines[lines.size() - 2];
    for (std::size_t i = before.end - 1; i > before.start; --i) {
      if (!CanBreakBefore(glyphs_, i)) continue;
      if (Fits(i, last.end)) {
        before.end = i;
        last.start = i;
      }
      return;  // taking more down only widens the last line
    }
  }

  std::size_t SkipSpaces(std::size_t i) const {
    while (i < glyphs_.size() && glyphs_[i].code == U' ') ++i;
    return i;
  }
  std::string_view Slice(std::size_t from, std::size_t to) const {
    const std::size_t begin = glyphs_[from].begin;
    const std::size_t endByte = to < glyphs_.size() ? glyphs_[to].begin : text_.size();
    return text_.substr(begin, endByte - begin);
  }
  // Whether glyphs [from, to) fit on one line. A longer run never fits where a shorter one does not (the
  // hanging mark only ever drops the last glyph), which is what lets LongestFit search.
  bool Fits(std::size_t from, std::size_t to) const {
    if (to > from + 1 && to <= glyphs_.size() && Hangs(glyphs_[to - 1].code)) --to;
    return measure_(TrimRight(Slice(from, to))) <= maxWidth_;
  }

  // The largest end such that [start, end) fits, at least start + 1.
  std::size_t LongestFit(std::size_t start) const {
    const std::size_t size = glyphs_.size();
    std::size_t fits = start + 1;  // one glyph always goes on a line, fitting or not
    std::size_t step = 1;
    std::size_t fails = size + 1;  // the first end known not to fit (none yet)
    while (true) {
      const std::size_t probe = std::min(size, fits + step);
      if (probe == fits) return fits;  // the whole rest fits
      if (!Fits(start, probe)) {
        fails = probe;
        break;
      }
      fits = probe;
      step *= 2;
    }
    while (fails - fits > 1) {
      const std::size_t middle = fits + (fails - fits) / 2;
      if (Fits(start, middle)) fits = middle;
      else fails = middle;
    }
    return fits;
  }

  // The glyph index the line starting at `start` ends before: the last break opportunity that still fits,
  // else (one word wider than the box) as many glyphs as fit, at least one.
  std::size_t LineEnd(std::size_t start) const {
    const std::size_t fit = LongestFit(start);
    if (fit >= glyphs_.size()) return glyphs_.size();
    for (std::size_t i = fit; i > start; --i) {
      if (CanBreakBefore(glyphs_, i)) return i;
    }
    return fit;
  }

  std::string_view text_;
  std::vector<Glyph> glyphs_;
  int maxWidth_;
  const MeasureText& measure_;
  std::vector<std::string>& out_;
};

}  // namespace

std::vector<std::string> BreakLines(std::string_view text, int maxWidth, const MeasureText& measure) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  while (true) {
    const std::size_t feed = text.find('\n', from);
    std::string_view paragraph = text.substr(from, feed == std::string_view::npos ? std::string_view::npos : feed - from);
    // Drops the carriage return of a CR LF line end, which would otherwise be measured and drawn.
    if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
    const std::size_t before = lines.size();
    if (maxWidth > 0) ParagraphBreaker(paragraph, maxWidth, measure, lines).Run();
    else lines.emplace_back(paragraph);
    if (lines.size() == before) lines.emplace_back();  // an empty paragraph is an empty line
    if (feed == std::string_view::npos) break;
    // After a final line feed this equals the text size, and the next round adds an empty line:
    // "a\n" gives "a" and "".
    from = feed + 1;
  }
  return lines;
}

}  // namespace velmora
