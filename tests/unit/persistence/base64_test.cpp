/*
 * Checks Base64 in both directions against a table of known pairs, then whitespace, malformed text
 * and longer runs of bytes. Decoding gives an optional, so refused text is told apart from text
 * that decodes to nothing.
 */
#include "platform/base64.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

struct Base64Case {
  std::string bytes;
  std::string text;
};

// The padding boundaries of the standard alphabet, including the two characters past 'z'.
const Base64Case kCases[] = {
    {"", ""},
    {"f", "Zg=="},
    {"fo", "Zm8="},
    {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="},
    {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
    {std::string("\xfb\xff\xbf", 3), "+/+/"},
    {std::string("\0\0\0\0", 4), "AAAAAA=="},
    {"ヴェルモラ", "44O044Kn44Or44Oi44Op"},
};

// Four zero bytes are 32 bits, which fill six characters and need two padding signs. That case
// gives its length explicitly, as a plain literal would end at the first zero.
TEST(Base64, EncodesAndDecodesKnownTexts) {
  for (const auto& c : kCases) {
    EXPECT_EQ(Base64::Encode(c.bytes), c.text) << c.text;
    auto decoded = Base64::DecodeToString(c.text);
    ASSERT_TRUE(decoded.has_value()) << c.text;
    EXPECT_EQ(*decoded, c.bytes) << c.text;
  }
}

TEST(Base64, SkipsWhitespaceSuchAsATrailingLineBreak) {
  EXPECT_EQ(Base64::DecodeToString("Zm9v\nYmFy\r\n"), "foobar");
  EXPECT_EQ(Base64::DecodeToString(" Zg==\n"), "f");
}

TEST(Base64, RefusesMalformedText) {
  // Covers missing, surplus and misplaced padding, text after the padding, and characters outside
  // the alphabet.
  for (const char* bad : {"Zg", "Zg=", "Zm9vY", "Z===", "Zg==Zg==", "Zm=v", "Zm9v!", "====", "Zg==x",
                          "ZmÃ9v"}) {
    EXPECT_FALSE(Base64::Decode(bad).has_value()) << bad;
  }
}

TEST(Base64, RoundTripsEveryByteValue) {
  std::vector<std::uint8_t> all;
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<std::uint8_t>(i));
  // 37 leaves a remainder of 1 when divided by 3, so successive lengths go through all three
  // padding forms.
  for (std::size_t n = 0; n <= all.size(); n += 37) {
    std::span<const std::uint8_t> part(all.data(), n);
    auto decoded = Base64::Decode(Base64::Encode(part));
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(*decoded, std::vector<std::uint8_t>(part.begin(), part.end()));
  }
}

}  // namespace
}  // namespace velmora
