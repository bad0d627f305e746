#include "line_breaker.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace velmora {
namespace {

// Every code point is 10 pixels wide, so widths are easy to reason about.
int Measure(std::string_view text) {
  int count = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so the three bytes of 鍵
  // count once and measure 10.
  for (char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return count * 10;
}

TEST(LineBreakerTest, BreaksAtSpacesLineFeedsAndBetweenJapaneseCharacters) {
  struct Case {
    const char* name;
    const char* text;
    int width;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"fits", "one two", 100, {"one two"}},
      {"at a space", "one two three", 70, {"one two", "three"}},
      {"spaces dropped at the break", "one   two", 40, {"one", "two"}},
      {"line feeds kept", "a\nb\n\nc", 100, {"a", "b", "", "c"}},
      {"CRLF", "a\r\nb", 100, {"a", "b"}},
      {"Japanese between characters", "鍵を手に入れたよ", 30, {"鍵を手", "に入れ", "たよ"}},
      {"no break before closing punctuation", "扉を開けた！", 50, {"扉を開", "けた！"}},
      {"a full stop hangs past the edge", "扉を開けた。", 50, {"扉を開けた。"}},
      {"a comma hangs and the line breaks after it", "あいう、えお", 30, {"あいう、", "えお"}},
      {"brackets stay with their word", "鍵を「扉」へ", 30, {"鍵を", "「扉」", "へ"}},
      {"Latin brackets beside Japanese", "鍵を(青)へ", 30, {"鍵を", "(青)", "へ"}},
      {"long vowel marks and small kana", "エレベーター", 30, {"エレ", "ベー", "ター"}},
      {"a trailing dash stays on the line", "走って――", 40, {"走っ", "て――"}},
      {"Latin punctuation ending a Japanese sentence", "鍵だ!", 20, {"鍵", "だ!"}},
      {"a word wider than the box is split", "abcdefgh", 30, {"abc", "def", "gh"}},
      {"mixed scripts", "Key 鍵です", 50, {"Key 鍵", "です"}},
      {"a lone last character takes a piece of the line before", "鍵を手に入れた", 30, {"鍵を手", "に入", "れた"}},
      {"a character with its full stop is lone too", "鍵を手に入れた。", 30, {"鍵を手", "に入", "れた。"}},
      {"a lone English letter takes the word before", "one two a", 70, {"one", "two a"}},
      {"each paragraph ends without a lone character", "扉を開けた\n鍵を手に入れた", 30,
       {"扉を開", "けた", "鍵を手", "に入", "れた"}},
      {"a split word keeps its last letter alone", "abcdefg", 30, {"abc", "def", "g"}},
      {"no box means no wrapping", "one two three", 0, {"one two three"}},
      {"empty text is one empty line", "", 100, {""}},
  };
  for (const Case& c : cases) EXPECT_EQ(BreakLines(c.text, c.width, Measure), c.lines) << c.name;
}

TEST(LineBreakerTest, SurvivesBrokenUtf8) {
  // E3 81 opens a three-byte character whose last byte is missing, and FF never occurs in UTF-8.
  // The literal is split because "c" would otherwise be read as another hex digit.
  const std::string broken = "ab\xE3\x81" "cd\xFF";
  const std::vector<std::string> lines = BreakLines(broken, 20, Measure);
  std::string joined;
  for (const std::string& line : lines) joined += line;
  EXPECT_EQ(joined, broken);  // nothing lost, nothing read past the end
}


// The work of breaking a text is the text handed to the measure: it must grow with the length of the text, not
// with its square, whatever the text is made of (words, Japanese, one endless word, a sea of spaces).
TEST(LineBreakerTest, MeasuresWorkInProportionToTheText) {
  struct Case {
    const char* name;
    std::string unit;  // repeated to the length of the text
  };
  const Case cases[] = {
      {"English words", "the key is under the mat "},
      {"Japanese", "鍵は机の引き出しの中にある。"},
      {"one word without a break", "x"},
      {"spaces between rare words", std::string(200, ' ') + "word"},
      {"line feeds", "a short line\n"},
  };
  constexpr std::size_t kLength = 1'000'000;  // bytes
  constexpr int kWidth = 300;                 // 30 characters a line
  for (const Case& c : cases) {
    std::string text;
    while (text.size() < kLength) text += c.unit;
    std::size_t measured = 0;
    const MeasureText counting = [&measured](std::string_view line) {
      measured += line.size();
      return Measure(line);
    };
    const std::vector<std::string> lines = BreakLines(text, kWidth, counting);
    // A line is measured in a handful of probes, each at most twice the line and the word after it.
    EXPECT_LT(measured, 40 * text.size()) << c.name;
    std::size_t kept = 0;
    for (const std::string& line : lines) {
      EXPECT_LE(Measure(line), kWidth) << c.name;
      kept += line.size();
    }
    EXPECT_GT(kept, 0u) << c.name;
  }
}

}  // namespace
}  // namespace velmora
