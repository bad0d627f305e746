#include "draw_list_renderer.h"

#include <gtest/gtest.h>

#include "platform/log.h"
#include "render_target.h"
#include "sdl_test_support.h"

namespace velmora {
namespace {

using testing::PixelAt;
using testing::Rgba;

constexpr const char* kFont = "/usr/share/fonts/opentype/ipaexfont-gothic/ipaexg.ttf";

// World corners (lower-left, lower-right, upper-right, upper-left) of a w x h box around `centre`.
Quad Box(Vector2 centre, float w, float h) {
  return {Vector2{centre.x - w / 2, centre.y - h / 2}, Vector2{centre.x + w / 2, centre.y - h / 2},
          Vector2{centre.x + w / 2, centre.y + h / 2}, Vector2{centre.x - w / 2, centre.y + h / 2}};
}

class DrawListRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testing::Runtime().ok());
    target_ = RenderTarget::CreateSurface(750, 1334);
    ASSERT_NE(target_, nullptr);
    renderer_ = std::make_unique<DrawListRenderer>(target_->renderer(), std::filesystem::path(kFont));
  }
  void Render(int w = 750, int h = 1334) { renderer_->Render(list_, w, h); }
  SDL_Renderer* sdl() const { return target_->renderer(); }
  // Design-screen pixel (origin top-left) of a world point with the default camera.
  static int X(float worldX) { return static_cast<int>(375.0f + worldX * 133.4f); }
  static int Y(float worldY) { return static_cast<int>(667.0f - worldY * 133.4f); }

  void AddFilled(Quad corners, Color color) {
    DrawCommand& c = list_.Add(DrawCommandType::FilledRect);
    c.corners = corners;
    c.color = color;
  }
  void AddSprite(std::shared_ptr<const Sprite> sprite, Quad corners, Color color = Color::White()) {
    DrawCommand& c = list_.Add(DrawCommandType::Sprite);
    c.sprite = std::move(sprite);
    c.corners = corners;
    c.color = color;
  }

  std::unique_ptr<RenderTarget> target_;
  std::unique_ptr<DrawListRenderer> renderer_;
  DrawList list_;
};

TEST_F(DrawListRendererTest, SpriteShowsItsPictureModulatedByColourAndAlpha) {
  const SDL_Color corner{0, 0, 255, 255};
  auto sprite = MakeSprite("red", testing::SolidPng(40, 40, {255, 0, 0, 255}, &corner));
  ASSERT_NE(sprite, nullptr);
  AddFilled(Box({0, 0}, 10, 10), Color::White());                     // a white background
  AddSprite(sprite, Box({-1.5f, 2}, 1, 1));                            // as it is
  AddSprite(sprite, Box({0, 2}, 1, 1), Color(1.0f, 1.0f, 1.0f, 0.5f)); // half transparent over white
  AddSprite(sprite, Box({1.5f, 2}, 1, 1), Color(0.5f, 1.0f, 1.0f));    // darkened red channel
  Render();

  const Rgba plain = PixelAt(sdl(), X(-1.5f) + 20, Y(2) + 20);  // lower-right quarter: the red fill
  EXPECT_EQ(plain.r, 255);
  EXPECT_EQ(plain.g, 0);
  const Rgba top = PixelAt(sdl(), X(-1.5f) - 30, Y(2) - 30);    // the picture's top-left quarter is blue
  EXPECT_EQ(top.b, 255);
  EXPECT_LT(top.r, 10);
  const Rgba half = PixelAt(sdl(), X(0) + 20, Y(2) + 20);
  EXPECT_NEAR(half.r, 255, 2);
  EXPECT_NEAR(half.g, 128, 3);                                  // white and red half and half
  const Rgba dark = PixelAt(sdl(), X(1.5f) + 20, Y(2) + 20);
  EXPECT_NEAR(dark.r, 128, 3);
  EXPECT_EQ(renderer_->textures().size(), 1u);                  // decoded once for three draws
}

TEST_F(DrawListRendererTest, TexturesOfReleasedPicturesAreDropped) {
  auto kept = MakeSprite("kept", testing::SolidPng(8, 8, {0, 255, 0, 255}));
  auto released = MakeSprite("released", testing::SolidPng(8, 8, {0, 0, 255, 255}));
  AddSprite(kept, Box({0, 0}, 1, 1));
  AddSprite(released, Box({1, 0}, 1, 1));
  Render();
  EXPECT_EQ(renderer_->textures().size(), 2u);
  list_.Clear();
  released.reset();  // the game let go of it (unused assets released)
  AddSprite(kept, Box({0, 0}, 1, 1));
  AddSprite(MakeSprite("new", testing::SolidPng(8, 8, {255, 0, 0, 255})), Box({1, 0}, 1, 1));
  Render();
  EXPECT_EQ(renderer_->textures().size(), 2u);  // "kept" and "new"
  EXPECT_EQ(PixelAt(sdl(), X(0), Y(0)).g, 255);
}

TEST_F(DrawListRendererTest, TurnedAndMirroredCornersTurnThePicture) {
  const SDL_Color corner{0, 0, 255, 255};
  auto sprite = MakeSprite("quarters", testing::SolidPng(40, 40, {255, 0, 0, 255}, &corner));
  Quad box = Box({0, 0}, 2, 2);
  const Quad mirrored = {box[1], box[0], box[3], box[2]};  // scale x = -1: left and right swap
  AddSprite(sprite, mirrored);
  Render();
  EXPECT_EQ(PixelAt(sdl(), X(0.5f), Y(0.5f)).b, 255);     // the blue quarter is now top-right
  EXPECT_EQ(PixelAt(sdl(), X(-0.5f), Y(0.5f)).r, 255);
}

TEST_F(DrawListRendererTest, FilledRectBlendsByAlphaAndTheBarsStayBlack) {
  AddFilled(Box({0, 0}, 10, 10), Color::White());
  AddFilled(Box({0, 0}, 10, 10), Color(0.0f, 0.0f, 0.0f, 0.25f));  // a curtain a quarter down
  // A wide output: the design screen sits in the middle 750 pixels.
  auto wide = RenderTarget::CreateSurface(1500, 1334);
  ASSERT_NE(wide, nullptr);
  DrawListRenderer renderer(wide->renderer(), std::nullopt);
  renderer.Render(list_, 1500, 1334);
  const Rgba inside = PixelAt(wide->renderer(), 750, 667);
  EXPECT_NEAR(inside.r, 191, 2);
  const Rgba bar = PixelAt(wide->renderer(), 100, 667);
  EXPECT_EQ(bar.r, 0);
  EXPECT_EQ(bar.a, 255);
  EXPECT_EQ(PixelAt(wide->renderer(), 376, 667).r, PixelAt(wide->renderer(), 1123, 667).r);  // centred
}

TEST_F(DrawListRendererTest, ClipRectHidesWhatLiesOutsideTheScrollView) {
  AddFilled(Box({0, 0}, 10, 10), Color::White());
  DrawCommand& push = list_.Add(DrawCommandType::PushClip);
  push.clipActive = true;
  push.bounds = Rect{-1.0f, -1.0f, 2.0f, 2.0f};
  AddFilled(Box({0, 0}, 6, 1), Color::Red());  // wider than the clip
  DrawCommand& pop = list_.Add(DrawCommandType::PopClip);
  pop.clipActive = false;
  AddFilled(Box({0, -3}, 6, 1), Color::Blue());  // after the pop: whole again
  Render();
  EXPECT_EQ(PixelAt(sdl(), X(0), Y(0)).g, 0);       // red inside the clip
  EXPECT_EQ(PixelAt(sdl(), X(2), Y(0)).g, 255);     // white: cut off outside it
  EXPECT_EQ(PixelAt(sdl(), X(2.5f), Y(-3)).b, 255); // blue, unclipped
}

TEST_F(DrawListRendererTest, EmptyClipShowsNothingRatherThanEverything) {
  AddFilled(Box({0, 0}, 10, 10), Color::White());
  DrawCommand& push = list_.Add(DrawCommandType::PushClip);
  push.clipActive = true;
  push.bounds = Rect{0.0f, 0.0f, 0.0f, 2.0f};  // a scroll view of no width
  AddFilled(Box({0, 0}, 6, 6), Color::Red());
  Render();
  for (const float x : {-2.0f, 0.0f, 2.0f}) EXPECT_EQ(PixelAt(sdl(), X(x), Y(0.5f)).g, 255) << x;
}

TEST_F(DrawListRendererTest, TextIsDrawnInsideItsBoxAndCachedAcrossFrames) {
  AddFilled(Box({0, 0}, 10, 10), Color::Black());
  DrawCommand& text = list_.Add(DrawCommandType::Text);
  text.text = "脱出ゲーム『鍵』を手に入れた。Escape!";
  text.corners = Box({0, 0}, 3, 1.5f);  // 400 x 200 design pixels: the text wraps
  text.fontSize = 28.0f;
  text.color = Color::Yellow();
  text.alignment = TextAnchor::MiddleCenter;
  Render();

  int lit = 0;
  for (int y = Y(0.75f); y < Y(-0.75f); y += 2) {
    for (int x = X(-1.5f); x < X(1.5f); x += 2) lit += PixelAt(sdl(), x, y).r > 100 ? 1 : 0;
  }
  EXPECT_GT(lit, 100);
  int outside = 0;
  for (int x = 0; x < 750; x += 5) outside += PixelAt(sdl(), x, Y(2)).r > 0 ? 1 : 0;
  EXPECT_EQ(outside, 0);

  Render();  // the same text again: no new texture
  EXPECT_EQ(renderer_->texts().size(), 1u);
  list_.Clear();
  DrawCommand& faded = list_.Add(DrawCommandType::Text);
  faded.text = "脱出ゲーム『鍵』を手に入れた。Escape!";
  faded.corners = Box({0, 0}, 3, 1.5f);
  faded.fontSize = 28.0f;
  faded.color = Color::Yellow().WithAlpha(0.3f);  // a fade changes only the modulation
  faded.alignment = TextAnchor::MiddleCenter;
  Render();
  EXPECT_EQ(renderer_->texts().size(), 1u);
}

TEST_F(DrawListRendererTest, BrokenPictureIsLoggedOnceAndSkipped) {
  auto sprite = MakeSprite("broken", testing::SolidPng(8, 8, {0, 255, 0, 255}));
  auto damaged = std::make_shared<Sprite>(*sprite);
  std::string bytes = *sprite->png;
  bytes.resize(30);  // the header survives, the picture data does not
  damaged->png = std::make_shared<const std::string>(bytes);
  damaged->textureId = NextTextureId();
  AddFilled(Box({0, 0}, 10, 10), Color::White());
  AddSprite(damaged, Box({0, 0}, 1, 1));
  LogCapture log;
  Render();
  Render();
  int lines = 0;
  for (const LogLine& line : log.Lines()) lines += line.text.find("broken") != std::string::npos ? 1 : 0;
  EXPECT_EQ(lines, 1);
  EXPECT_EQ(PixelAt(sdl(), X(0), Y(0)).g, 255);  // the background, nothing else
}

}  // namespace
}  // namespace velmora
