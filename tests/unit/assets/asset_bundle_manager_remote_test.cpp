/*
 * Drives the remote side of AssetBundleManager against a local HTTP server and checks it from four
 * sides: the callbacks, the requests the server saw, the files in the download cache and the
 * version entries in the preferences. The fixture serves zip bundles with CRC manifests from one
 * temporary folder and points the persistent folder at another. Its helpers start an operation and
 * step the engine until the callback reports the end. Manager, engine, preferences and request
 * limits are shared by the whole process, so they are reset around each fixture test. The last
 * tests call BundleDownloadCache directly.
 */
#include <gtest/gtest.h>

#include <regex>

#include "assets/asset_bundle_manager.h"
#include "assets/bundle_download_cache.h"
#include "platform/bundle_manifest.h"
#include "platform/crc32.h"
#include "platform/engine.h"
#include "platform/file_system.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "platform/web_request.h"
#include "tests/unit/network/http_test_server.h"
#include "tests/unit/storage/temp_dir.h"
#include "tests/unit/storage/zip_fixture.h"

namespace velmora {
namespace {

using ZB2::AssetBundleManager;

constexpr const char* kText = "ab_brimvale9_text";
constexpr const char* kMessage = "ab_brimvale9_message";
// The version entry is keyed by the bundle name alone. The first test downloads from android/ and
// still finds its entry here, whereas the cache folder's name does include the subdirectory.
const std::string kTextKey = std::string(AssetBundleManager::kVersionCacheKeyPrefix) + kText;

// One call of the download callback. The byte counts belong to the file being fetched, not to the
// whole list, and a call with `completed` or `error` set is the last one.
struct Progress {
  std::uint64_t downloaded;
  std::uint64_t total;
  int fileIndex;
  bool completed;
  std::optional<std::string> error;
};

// Bundles served by a real HTTP server on 127.0.0.1, a fresh persistent folder and preference store.
class RemoteBundleTest : public ::testing::Test {
 protected:
  // The old folder and limits are read before anything is replaced, so TearDown can put them back.
  // The two default bundles are written after the server was constructed; it serves whatever the
  // folder holds when a request comes.
  void SetUp() override {
    Debug::SetEchoEnabled(false);
    Engine::Reset();
    AssetBundleManager::ResetForTesting();
    previousPersistent = FileSystem::PersistentDirectory();
    previousLimits = WebRequest::DefaultLimits();
    FileSystem::SetPersistentDirectory(persistent.path());
    Preferences::SetCurrent(&store);
    Serve(kText, {{"items.tsv", "item001 v1\n"}});
    Serve(kMessage, {{"messages.tsv", "me_d000001\n"}});
    ASSERT_TRUE(server.running());
  }
  // The manager and engine are reset first, while the store and folders they may still use exist.
  // The current preferences must then be cleared, because `store` is a member and dies with the
  // fixture.
  void TearDown() override {
    AssetBundleManager::ResetForTesting();
    Engine::Reset();
    Preferences::SetCurrent(nullptr);
    WebRequest::SetDefaultLimits(previousLimits);
    FileSystem::SetPersistentDirectory(previousPersistent);
  }

  // Writes a bundle and its manifest into the served folder; returns the bundle's CRC.
  std::uint32_t Serve(const std::string& name, const testing::ZipEntries& entries) {
    testing::WriteZip(served / name, entries);
    // The CRC covers the finished zip file as it is served, not its entries. Tests can thus make
    // bundle and manifest disagree by rewriting just one of the two.
    std::uint32_t crc = *Crc32::OfFile(served / name);
    testing::WriteFile(served / (name + ".manifest"), BundleManifest::Write(crc));
    return crc;
  }
  // Computed afresh from the served file, so it follows a later Serve or rename. The name may
  // carry a subdirectory.
  std::uint32_t CrcOf(const std::string& name) { return *Crc32::OfFile(served / name); }

  // Runs one download to its end and returns its callbacks in order. The wait ends on completion
  // or on an error; a callback arriving in the three extra steps would land behind the final one,
  // where the checks on calls.back() and on the number of calls meet it.
  std::vector<Progress> Download(const std::vector<std::string>& names, bool updateFlag = false) {
    std::vector<Progress> calls;
    bool ended = false;
    AssetBundleManager::DownloadAssetBundle(names, updateFlag, [&](auto got, auto total, int index, bool done, auto e) {
      calls.push_back({got, total, index, done, e});
      ended = done || e;
    });
    EXPECT_TRUE(testing::StepUntil([&] { return ended; })) << "the download never ended";
    for (int i = 0; i < 3; ++i) Engine::Step();  // nothing more may follow
    return calls;
  }
  // Asks for a size in one of two ways: by comparing recorded versions with the manifests, or by
  // the plain download size of the bundles not loaded. Either way the handler must come without an
  // error, even when a request failed on the way.
  std::uint64_t Size(bool checkUpdate, const std::vector<std::string>& names) {
    std::optional<std::uint64_t> result;
    auto handler = [&](std::uint64_t bytes, std::optional<std::string> e) {
      EXPECT_FALSE(e);
      result = bytes;
    };
    if (checkUpdate) AssetBundleManager::CheckUpdateAndGetFileSize(names, handler);
    else AssetBundleManager::GetDownloadFileSize(names, handler);
    EXPECT_TRUE(testing::StepUntil([&] { return result.has_value(); }));
    // The fallback keeps an answer that never came from passing for the 0 that several tests
    // expect.
    return result.value_or(12345);
  }
  // A plain substring search, so "/android/ab_brimvale9_text" also finds the manifest's request.
  // Ending the fragment in "?" picks the stamped bundle request alone, since the manifest's name
  // goes on with ".manifest".
  std::vector<std::string> RequestsFor(std::string_view fragment) const {
    std::vector<std::string> found;
    for (const std::string& line : server.Requests()) {
      if (line.find(fragment) != std::string::npos) found.push_back(line);
    }
    return found;
  }
  // Every regular file under the download cache (temporary ones included).
  std::vector<std::string> CachedFiles() const {
    std::vector<std::string> files;
    std::error_code ec;
    // When the cache folder does not exist yet, the constructor sets `ec` and the loop is not
    // entered, so an untouched cache reads as an empty list instead of throwing.
    for (std::filesystem::recursive_directory_iterator it(BundleDownloadCache::Root(), ec), end; !ec && it != end;
         it.increment(ec)) {
      if (it->is_regular_file()) files.push_back(it->path().lexically_relative(BundleDownloadCache::Root()).string());
    }
    // Directory order is unspecified; sorting lets tests compare the list with a literal.
    std::sort(files.begin(), files.end());
    return files;
  }
  std::string LoadedText(const char* bundle, const char* asset) {
    auto text = AssetBundleManager::GetAsset<TextAsset>(bundle, asset);
    return text ? text->text : "<none>";
  }

  // The order of these members matters: `store` and `server` are built from the folders declared
  // above them and, destroyed in reverse order, are gone before the folders are.
  testing::TempDir served;
  testing::TempDir persistent;
  Preferences store{persistent / "preferences.json"};
  testing::HttpTestServer server{served.path()};
  std::filesystem::path previousPersistent;
  WebRequest::Limits previousLimits;
};

TEST_F(RemoteBundleTest, DownloadLoadsCachesAndRecordsTheVersion) {
  AssetBundleManager::Initialize(server.URL());
  AssetBundleManager::SetSubDirectory("android/");
  std::filesystem::create_directories(served / "android");
  // SetUp put the files at the root. Once they are moved, the downloads can succeed only if the
  // subdirectory is part of both the bundle's and the manifest's request.
  for (const char* name : {kText, kMessage}) {
    std::filesystem::rename(served / name, served / "android" / name);
    std::filesystem::rename(served / (name + std::string(".manifest")), served / "android" / (name + std::string(".manifest")));
  }
  const auto textSize = std::filesystem::file_size(served / "android" / kText);
  const auto messageSize = std::filesystem::file_size(served / "android" / kMessage);
  LogCapture log;
  std::vector<Progress> calls = Download({kText, kMessage});

  ASSERT_FALSE(calls.empty());
  const Progress& last = calls.back();
  EXPECT_TRUE(last.completed);
  EXPECT_FALSE(last.error);
  // On completion the index equals the number of bundles, one past the last file. Progress calls
  // carry the index of the file in hand, here 0 or 1.
  EXPECT_EQ(last.fileIndex, 2);
  EXPECT_EQ(last.downloaded, messageSize);  // the last Content-Length seen, not a total
  EXPECT_EQ(last.total, messageSize);
  // Leaves out the last call, which was checked above. Writing i + 1 < size avoids the unsigned
  // wrap that size - 1 would give for an empty list.
  for (std::size_t i = 0; i + 1 < calls.size(); ++i) {
    EXPECT_FALSE(calls[i].completed);
    EXPECT_EQ(calls[i].total, calls[i].fileIndex == 0 ? textSize : messageSize);
    EXPECT_LE(calls[i].downloaded, calls[i].total);
  }
  EXPECT_EQ(log.Find("Download Start"), 0);
  EXPECT_EQ(LoadedText(kText, "items"), "item001 v1\n");
  EXPECT_EQ(store.GetString(kTextKey), std::to_string(CrcOf("android/" + std::string(kText))));
  EXPECT_TRUE(Preferences(persistent / "preferences.json").HasKey(kTextKey));  // saved, not only in memory
  // The path is the encoded name with its subdirectory, then a version hash, then the plain bundle
  // name. Both bundles have the same hash folder although their contents differ, so that folder
  // does not tell one content from another; the CRC in the preferences does.
  EXPECT_EQ(CachedFiles(), (std::vector<std::string>{
                               "android%2Fab_brimvale9_message/855654d2e93a342a91ca005ffceb3733/ab_brimvale9_message",
                               "android%2Fab_brimvale9_text/855654d2e93a342a91ca005ffceb3733/ab_brimvale9_text"}));
  // Bundle and manifest requests carry the time stamp.
  const std::regex stamped(R"(GET /android/ab_brimvale9_text(\.manifest)?\?t=\d{14})");
  // The manifest, then the bundle; the version recorded is the CRC the download was checked against, so the
  // manifest is not fetched a second time.
  ASSERT_EQ(RequestsFor("/android/ab_brimvale9_text").size(), 2u);
  for (const std::string& line : RequestsFor("/android/ab_brimvale9_text")) EXPECT_TRUE(std::regex_match(line, stamped)) << line;

  // Unloaded and asked again: the cached copies serve, no bundle is fetched.
  AssetBundleManager::Unload(true);
  calls = Download({kText, kMessage});
  EXPECT_TRUE(calls.back().completed);
  // The count is over the whole test: the one request is from the first download. The "?" leaves
  // manifest requests out, so this says nothing about whether the manifest was asked for again.
  EXPECT_EQ(RequestsFor("GET /android/ab_brimvale9_text?").size(), 1u);
  EXPECT_EQ(LoadedText(kMessage, "messages"), "me_d000001\n");
}

TEST_F(RemoteBundleTest, AlreadyLoadedBundlesAreNotFetched) {
  AssetBundleManager::Initialize(server.URL());
  Download({kText});
  const std::size_t requests = server.Requests().size();
  // A loaded bundle needs no work: the call answers once, completed, with index 0 rather than 1.
  // The unchanged request count also rules out a manifest or HEAD request, both here and in the
  // size query below.
  std::vector<Progress> calls = Download({kText});
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].downloaded, 0u);
  EXPECT_EQ(calls[0].total, 0u);
  EXPECT_EQ(calls[0].fileIndex, 0);
  EXPECT_TRUE(calls[0].completed);
  EXPECT_EQ(Size(false, {kText}), 0u);
  EXPECT_EQ(server.Requests().size(), requests);
}

TEST_F(RemoteBundleTest, WithoutAutoLoadTheBundleIsOnlyCached) {
  AssetBundleManager::Initialize(server.URL());
  bool ended = false;
  // The third argument turns loading off. Only `done` ends the wait, so a failed download would
  // show as the wait running out. The version is recorded all the same, because that goes with
  // caching and not with loading.
  AssetBundleManager::DownloadAssetBundle({kText}, false, false, [&](auto, auto, int, bool done, auto) { ended = done; });
  ASSERT_TRUE(testing::StepUntil([&] { return ended; }));
  EXPECT_EQ(AssetBundleManager::GetAllLoadedAssetBundleNames(), std::vector<std::string>{});
  EXPECT_EQ(CachedFiles().size(), 1u);
  EXPECT_TRUE(store.HasKey(kTextKey));
}

// Every failure reports once with an error, sends no completion, loads nothing, and leaves the download
// cache and the version cache as they were.
TEST_F(RemoteBundleTest, FailedDownloadsLeaveBothCachesAlone) {
  WebRequest::Limits limits;
  // Makes the stalled case fail after half a second. The limits are the process-wide defaults,
  // which TearDown restores.
  limits.totalTimeoutMs = 500;
  WebRequest::SetDefaultLimits(limits);
  std::string corrupt = testing::ReadFile(served / kText);
  // XOR with a non-zero value is certain to change the byte, and a CRC-32 detects any change
  // confined to one byte. The manifest copied below still names the CRC of the undamaged file.
  corrupt[corrupt.size() / 2] = static_cast<char>(corrupt[corrupt.size() / 2] ^ 0x55);
  testing::WriteFile(served / "ab_brimvale9_corrupt", corrupt);
  testing::WriteFile(served / "ab_brimvale9_corrupt.manifest", testing::ReadFile(served / (kText + std::string(".manifest"))));
  testing::WriteFile(served / "ab_brimvale9_nomanifest", "not a zip at all");
  struct Case {
    const char* name;
    // The connection faults are requested through the subdirectory, so those cases can use the
    // ordinary text bundle and its usual version key.
    const char* subDirectory;
    std::string bundle;
    const char* errorFragment;
  };
  const Case cases[] = {
      {"missing bundle", "", "ab_brimvale9_missing", "404"},
      {"connection dropped midway", "drop/", kText, ""},
      {"server stalls", "stall/", kText, ""},
      {"CRC differs from the manifest", "", "ab_brimvale9_corrupt", "CRC mismatch"},
      // Nothing to check the bytes by: refused before they are fetched, never kept unchecked.
      {"no manifest", "", "ab_brimvale9_nomanifest", "its manifest could not be fetched (HTTP error 404)"},
      {"parent folder", "", "../ab_brimvale9_text", "Refused"},
      {"slash", "", "sub/ab_brimvale9_text", "Refused"},
      {"absolute", "", "/etc/passwd", "Refused"},
  };
  AssetBundleManager::Initialize(server.URL());
  for (const Case& c : cases) {
    // An entry planted beforehand shows whether a failure touches the version cache: it must still
    // read "1" afterwards. It is set for the refused names too.
    store.SetString(AssetBundleManager::kVersionCacheKeyPrefix + c.bundle, "1");
    AssetBundleManager::SetSubDirectory(c.subDirectory);
    // The good bundle behind the bad one shows that a failure ends the whole list: it must be
    // neither requested nor loaded, and the index stays at 0.
    std::vector<Progress> calls = Download({c.bundle, kMessage});
    ASSERT_FALSE(calls.empty()) << c.name;
    const Progress& last = calls.back();
    EXPECT_FALSE(last.completed) << c.name;
    ASSERT_TRUE(last.error) << c.name;
    EXPECT_NE(last.error->find(c.errorFragment), std::string::npos) << c.name << ": " << *last.error;
    EXPECT_EQ(last.fileIndex, 0) << c.name;
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const Progress& p) { return p.error.has_value(); }), 1)
        << c.name;
    EXPECT_EQ(AssetBundleManager::GetAllLoadedAssetBundleNames(), std::vector<std::string>{}) << c.name;
    if (std::string_view(c.subDirectory) == "stall/") {  // the headers came, so progress was reported meanwhile
      ASSERT_GT(calls.size(), 1u);
      EXPECT_EQ(calls.front().total, std::filesystem::file_size(served / kText));
      EXPECT_FALSE(calls.front().error);
      // The last call is the error, so the one before it holds the final progress: 4 bytes had
      // arrived when the time ran out.
      EXPECT_EQ(calls[calls.size() - 2].downloaded, 4u);  // the bytes sent before the stall
    }
    EXPECT_EQ(CachedFiles(), std::vector<std::string>{}) << c.name;
    EXPECT_EQ(store.GetString(AssetBundleManager::kVersionCacheKeyPrefix + c.bundle), "1") << c.name;
  }
  EXPECT_TRUE(RequestsFor(kMessage).empty());  // the bundles after a failed one are skipped
}

TEST_F(RemoteBundleTest, AnUpdateReplacesTheCachedCopyOnlyOnceTheNewOneIsGood) {
  AssetBundleManager::Initialize(server.URL());
  int unloads = 0;
  AssetBundleManager::SetTitleSceneUnloader([&] {
    ++unloads;
    AssetBundleManager::Unload(true);
  });
  Download({kText});
  const std::string oldCrc = store.GetString(kTextKey);
  // Only the cached copy and its version entry remain of the text bundle, which is what the failed
  // updates below must preserve.
  AssetBundleManager::Unload(true);
  ASSERT_TRUE(Download({kMessage}).back().completed);  // a bundle the game holds while it looks for updates

  // A newer version whose download fails (damaged, or the server goes away): nothing is unloaded, the
  // game keeps the bundles it had, the old copy and its version stay.
  std::uint32_t newCrc = Serve(kText, {{"items.tsv", "item001 v2, a longer text\n"}});
  std::vector<Progress> calls;
  for (const char* subDirectory : {"", "drop/"}) {
    SCOPED_TRACE(subDirectory);
    AssetBundleManager::SetSubDirectory(subDirectory);
    // One flipped bit makes the manifest disagree with the zip being served, so the fetched bytes
    // fail their check. The right manifest is written again after the loop.
    testing::WriteFile(served / (kText + std::string(".manifest")), BundleManifest::Write(newCrc ^ 1u));
    calls = Download({kText}, true);
    ASSERT_TRUE(calls.back().error);
    EXPECT_EQ(unloads, 0);
    EXPECT_EQ(AssetBundleManager::GetAllLoadedAssetBundleNames(), std::vector<std::string>{kMessage});
    EXPECT_EQ(LoadedText(kMessage, "messages"), "me_d000001\n");
    EXPECT_EQ(store.GetString(kTextKey), oldCrc);
  }
  AssetBundleManager::SetSubDirectory("");
  // The old text bundle and the message bundle; the failed attempts left no temporary file, which
  // CachedFiles would have counted.
  ASSERT_EQ(CachedFiles().size(), 2u);

  // Without the update flag the old copy loads, and the new version is not recorded as had.
  testing::WriteFile(served / (kText + std::string(".manifest")), BundleManifest::Write(newCrc));
  calls = Download({kText}, false);
  EXPECT_TRUE(calls.back().completed);
  EXPECT_EQ(LoadedText(kText, "items"), "item001 v1\n");
  EXPECT_EQ(store.GetString(kTextKey), oldCrc);
  // Counted in full although the old copy is loaded at this moment. The update check compares the
  // recorded CRC with the manifest's, unlike GetDownloadFileSize, which gives 0 for a loaded
  // bundle.
  EXPECT_EQ(Size(true, {kText}), std::filesystem::file_size(served / kText));
  AssetBundleManager::Unload(true);

  // With it the new version replaces the old one and is recorded; the bundles held make way for it
  // through the unloader once it has been checked.
  ASSERT_TRUE(Download({kMessage}).back().completed);
  calls = Download({kText}, true);
  EXPECT_TRUE(calls.back().completed);
  EXPECT_EQ(unloads, 1);
  // The message bundle is gone because the unloader dropped everything, and only the bundles named
  // in the update are loaded afterwards. A caller has to load the others again.
  EXPECT_EQ(AssetBundleManager::GetAllLoadedAssetBundleNames(), std::vector<std::string>{kText});
  EXPECT_EQ(LoadedText(kText, "items"), "item001 v2, a longer text\n");
  EXPECT_EQ(store.GetString(kTextKey), std::to_string(newCrc));
  // Still two files: the new text bundle took the place of the old one, and unloading left the
  // message bundle's copy on disk.
  EXPECT_EQ(CachedFiles().size(), 2u);
  EXPECT_EQ(Size(true, {kText}), 0u);
}

// A manifest the server has but that names no CRC gives nothing to check a download by: no download, but a
// copy cached before still serves. (A manifest that is missing altogether leaves the download unchecked.)
TEST_F(RemoteBundleTest, AManifestWithoutACrcRefusesTheDownloadButNotTheCachedCopy) {
  AssetBundleManager::Initialize(server.URL());
  // Three ways to have no usable CRC: no such line, a value that is not a decimal number, and an
  // empty file. "12ab" must be refused as a whole and not read as 12.
  for (const char* manifest : {"ManifestFileVersion: 0\n", "CRC: 12ab\n", ""}) {
    SCOPED_TRACE(manifest);
    testing::WriteFile(served / (kText + std::string(".manifest")), manifest);
    LogCapture log;
    std::vector<Progress> calls = Download({kText});
    // The refusal is the only callback: it comes before any bundle bytes, so there is no progress
    // to report.
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_TRUE(calls[0].error);
    EXPECT_NE(calls[0].error->find("no valid \"CRC: \" line"), std::string::npos) << *calls[0].error;
    EXPECT_TRUE(log.Contains("Refused to download ab_brimvale9_text"));
    std::optional<std::string> loadError;
    bool loaded = false;
    // Loading by URL follows the same rule as downloading, so it must fail with the same message
    // and not fetch the bundle either.
    AssetBundleManager::LoadAssetBundle(std::string(kText), [&](auto, auto e) {
      loaded = true;
      loadError = std::move(e);
    });
    ASSERT_TRUE(testing::StepUntil([&] { return loaded; }));
    ASSERT_TRUE(loadError);
    EXPECT_NE(loadError->find("no valid \"CRC: \" line"), std::string::npos) << *loadError;
    for (const std::string& line : server.Requests()) {
      EXPECT_TRUE(line.starts_with("GET /ab_brimvale9_text.manifest")) << "no bundle request, by download or load: "
                                                                       << line;
    }
    EXPECT_TRUE(CachedFiles().empty());
    EXPECT_FALSE(store.HasKey(kTextKey));
  }
  Serve(kText, {{"items.tsv", "item001 v1\n"}});
  ASSERT_TRUE(Download({kText}).back().completed);
  const std::string recorded = store.GetString(kTextKey);
  AssetBundleManager::Unload(true);
  // Only the manifest is spoilt, after a good download. The copy on disk is then used without a
  // CRC from the server, and the recorded version must not change.
  testing::WriteFile(served / (kText + std::string(".manifest")), "ManifestFileVersion: 0\n");
  std::vector<Progress> calls = Download({kText});
  EXPECT_TRUE(calls.back().completed);
  EXPECT_EQ(LoadedText(kText, "items"), "item001 v1\n");
  EXPECT_EQ(store.GetString(kTextKey), recorded);
}

// The preferences were lost (an unreadable file kept aside) but the download cache was not: the old copy is
// judged by its own checksum, so it is neither recorded as the newer version nor kept in its place by an update.
TEST_F(RemoteBundleTest, WithoutAVersionEntryTheCachedCopyIsJudgedByItsOwnChecksum) {
  AssetBundleManager::Initialize(server.URL());
  Download({kText});
  const std::string oldCrc = store.GetString(kTextKey);
  AssetBundleManager::Unload(true);
  store.DeleteKey(kTextKey);

  // The same version on the server: the copy serves and its entry comes back.
  Download({kText});
  // The entry is written again because the cached file's own CRC equals the one in the manifest.
  EXPECT_EQ(store.GetString(kTextKey), oldCrc);
  AssetBundleManager::Unload(true);
  store.DeleteKey(kTextKey);

  const std::uint32_t newCrc = Serve(kText, {{"items.tsv", "item001 v2, a longer text\n"}});
  std::vector<Progress> calls = Download({kText}, false);
  EXPECT_TRUE(calls.back().completed);
  EXPECT_EQ(LoadedText(kText, "items"), "item001 v1\n");
  EXPECT_FALSE(store.HasKey(kTextKey)) << "the old copy must not pass for the new version";
  AssetBundleManager::Unload(true);

  // The update goes ahead with no entry to compare, as the copy's checksum differs from the
  // manifest's. CheckUpdateAndGetFileSize differs here: it counts a bundle without an entry as 0.
  calls = Download({kText}, true);
  EXPECT_TRUE(calls.back().completed);
  EXPECT_EQ(LoadedText(kText, "items"), "item001 v2, a longer text\n");
  EXPECT_EQ(store.GetString(kTextKey), std::to_string(newCrc));
}

TEST_F(RemoteBundleTest, GetDownloadFileSizeSumsHeadLengthsAndRestartsAfterAnError) {
  AssetBundleManager::Initialize(server.URL());
  const auto textSize = std::filesystem::file_size(served / kText);
  const auto messageSize = std::filesystem::file_size(served / kMessage);
  EXPECT_EQ(Size(false, {kText, kMessage}), textSize + messageSize);
  LogCapture log;
  // An error sets the running sum back to zero and the loop goes on: the text bundle's size is
  // added, dropped at the 404, and only the message bundle's size follows. The caller gets that
  // figure without an error.
  EXPECT_EQ(Size(false, {kText, "ab_brimvale9_missing", kMessage}), messageSize);
  EXPECT_TRUE(log.HasLine("Error While Getting Length: HTTP error 404"));
  EXPECT_EQ(RequestsFor("HEAD /ab_brimvale9_missing?t=").size(), 1u);
  // A bundle far larger than any manifest: the small-request limits of a HEAD must not refuse its length.
  std::string noise(200u * 1024u, '\0');
  std::uint32_t state = 12345u;
  // Pseudo-random bytes hardly compress, so the zip stays above the 128 KiB asserted below. The
  // unsigned arithmetic wraps by definition and the seed is fixed, giving the same bytes on each
  // run. The top byte is taken because the low bits of such a generator repeat quickly.
  for (char& c : noise) c = static_cast<char>((state = state * 1103515245u + 12345u) >> 24);
  Serve("ab_brimvale9_large", {{"noise.txt", noise}});
  ASSERT_GT(std::filesystem::file_size(served / "ab_brimvale9_large"), 128u * 1024u);
  EXPECT_EQ(Size(false, {"ab_brimvale9_large"}), std::filesystem::file_size(served / "ab_brimvale9_large"));
  EXPECT_TRUE(CachedFiles().empty());
}

TEST_F(RemoteBundleTest, CheckUpdateCountsOnlyBundlesWhoseRecordedVersionDiffers) {
  AssetBundleManager::Initialize(server.URL());
  const auto textSize = std::filesystem::file_size(served / kText);
  struct Case {
    const char* name;
    std::optional<std::string> recorded;
    std::uint64_t expected;
  };
  const Case cases[] = {
      {"never downloaded", std::nullopt, 0},
      {"same version", std::to_string(CrcOf(kText)), 0},
      {"older version", "1", textSize},
  };
  for (const Case& c : cases) {
    if (c.recorded) store.SetString(kTextKey, *c.recorded);
    else store.DeleteKey(kTextKey);
    EXPECT_EQ(Size(true, {kText}), c.expected) << c.name;
    // The check only reads: it neither creates a missing entry nor brings an old one up to date.
    // Recording is left to the download.
    EXPECT_EQ(store.HasKey(kTextKey), c.recorded.has_value()) << c.name;
    if (c.recorded) {
      EXPECT_EQ(store.GetString(kTextKey), *c.recorded) << c.name;
    }
  }
  // Missing, oversized or CRC-less manifests read as not found; the bundle counts as current.
  testing::WriteFile(served / "ab_brimvale9_huge.manifest", "CRC: 5\n" + std::string(100000, '#'));
  testing::WriteFile(served / "ab_brimvale9_nocrc.manifest", "ManifestFileVersion: 0\n");
  for (const char* name : {"ab_brimvale9_huge", "ab_brimvale9_nocrc"}) {
    // With "1" recorded, either bundle would count as outdated if its manifest were accepted. The
    // huge one even begins with a valid CRC line, so its size alone must rule it out.
    store.SetString(AssetBundleManager::kVersionCacheKeyPrefix + std::string(name), "1");
  }
  LogCapture log;
  // The table's last case left "1" recorded for the text bundle, which makes it the only one of
  // the four to add its size.
  EXPECT_EQ(Size(true, {"ab_brimvale9_missing", "ab_brimvale9_huge", "ab_brimvale9_nocrc", kText}), textSize);
  for (const char* name : {"ab_brimvale9_missing", "ab_brimvale9_huge", "ab_brimvale9_nocrc"}) {
    EXPECT_TRUE(log.HasLine(name + std::string(".manifest has not found."))) << name;
  }
  EXPECT_EQ(RequestsFor("GET /ab_brimvale9_text.manifest?").size(), 0u);  // the manifest goes unstamped here
  EXPECT_TRUE(CachedFiles().empty());
}

TEST_F(RemoteBundleTest, LoadAssetBundleByWebURL) {
  // The base URL must work without its final slash too; the requests checked below still have
  // exactly one between host and name.
  AssetBundleManager::Initialize(server.URL().substr(0, server.URL().size() - 1));  // no trailing "/"
  AssetBundleManager::SetSubDirectory("ignored-by-load/");
  std::optional<AssetBundleManager::AssetBundleList> list;
  std::optional<std::string> error;
  bool called = false;
  LogCapture log;
  AssetBundleManager::LoadAssetBundle(std::vector<std::string>{kText, kMessage}, [&](auto l, auto e) {
    called = true;
    list = std::move(l);
    error = std::move(e);
  });
  ASSERT_TRUE(testing::StepUntil([&] { return called; }));
  EXPECT_FALSE(error);
  ASSERT_TRUE(list);
  ASSERT_EQ(list->size(), 2u);
  EXPECT_TRUE(log.HasLine("[ab_brimvale9_text] load success."));
  // The bundle, unstamped, without the sub-directory, checked by the manifest beside it.
  const std::vector<std::string> requests = RequestsFor("GET /ab_brimvale9_text");
  // An exact match of the whole line, so a stamped bundle request would not count. The manifest,
  // by contrast, is stamped on this path.
  EXPECT_EQ(std::count(requests.begin(), requests.end(), "GET /ab_brimvale9_text"), 1);
  EXPECT_EQ(RequestsFor("GET /ab_brimvale9_text.manifest?t=").size(), 1u);

  // Must be cleared, or the next wait would end at once on the first load's result.
  called = false;
  AssetBundleManager::LoadAssetBundle(std::vector<std::string>{"ab_brimvale9_missing", "ab_brimvale9_room"}, [&](auto l, auto e) {
    called = true;
    list = std::move(l);
    error = std::move(e);
  });
  ASSERT_TRUE(testing::StepUntil([&] { return called; }));
  EXPECT_FALSE(list);
  ASSERT_TRUE(error);
  EXPECT_NE(error->find("404"), std::string::npos);
  // Loading stops at the first failure, and the caller gets no list at all, not a partial one.
  EXPECT_TRUE(RequestsFor("ab_brimvale9_room").empty());
}

// Before Initialize the calls are dropped without any callback, so a caller that waits for one
// would wait for good. The steps give queued work a chance to show itself.
TEST_F(RemoteBundleTest, NothingStartsBeforeInitialize) {
  int calls = 0;
  AssetBundleManager::DownloadAssetBundle(kText, false, [&](auto, auto, int, bool, auto) { ++calls; });
  AssetBundleManager::GetDownloadFileSize(kText, [&](auto, auto) { ++calls; });
  AssetBundleManager::CheckUpdateAndGetFileSize(kText, [&](auto, auto) { ++calls; });
  for (int i = 0; i < 5; ++i) Engine::Step();
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(server.Requests().empty());
}

TEST(AssetBundleManagerTimestampTest, AppendsTheLocalTimeAsFourteenDigits) {
  std::tm time{};
  // std::tm counts years from 1900 and months from 0, so this is 2 January 2026, 03:04:05. Each
  // field is padded with zeros, giving 20260102030405.
  time.tm_year = 2026 - 1900;
  time.tm_mon = 0;
  time.tm_mday = 2;
  time.tm_hour = 3;
  time.tm_min = 4;
  time.tm_sec = 5;
  const std::pair<const char*, const char*> cases[] = {
      {"http://h/ab_x", "http://h/ab_x?t=20260102030405"},
      {"http://h/ab_x?v=1", "http://h/ab_x?v=1&t=20260102030405"},
  };
  for (const auto& [url, expected] : cases) EXPECT_EQ(AssetBundleManager::SetTimestamp(url, time), expected);
  // Without a time argument the current clock is used, so only the shape can be checked.
  EXPECT_TRUE(std::regex_match(AssetBundleManager::SetTimestamp("u"), std::regex(R"(u\?t=\d{14})")));
}

TEST(BundleDownloadCacheTest, NamesStayInsideTheCacheFolder) {
  // A dot inside a name is allowed, while "." and ".." as whole names are not. Both kinds of slash
  // are refused, whatever the platform's separator.
  const std::pair<const char*, bool> names[] = {
      {"ab_brimvale9_text", true}, {"a.b", true},  {"", false},     {".", false},          {"..", false},
      {"../x", false},             {"a/b", false}, {"a\\b", false}, {"/etc/passwd", false}, {"a\nb", false},
  };
  for (const auto& [name, safe] : names) EXPECT_EQ(BundleDownloadCache::IsSafeBundleName(name), safe) << name;
  EXPECT_EQ(BundleDownloadCache::EncodeCacheName("android/ab_x"), "android%2Fab_x");
  // Encoding turns any name into a single path component: with dots and slashes escaped, "../.."
  // becomes an ordinary folder name and cannot lead upwards.
  EXPECT_EQ(BundleDownloadCache::EncodeCacheName("../.."), "%2E%2E%2F%2E%2E");
  EXPECT_FALSE(BundleDownloadCache::IsSafeVersionHash("../0"));
}

TEST(BundleDownloadCacheTest, CommitKeepsOneVersionAndClearingIsPerName) {
  testing::TempDir persistent;
  std::filesystem::path previous = FileSystem::PersistentDirectory();
  FileSystem::SetPersistentDirectory(persistent.path());
  // Each file's content is its own hash, so reading the cached file later tells which version
  // survived. Committing "02" must remove "01", which is checked further down.
  for (const char* hash : {"01", "02"}) {
    auto temporary = BundleDownloadCache::TemporaryFile("sub/ab_x", hash, "ab_x");
    ASSERT_TRUE(temporary);
    testing::WriteFile(*temporary, hash);
    ASSERT_TRUE(BundleDownloadCache::Commit(*temporary, "sub/ab_x", hash, "ab_x"));
  }
  const std::filesystem::path folder = (*BundleDownloadCache::CachedFile("sub/ab_x", "02", "ab_x")).parent_path();
  // Left by killed processes: a temporary folder, and a temporary file of an older build.
  testing::WriteFile(folder / ".ab_x.download.999999999.0", "left by a killed process");
  std::filesystem::create_directories(folder / ".ab_x.download.999999999.1");
  testing::WriteFile(folder / ".ab_x.download.999999999.1" / "ab_x", "left by a killed process");
  auto fresh = BundleDownloadCache::TemporaryFile("sub/ab_x", "02", "ab_x");
  testing::WriteFile(*fresh, "02");
  // Commits a version that is already cached: this must replace the file without failing, and it
  // also sweeps the leftovers from that version's folder, together with its own temporary folder.
  ASSERT_TRUE(BundleDownloadCache::Commit(*fresh, "sub/ab_x", "02", "ab_x"));
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) left.push_back(entry.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"ab_x"});

  auto other = BundleDownloadCache::TemporaryFile("ab_y", "01", "ab_y");
  testing::WriteFile(*other, "y");
  ASSERT_TRUE(BundleDownloadCache::Commit(*other, "ab_y", "01", "ab_y"));
  // Checked after a bundle of another name was committed, which must not have disturbed "02"
  // either.
  EXPECT_FALSE(BundleDownloadCache::CachedFile("sub/ab_x", "01", "ab_x"));
  auto kept = BundleDownloadCache::CachedFile("sub/ab_x", "02", "ab_x");
  ASSERT_TRUE(kept);
  EXPECT_EQ(testing::ReadFile(*kept), "02");

  EXPECT_TRUE(BundleDownloadCache::ClearAllCachedVersions("sub/ab_x"));
  EXPECT_FALSE(BundleDownloadCache::CachedFile("sub/ab_x", "02", "ab_x"));
  EXPECT_TRUE(BundleDownloadCache::CachedFile("ab_y", "01", "ab_y"));
  FileSystem::SetPersistentDirectory(previous);
}

// The file being checked already has the bundle's name, so the bundle reader's log lines name the bundle;
// a discarded one leaves no folder behind.
TEST(BundleDownloadCacheTest, TemporaryFilesCarryTheBundleNameAndLeaveNothingWhenDiscarded) {
  testing::TempDir persistent;
  std::filesystem::path previous = FileSystem::PersistentDirectory();
  FileSystem::SetPersistentDirectory(persistent.path());
  auto first = BundleDownloadCache::TemporaryFile("sub/ab_x", "02", "ab_x");
  // The same arguments give a different folder each time, so two downloads of one bundle do not
  // write over each other. The unique part is in the folder's name, which leaves the file name
  // free.
  auto second = BundleDownloadCache::TemporaryFile("sub/ab_x", "02", "ab_x");
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->filename(), "ab_x");
  EXPECT_TRUE(first->parent_path().filename().string().starts_with(".ab_x.download."));
  EXPECT_NE(first->parent_path(), second->parent_path());
  testing::WriteFile(*first, "not a zip");
  {
    LogCapture log;
    EXPECT_FALSE(AssetBundle::Open(*first));
    EXPECT_TRUE(log.Contains("AssetBundle [ab_x]: could not open")) << (log.Lines().empty() ? "" : log.Lines()[0].text);
  }
  BundleDownloadCache::Discard(*first);
  // Discarding one file must leave the folders it shares with the other. Only when the last one
  // goes are the emptied parents removed, up to and including the cache root.
  EXPECT_TRUE(std::filesystem::exists(second->parent_path()));
  // Nothing was ever written to this path; discarding must still remove the folder that
  // TemporaryFile made for it.
  BundleDownloadCache::Discard(*second);
  EXPECT_FALSE(std::filesystem::exists(BundleDownloadCache::Root()));
  FileSystem::SetPersistentDirectory(previous);
}

}  // namespace
}  // namespace velmora
