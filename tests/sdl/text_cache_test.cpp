#include "text_cache.h"

#include <gtest/gtest.h>

#include "render_target.h"
#include "sdl_test_support.h"

namespace velmora {
namespace {

constexpr const char* kFont = "/usr/share/fonts/opentype/ipaexfont-gothic/ipaexg.ttf";
constexpr const char* kLong = "脱出ゲーム『鍵』を手に入れた。扉の向こうには長い廊下が続いている。";

class TextCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp makes googletest skip the test body, so the tests can use cache_
    // unchecked.
    ASSERT_TRUE(testing::Runtime().hasText());
    target_ = RenderTarget::CreateSurface(64, 64);
    ASSERT_NE(target_, nullptr);
    cache_ = std::make_unique<TextCache>(target_->renderer(), std::filesystem::path(kFont));
  }
  static TextLayout Layout(int w, int h, bool wrap, TextAlignX x = TextAlignX::Left, TextAlignY y = TextAlignY::Top) {
    TextLayout layout;
    layout.pixelSize = 24;
    layout.boxWidth = w;
    layout.boxHeight = h;
    layout.wrap = wrap;
    layout.alignX = x;
    layout.alignY = y;
    return layout;
  }
  // Declared before cache_, hence destroyed after it: the cache was built on this target's
  // renderer.
  std::unique_ptr<RenderTarget> target_;
  std::unique_ptr<TextCache> cache_;
};

TEST_F(TextCacheTest, OverflowingTextGrowsPastTheBoxInsteadOfBeingCut) {
  const RenderedText wrapped = cache_->Get(kLong, Layout(200, 30, true), 1);
  ASSERT_NE(wrapped.texture, nullptr);
  // Wrapped to the box width; a full stop or comma at a line's end may hang past it by up to one glyph.
  EXPECT_GE(wrapped.width, 200 - 24);
  EXPECT_LE(wrapped.width, 200 + 24);
  EXPECT_GT(wrapped.height, 30 * 3);  // several lines, more than the box holds
  EXPECT_EQ(wrapped.boxY, 0);         // top aligned: the overflow goes down

  struct Case {
    TextAlignX align;
    int (*expectedBoxX)(int width);
  };
  const Case cases[] = {
      {TextAlignX::Left, [](int) { return 0; }},
      {TextAlignX::Center, [](int w) { return (w - 100) / 2; }},
      {TextAlignX::Right, [](int w) { return w - 100; }},
  };
  for (const Case& c : cases) {
    const RenderedText line = cache_->Get(kLong, Layout(100, 40, false, c.align, TextAlignY::Middle), 1);
    ASSERT_NE(line.texture, nullptr);
    EXPECT_GT(line.width, 100);  // one unwrapped line, wider than its box
    EXPECT_EQ(line.boxX, c.expectedBoxX(line.width));
  }
}

TEST_F(TextCacheTest, SameTextAndLayoutComeFromTheCacheAndOldEntriesAreDropped) {
  const RenderedText first = cache_->Get("鍵", Layout(100, 40, true), 1);
  EXPECT_EQ(cache_->Get("鍵", Layout(100, 40, true), 2).texture, first.texture);
  EXPECT_NE(cache_->Get("鍵", Layout(120, 40, true), 2).texture, first.texture);
  // Box width is part of the key: the repeated 100 shares one entry, 120 adds the second.
  EXPECT_EQ(cache_->size(), 2u);
  // A long log page of distinct lines, one frame each: the cache stays bounded.
  for (int i = 0; i < 1000; ++i) cache_->Get("line " + std::to_string(i), Layout(200, 40, true), 10u + static_cast<unsigned>(i));
  EXPECT_LE(cache_->size(), 300u);
}

TEST_F(TextCacheTest, NoFontOrNoTextDrawsNothing) {
  TextCache noFont(target_->renderer(), std::nullopt);
  EXPECT_EQ(noFont.Get("鍵", Layout(100, 40, true), 1).texture, nullptr);
  EXPECT_EQ(cache_->Get("", Layout(100, 40, true), 1).texture, nullptr);
  TextLayout absurd = Layout(100, 40, true);
  absurd.pixelSize = 100000;
  EXPECT_EQ(cache_->Get("鍵", absurd, 1).texture, nullptr);
}

// A short text in a large box is a small picture placed inside the box as aligned: drawing it blends only the
// glyphs' pixels, not the whole box.
TEST_F(TextCacheTest, TheTextureCoversTheLinesNotTheWholeBox) {
  struct Case {
    const char* name;
    TextAlignX x;
    TextAlignY y;
  };
  const Case cases[] = {
      {"top left", TextAlignX::Left, TextAlignY::Top},
      {"centred", TextAlignX::Center, TextAlignY::Middle},
      {"bottom right", TextAlignX::Right, TextAlignY::Bottom},
  };
  for (const Case& c : cases) {
    const RenderedText text = cache_->Get("鍵", Layout(600, 400, true, c.x, c.y), 1);
    ASSERT_NE(text.texture, nullptr) << c.name;
    EXPECT_LT(text.width, 60) << c.name;
    EXPECT_LT(text.height, 60) << c.name;
    // The glyph's place in the box: its left and top edges, from the box's upper-left corner.
    const int left = -text.boxX;
    const int top = -text.boxY;
    const int expectedLeft = c.x == TextAlignX::Left ? 0 : c.x == TextAlignX::Center ? (600 - text.width) / 2 : 600 - text.width;
    EXPECT_EQ(left, expectedLeft) << c.name;
    const int expectedTop = c.y == TextAlignY::Top ? 0 : c.y == TextAlignY::Middle ? (400 - text.height) / 2 : 400 - text.height;
    EXPECT_NEAR(top, expectedTop, 4) << c.name;  // a glyph's picture may be a little taller than the line
  }
}

}  // namespace
}  // namespace velmora
