// What a download must pass before it is kept, and what a failed one must leave behind.

#include <gtest/gtest.h>

#include <functional>

#include "assets/bundle_download_cache.h"
#include "platform/asset_bundle.h"
#include "platform/file_system.h"
#include "platform/log.h"
#include "tests/unit/storage/temp_dir.h"
#include "tests/unit/storage/zip_fixture.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// Rewrites the declared uncompressed size in both the central directory and the local header, so
// the two agree and only the data contradicts them. The data itself is untouched. With only left
// at -1 every entry is patched; an index picks a single one.
void ClaimSize(const fs::path& file, std::uint32_t bytes, int only = -1) {
  testing::PatchZipField(file, testing::kCentralHeader, 24, bytes, only);
  testing::PatchZipField(file, testing::kLocalHeader, 22, bytes, only);
}

// Bundles that open (their directory is sound) yet must not be trusted, and one that must.
TEST(AssetBundleVerifyTest, EveryEntryIsReadThroughWithinItsDeclaredSize) {
  testing::TempDir dir;
  testing::ZipEntries many;
  // Each part really holds 100 bytes. Patched to claim 40 MiB each, the 20 entries claim 800 MiB,
  // which breaks the limit on the total while each one alone stays within the limit for a single
  // entry.
  for (int i = 0; i < 20; ++i) many.push_back({"part" + std::to_string(i) + ".tsv", std::string(100, 'b')});
  struct Case {
    const char* name;
    testing::ZipEntries entries;
    std::function<void(const fs::path&)> patch;
    const char* problem;  // empty: sound
  };
  const Case cases[] = {
      {"sound, with a folder and a file of no asset kind",
       {{"rooms/", ""}, {"rooms/a.json", "{}"}, {"notes.md", "x"}, {"b.tsv", std::string(200000, 'c')}}, {}, ""},
      {"an entry claims more than one entry may hold", {{"a.tsv", "abc"}},
       [](const fs::path& f) { ClaimSize(f, 100u * 1024u * 1024u); }, "more than the limit"},
      {"entries claim too much together", many, [](const fs::path& f) { ClaimSize(f, 40u * 1024u * 1024u); },
       "bytes together"},
      {"a small claim over a large inside", {{"z.tsv", std::string(4u * 1024u * 1024u, '\0')}},
       [](const fs::path& f) { ClaimSize(f, 1000u); }, "holds more data than"},
      {"a large claim over a small inside", {{"z.tsv", std::string(1000, 'z')}},
       [](const fs::path& f) { ClaimSize(f, 5000u); }, "holds less data than"},
      {"a checksum that does not match", {{"a.tsv", "ok"}, {"b.tsv", std::string(1000, 'd')}},
       [](const fs::path& f) {
         // Offsets 16 and 14 are the CRC-32 fields of the two headers, and index 1 is b.tsv. The
         // entry a.tsv stays intact, so the message has to name the one that failed.
         testing::PatchZipField(f, testing::kCentralHeader, 16, 0x12345678u, 1);
         testing::PatchZipField(f, testing::kLocalHeader, 14, 0x12345678u, 1);
       },
       "'b.tsv' is damaged"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = dir / "ab_brimvale9_text";
    testing::WriteZip(file, c.entries);
    if (c.patch) c.patch(file);
    // A wrong size or checksum does not stop Open, so success here says nothing about the
    // contents. VerifyContents returns a problem text, or no value when the bundle is sound.
    auto bundle = AssetBundle::Open(file);
    ASSERT_TRUE(bundle) << "the directory alone must still open";
    std::optional<std::string> problem = bundle->VerifyContents();
    if (std::string_view(c.problem).empty()) {
      EXPECT_FALSE(problem) << *problem;
    } else {
      ASSERT_TRUE(problem);
      EXPECT_NE(problem->find(c.problem), std::string::npos) << *problem;
    }
  }
}

TEST(AssetBundleVerifyTest, AnUnloadedBundleIsNotSound) {
  testing::TempDir dir;
  testing::WriteZip(dir / "ab_x", {{"a.tsv", "a"}});
  auto bundle = AssetBundle::Open(dir / "ab_x");
  ASSERT_TRUE(bundle);
  bundle->Unload(false);
  // A value means a problem, so an unloaded bundle fails the check instead of passing as one with
  // nothing wrong in it.
  EXPECT_TRUE(bundle->VerifyContents());
}

// A failed download takes away the temporary file and the folders made for it, and nothing else.
TEST(BundleDownloadCacheDiscardTest, LeavesTheCacheAsTheDownloadFoundIt) {
  testing::TempDir persistent;
  const fs::path previous = FileSystem::PersistentDirectory();
  FileSystem::SetPersistentDirectory(persistent.path());

  auto first = BundleDownloadCache::TemporaryFile("ab_x", "01", "ab_x");
  ASSERT_TRUE(first);
  testing::WriteFile(*first, "partial");
  BundleDownloadCache::Discard(*first);
  EXPECT_FALSE(fs::exists(BundleDownloadCache::Root())) << "the cache did not exist before, nor should it now";

  auto kept = BundleDownloadCache::TemporaryFile("ab_y", "01", "ab_y");
  testing::WriteFile(*kept, "y");
  // Commit makes this the cached copy. The second download below uses the same three keys, so
  // discarding it must remove the temporary file and leave the copy still reading "y".
  ASSERT_TRUE(BundleDownloadCache::Commit(*kept, "ab_y", "01", "ab_y"));
  auto second = BundleDownloadCache::TemporaryFile("ab_y", "01", "ab_y");
  testing::WriteFile(*second, "partial");
  BundleDownloadCache::Discard(*second);
  EXPECT_FALSE(fs::exists(*second));
  EXPECT_EQ(testing::ReadFile(*BundleDownloadCache::CachedFile("ab_y", "01", "ab_y")), "y");

  // Never anything outside the cache, empty or not.
  const fs::path outside = persistent / "elsewhere" / "file";
  testing::WriteFile(outside, "mine");
  fs::create_directories(persistent / "empty");
  BundleDownloadCache::Discard(outside);
  // This file does not exist, but its folder does and is empty. Tidying up empty parents must not
  // take it, because it lies outside the cache.
  BundleDownloadCache::Discard(persistent / "empty" / "nothing");
  EXPECT_EQ(testing::ReadFile(outside), "mine");
  EXPECT_TRUE(fs::is_directory(persistent / "empty"));
  FileSystem::SetPersistentDirectory(previous);
}

}  // namespace
}  // namespace velmora
