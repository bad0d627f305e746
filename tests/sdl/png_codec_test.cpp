/*
 * Checks the PNG writer and decoder against each other, then the decoder alone against bad input.
 * The first test writes a small picture to the temporary directory and decodes the bytes into a
 * second surface for comparison. The second starts from one valid file and derives broken byte
 * sequences from it, each of which must yield a null surface and an error text. The tests own the
 * surfaces they create or decode and free them.
 */
#include "png_codec.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace velmora {
namespace {

namespace fs = std::filesystem;

// Stream-buffer iterators copy the bytes as they are, without skipping whitespace. A file that
// cannot be opened gives an empty vector.
std::vector<std::uint8_t> ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What is written reads back pixel for pixel, see-through pixels included.
TEST(PngCodecTest, WrittenPicturesReadBackTheSame) {
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 7, 5, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(picture, nullptr);
  for (int y = 0; y < picture->h; ++y) {
    for (int x = 0; x < picture->w; ++x) {
      auto* p = static_cast<Uint8*>(picture->pixels) + y * picture->pitch + x * 4;
      p[0] = static_cast<Uint8>(x * 36);
      p[1] = static_cast<Uint8>(y * 60);
      p[2] = 200;
      // Every third diagonal gets alpha 0 but keeps its colour: x = 1, y = 2 is 36, 120, 200, 0. A
      // codec that cleared or premultiplied hidden colours would fail the comparison.
      p[3] = static_cast<Uint8>((x + y) % 3 == 0 ? 0 : 128 + x);
    }
  }
  const fs::path file = fs::path(::testing::TempDir()) / "velmora-png-codec.png";
  std::string error;
  ASSERT_TRUE(WritePngFile(picture, file, error)) << error;
  const std::vector<std::uint8_t> bytes = ReadBytes(file);
  SDL_Surface* read = DecodePng(bytes.data(), bytes.size(), error);
  ASSERT_NE(read, nullptr) << error;
  EXPECT_EQ(read->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32));
  // The size must match before the loop below, which takes its row count from the decoded surface
  // and uses it to index the original.
  ASSERT_EQ(read->w, 7);
  ASSERT_EQ(read->h, 5);
  for (int y = 0; y < read->h; ++y) {
    // Rows are compared one at a time, 28 bytes each, because the two surfaces may have different
    // pitches and padding.
    EXPECT_EQ(std::memcmp(static_cast<Uint8*>(read->pixels) + y * read->pitch,
                          static_cast<Uint8*>(picture->pixels) + y * picture->pitch, 7 * 4), 0) << "row " << y;
  }
  SDL_FreeSurface(read);
  SDL_FreeSurface(picture);
  fs::remove(file);
}

// A damaged or hostile picture gives a reason, never a crash or a huge allocation.
TEST(PngCodecTest, BrokenPicturesGiveAReason) {
  SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(small, nullptr, SDL_MapRGBA(small->format, 10, 20, 30, 255));
  const fs::path file = fs::path(::testing::TempDir()) / "velmora-png-codec-small.png";
  std::string error;
  ASSERT_TRUE(WritePngFile(small, file, error)) << error;
  SDL_FreeSurface(small);
  const std::vector<std::uint8_t> good = ReadBytes(file);
  fs::remove(file);
  // The cases below patch bytes up to offset 32 and count 20 back from the end, so the file must
  // be long enough for both.
  ASSERT_GT(good.size(), 40u);

  // The header claiming another size, with a right checksum, so only the size is wrong.
  const auto claiming = [&good](std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> bytes = good;
    for (std::size_t i = 0; i < 4; ++i) {
      // Width starts at 16, after the 8-byte signature, the 4-byte chunk length and the 4-byte
      // type; height follows at 20. Both are big-endian, so 8000 becomes 00 00 1F 40.
      bytes[16 + i] = static_cast<std::uint8_t>(width >> (24 - 8 * i));
      bytes[20 + i] = static_cast<std::uint8_t>(height >> (24 - 8 * i));
    }
    const uLong crc = crc32(0L, bytes.data() + 12, 17);  // chunk type and data
    for (std::size_t i = 0; i < 4; ++i) bytes[29 + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
    return bytes;
  };
  std::vector<std::uint8_t> truncated(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
  std::vector<std::uint8_t> flipped = good;
  // The end chunk takes 12 bytes and the checksum before it 4, so this lands in the preceding
  // chunk's data. That checksum is not recomputed, unlike in the header cases.
  flipped[good.size() - 20] ^= 0xFF;  // inside the compressed pixels
  const std::string text = "not a picture at all";
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* reason = "";  // a part of the reason, where it must name the size (refused before allocating)
  };
  const Case cases[] = {
      {"empty", {}},
      {"text", std::vector<std::uint8_t>(text.begin(), text.end())},
      {"only the signature", std::vector<std::uint8_t>(good.begin(), good.begin() + 8)},
      {"cut in half", truncated},
      {"damaged pixels", flipped},
      {"100000 x 100000 in the header", claiming(100000, 100000), "100000 x 100000 pixels"},
      {"8000 x 8000 in the header: each side fits, the whole does not", claiming(8000, 8000), "8000 x 8000 pixels"},
  };
  for (const Case& c : cases) {
    // Cleared so that the reason from the previous case cannot satisfy the checks for this one.
    error.clear();
    SDL_Surface* read = DecodePng(c.bytes.data(), c.bytes.size(), error);
    EXPECT_EQ(read, nullptr) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    if (read != nullptr) SDL_FreeSurface(read);
  }
}

}  // namespace
}  // namespace velmora
