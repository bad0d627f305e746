#include "platform/bundle_manifest.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

struct CrcCase {
  const char* text;
  std::optional<std::uint32_t> crc;
};

TEST(BundleManifestTest, ParseCrc) {
  const CrcCase cases[] = {
      {"CRC: 123\n", 123u},
      {"CRC: 4294967295", 4294967295u},                          // no line feed at the end
      {"ManifestFileVersion: 0\nCRC: 3870395521\nHashes:\n", 3870395521u},
      {"CRC: 77\r\nHashes:\n", 77u},                             // written on a system with CRLF lines
      {"CRC: 0\n", 0u},
      {"CRC: 0042\n", 42u},
      {"CRC: 5\nCRC: 6\n", 5u},                                  // the first occurrence counts
      {"XCRC: 9\n", 9u},                                         // only "CRC: " is searched for
      {"", std::nullopt},
      {"crc: 5\n", std::nullopt},                                // missing "CRC: "
      {"CRC:5\n", std::nullopt},
      {"CRC: \n", std::nullopt},                                 // empty number
      {"CRC: 12 extra\n", std::nullopt},                         // extra text
      {"CRC: 12abc\n", std::nullopt},
      {"CRC:  12\n", std::nullopt},
      {"CRC: -1\n", std::nullopt},
      {"CRC: +1\n", std::nullopt},
      {"CRC: 4294967296\n", std::nullopt},                       // out of range
      {"CRC: 99999999999999999999999\n", std::nullopt},
  };
  for (const CrcCase& c : cases) {
    EXPECT_EQ(BundleManifest::ParseCrc(c.text), c.crc) << '"' << c.text << '"';
  }
}

TEST(BundleManifestTest, WrittenManifestParsesBack) {
  for (std::uint32_t crc : {0u, 1u, 2166136261u, 4294967295u}) {
    EXPECT_EQ(BundleManifest::ParseCrc(BundleManifest::Write(crc)), crc);
  }
  EXPECT_EQ(BundleManifest::Write(305419896u), "CRC: 305419896\n");
  EXPECT_EQ(BundleManifest::FileNameFor("ab_brimvale9_bgm"), "ab_brimvale9_bgm.manifest");
}

}  // namespace
}  // namespace velmora
