// Sprite records: the size comes from the PNG header alone; anything else is refused.

#include <gtest/gtest.h>

#include "interface_fixture.h"
#include "platform/log.h"
#include "platform/sprite.h"

namespace velmora::testing {
namespace {

// Checks how picture bytes become sprite records. ReadPngSize gets a table of good and damaged
// headers and must give a size or nothing. MakeSprite builds on such bytes, keeps them and gives
// out a texture id, which CopySprite passes on to the copy.
TEST(SpriteTest, ReadsTheSizeFromThePngHeader) {
  struct Case {
    const char* name;
    std::string bytes;
    std::optional<PngSize> expected;
  };
  std::string badSignature = PngHeader(10, 10);
  badSignature[1] = 'Q';
  std::string notIhdr = PngHeader(10, 10);
  // The signature takes 8 bytes and the chunk length 4, so byte 12 is the first letter of the
  // chunk type.
  notIhdr[12] = 'X';
  // Width and height take bytes 16 to 23, so 23 bytes are one short. The largest size a PNG allows
  // is 0x7FFFFFFF, and 0x80000000 is one past it.
  const Case cases[] = {
      {"Small", PngHeader(96, 48), PngSize{96, 48}},
      {"Largest", PngHeader(0x7FFFFFFF, 1), PngSize{0x7FFFFFFF, 1}},
      {"ZeroWidth", PngHeader(0, 10), std::nullopt},
      {"BeyondTheFormat", PngHeader(0x80000000u, 10), std::nullopt},
      {"Truncated", PngHeader(10, 10).substr(0, 23), std::nullopt},
      {"BadSignature", badSignature, std::nullopt},
      {"FirstChunkNotIhdr", notIhdr, std::nullopt},
      {"Empty", "", std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<PngSize> size = ReadPngSize(c.bytes);
    // Stops on a mismatch, so the expected size is known to exist where it is read below.
    ASSERT_EQ(size.has_value(), c.expected.has_value()) << c.name;
    if (size) {
      EXPECT_EQ(size->width, c.expected->width) << c.name;
      EXPECT_EQ(size->height, c.expected->height) << c.name;
    }
  }
}

TEST(SpriteTest, MakeSpriteKeepsTheBytesAndCopiesShareTheTexture) {
  const std::string bytes = PngHeader(267, 133) + "rest of the file";
  std::shared_ptr<const Sprite> sprite = MakeSprite("bg_item01", bytes);
  ASSERT_TRUE(sprite);
  EXPECT_EQ(*sprite->png, bytes);
  // 267 pixels come to about 2 units under the default scale.
  EXPECT_NEAR(sprite->WorldSize().x, 2.0f, 0.01f);
  EXPECT_EQ(sprite->pivot, Vector2(0.5f, 0.5f));
  std::shared_ptr<const Sprite> copy = CopySprite(*sprite, "item", {0.0f, 0.0f}, 100.0f);
  EXPECT_EQ(copy->textureId, sprite->textureId);
  EXPECT_EQ(copy->png, sprite->png);
  EXPECT_NE(MakeSprite("other", bytes)->textureId, sprite->textureId) << "a new picture gets a new texture";
}

TEST(SpriteTest, RefusesWhatIsNotAPictureWithALogLine) {
  LogCapture log;
  EXPECT_FALSE(MakeSprite("broken", "GIF89a not a png at all"));
  EXPECT_TRUE(log.Contains("broken"));
  // This header is readable, so it is the zero in the last argument that gets the sprite refused.
  EXPECT_FALSE(MakeSprite("flat", PngHeader(4, 4), {0.5f, 0.5f}, 0.0f));
}

}  // namespace
}  // namespace velmora::testing
