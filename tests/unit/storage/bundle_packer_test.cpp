/*
 * Packs small source trees into bundles and checks the results from several sides: the raw zip
 * entries, the checksum in the manifest, and assets loaded back through AssetBundle. The fixture
 * writes the same source tree into a fresh temporary folder before each test, so a test adds just
 * the files its own case needs. The failure cases look at the log text and at the bytes of the
 * bundle packed before.
 */
#include "tools/bundle-builder/bundle_packer.h"

#include <gtest/gtest.h>
#include <zip.h>

#include "platform/asset_bundle.h"
#include "platform/bundle_manifest.h"
#include "platform/crc32.h"
#include "platform/log.h"
#include "temp_dir.h"
#include "zip_fixture.h"

namespace velmora {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

class BundlePackerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Debug::SetEchoEnabled(false);
    WriteFile(dir / "src/tables/items.tsv", "item001\tkey\n");
    WriteFile(dir / "src/tables/hints.tsv", "hint001\n");
    WriteFile(dir / "src/rooms/bg_game01_01.json", "{}");
    // The expected entry list has neither this file nor README.md, so both stand for things the
    // packer has to skip.
    WriteFile(dir / "src/.hidden/x.tsv", "editor junk");
    WriteFile(dir / "src/README.md", "not an asset");
    WriteFile(dir / "extra/brimvale9_bg_top.png", testing::MakePng(2, 2));
  }
  // Returns the names in archive order without sorting them, so comparing with a list also checks
  // the order inside the file. A bundle that cannot be opened gives an empty list.
  std::vector<std::string> EntryNames(const std::filesystem::path& bundle) {
    zip_t* archive = zip_open(bundle.c_str(), ZIP_RDONLY, nullptr);
    std::vector<std::string> names;
    for (zip_int64_t i = 0; archive && i < zip_get_num_entries(archive, 0); ++i) {
      names.emplace_back(zip_get_name(archive, static_cast<zip_uint64_t>(i), 0));
    }
    if (archive) zip_discard(archive);
    return names;
  }
  TempDir dir;
};

TEST_F(BundlePackerTest, PacksSortedEntriesAndWritesTheManifestOfTheFile) {
  auto out = dir / "out/Android/ab_brimvale9_text";
  // A folder source gives entry names relative to itself, so src/tables/items.tsv becomes
  // tables/items.tsv. A source that is a single file gives just its file name.
  auto crc = BundlePacker::Pack(out, {dir / "src", dir / "extra/brimvale9_bg_top.png"});
  ASSERT_TRUE(crc);
  EXPECT_EQ(EntryNames(out), (std::vector<std::string>{"brimvale9_bg_top.png", "rooms/bg_game01_01.json",
                                                       "tables/hints.tsv", "tables/items.tsv"}));
  EXPECT_EQ(crc, Crc32::OfFile(out));
  EXPECT_EQ(BundleManifest::ParseCrc(ReadFile(dir / "out/Android/ab_brimvale9_text.manifest")), crc);
  auto bundle = AssetBundle::Open(out);
  ASSERT_TRUE(bundle);
  auto items = bundle->LoadAsset<TextAsset>("items");
  ASSERT_TRUE(items);
  EXPECT_EQ(items->text, "item001\tkey\n");
  EXPECT_TRUE(bundle->LoadAsset<Sprite>("brimvale9_bg_top"));
}

TEST_F(BundlePackerTest, SameContentGivesTheSameBytesWhateverTheFileTimes) {
  auto first = BundlePacker::Pack(dir / "a/bundle", {dir / "src"});
  // Zip entries carry a modification time, so moving one source 30 hours back would change the
  // bytes if the packer copied file times.
  std::filesystem::last_write_time(dir / "src/tables/items.tsv", std::filesystem::file_time_type::clock::now() -
                                                                     std::chrono::hours(30));
  auto second = BundlePacker::Pack(dir / "b/bundle", {dir / "src"});
  ASSERT_TRUE(first && second);
  EXPECT_EQ(*first, *second);
  EXPECT_EQ(ReadFile(dir / "a/bundle"), ReadFile(dir / "b/bundle"));
}

TEST_F(BundlePackerTest, ConflictingOrMissingSourcesFailAndLeaveThePreviousBundle) {
  auto out = dir / "out/ab_brimvale9_text";
  ASSERT_TRUE(BundlePacker::Pack(out, {dir / "src"}));
  std::string previous = ReadFile(out);
  WriteFile(dir / "other/tables/items.tsv", "same entry name");
  // The entry names items.txt and tables/items.tsv differ, yet both are text assets called items,
  // so a load by asset name could not tell them apart.
  WriteFile(dir / "clash/items.txt", "same asset name and kind");
  WriteFile(dir / "bad\\name.tsv", "backslash");
  struct Case {
    std::vector<std::filesystem::path> sources;
    const char* log;
  } cases[] = {
      {{dir / "src", dir / "other"}, "two sources give the entry tables/items.tsv"},
      {{dir / "src", dir / "clash"}, "give the same asset name"},
      {{dir / "src", dir / "nowhere"}, "no such file or folder"},
      {{dir / "bad\\name.tsv"}, "backslash"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.log);
    LogCapture log;
    EXPECT_FALSE(BundlePacker::Pack(out, c.sources));
    EXPECT_TRUE(log.Contains(c.log));
    // The old bytes were read once before the loop, so each failed case has to leave the bundle
    // untouched for the next one.
    EXPECT_EQ(ReadFile(out), previous);
  }
}

TEST_F(BundlePackerTest, EmptySourceGivesAnEmptyBundleThatOpens) {
  std::filesystem::create_directories(dir / "empty");
  auto out = dir / "out/ab_brimvale9_spare";
  ASSERT_TRUE(BundlePacker::Pack(out, {dir / "empty"}));
  auto bundle = AssetBundle::Open(out);
  ASSERT_TRUE(bundle);
  EXPECT_TRUE(bundle->GetAllAssetNames().empty());
}

}  // namespace
}  // namespace velmora
