/*
 * Checks the checksum against a known value, in one call and in two pieces, and then checks that
 * reading a file gives the same result as hashing its bytes in memory.
 */
#include "platform/crc32.h"

#include <gtest/gtest.h>

#include "platform/log.h"
#include "temp_dir.h"

namespace velmora {
namespace {

TEST(Crc32Test, KnownValuesAndPiecewiseUpdate) {
  EXPECT_EQ(Crc32::Of(""), 0u);
  EXPECT_EQ(Crc32::Of("123456789"), 0xCBF43926u);  // the standard check value of this polynomial
  EXPECT_EQ(Crc32::Update(Crc32::Of("12345"), "6789"), 0xCBF43926u);
}

TEST(Crc32Test, FileChecksumEqualsChecksumOfItsBytes) {
  Debug::SetEchoEnabled(false);
  testing::TempDir dir;
  std::string bytes(200 * 1024, '\0');  // spans several read pieces
  // The pattern repeats every 251 bytes, which does not line up with power-of-two block sizes, so
  // pieces read twice or out of order would change the checksum.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 31 % 251);
  testing::WriteFile(dir / "ab_brimvale9_text", bytes);
  EXPECT_EQ(Crc32::OfFile(dir / "ab_brimvale9_text"), Crc32::Of(bytes));
  LogCapture log;
  EXPECT_FALSE(Crc32::OfFile(dir / "missing"));
  EXPECT_TRUE(log.Contains("missing"));
}

}  // namespace
}  // namespace velmora
