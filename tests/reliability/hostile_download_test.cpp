// The start of the game against a hostile bundle server and damaged files on disk.
//
// The remote start makes the calls the title scene makes, with a download in place of the local loads:
// Initialize with the server's URL, Unload(true), then DownloadAssetBundle of the title scene's eight
// bundles with the update flag. Whatever the server sends, the download must end in one clear error, the
// download cache, the version cache and everything else under the test's folder must be byte for byte
// what they were, nothing may land outside it, and the title scene must then start the game from the
// local bundles. The server runs in this process so it can stall on purpose.

#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "assets/asset_bundle_manager.h"
#include "assets/bundle_download_cache.h"
#include "backends/headless/headless_runner.h"
#include "input/input_components.h"
#include "local_http_server.h"
#include "persistence/preference_keys.h"
#include "persistence/save_file.h"
#include "persistence/stored_preferences.h"
#include "platform/bundle_manifest.h"
#include "platform/crc32.h"
#include "platform/file_system.h"
#include "platform/interface_components.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "platform/scene.h"
#include "platform/scene_manager.h"
#include "platform/text.h"
#include "platform/web_request.h"
#include "screens/home_manager.h"
#include "screens/screens_components.h"
#include "tests/unit/storage/temp_dir.h"
#include "tests/unit/storage/zip_fixture.h"

namespace velmora::reliability {
namespace {

namespace fs = std::filesystem;
using ZB2::AssetBundleManager;
using Behaviour = LocalHttpServer::Behaviour;
using Route = LocalHttpServer::Route;

const std::vector<std::string> kBundles = {"ab_brimvale9_message", "ab_brimvale9_text", "ab_brimvale9_sprite",
                                           "ab_brimvale9_item",    "ab_brimvale9_gimmick", "ab_brimvale9_room",
                                           "ab_brimvale9_spare",   "ab_brimvale9_bgm"};
// Cached before every case, in this order: the first two of the title scene's list.
const std::vector<std::string> kPrimed = {"ab_brimvale9_message", "ab_brimvale9_text"};
constexpr const char* kUpdated = "ab_brimvale9_text";   // a cached bundle offered in a hostile newer version
constexpr const char* kFresh = "ab_brimvale9_sprite";   // the first bundle never downloaded before

std::string VersionKey(const std::string& bundle) { return AssetBundleManager::kVersionCacheKeyPrefix + bundle; }

// Every file (with its bytes) and folder under `root`, by relative path.
std::map<std::string, std::string> Snapshot(const fs::path& root) {
  std::map<std::string, std::string> found;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().lexically_relative(root).string();
    found[name] = it->is_directory() ? "<folder>" : testing::ReadFile(it->path());
  }
  return found;
}

// The paths whose presence or bytes differ between two snapshots.
std::vector<std::string> Differences(const std::map<std::string, std::string>& before,
                                     const std::map<std::string, std::string>& after) {
  std::vector<std::string> changed;
  for (const auto& [path, bytes] : before) {
    auto it = after.find(path);
    if (it == after.end()) changed.push_back("gone: " + path);
    else if (it->second != bytes) changed.push_back("changed: " + path);
  }
  for (const auto& [path, bytes] : after) {
    if (!before.contains(path)) changed.push_back("new: " + path);
  }
  return changed;
}

// The bytes of a zip built by `build` in a scratch folder of its own.
std::string ZipBytes(const testing::ZipEntries& entries,
                     const std::function<void(const fs::path&)>& patch = {}) {
  testing::TempDir scratch;
  const fs::path file = scratch / "bundle";
  testing::WriteZip(file, entries);
  if (patch) patch(file);
  return testing::ReadFile(file);
}

std::string GoodBundle(const std::string& text) { return ZipBytes({{"probe.txt", text}}); }

Route ManifestFor(std::uint32_t crc) { return Route{BundleManifest::Write(crc)}; }
Route ManifestOf(const std::string& bytes) { return ManifestFor(Crc32::Of(bytes)); }

// Names the hostile entries carry; none of them may ever exist.
std::string EscapeName() { return "velmora-escaped-" + std::to_string(::getpid()) + ".txt"; }
std::string AbsoluteEscape() { return (fs::temp_directory_path() / ("abs-" + EscapeName())).string(); }

struct Progress {
  int fileIndex;
  bool completed;
  std::optional<std::string> error;
};

// The game's Home scene on the headless backend over a data folder of eight local bundles, a persistent
// folder, and a bundle server that serves good copies of the eight until a case says otherwise.
class HostileStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Debug::SetEchoEnabled(false);
    runner = std::make_unique<HeadlessRunner>();
    runner->SetLanguage("English");
    RegisterInterfaceComponents();
    RegisterInputComponents();
    RegisterScreensComponents();
    AssetBundleManager::ResetForTesting();
    previousData = FileSystem::DataDirectory();
    previousPersistent = FileSystem::PersistentDirectory();
    previousLimits = WebRequest::DefaultLimits();
    FileSystem::SetDataDirectory(root / "data");
    FileSystem::SetPersistentDirectory(root / "persistent");
    fs::create_directories(root / "persistent");
    // The temporary folder of the process moves inside the test's folder too, so that a stray temporary
    // file shows in the snapshots like any other.
    if (const char* tmp = std::getenv("TMPDIR")) previousTmp = tmp;
    fs::create_directories(root / "tmp");
    ::setenv("TMPDIR", (root / "tmp").c_str(), 1);
    for (const std::string& name : kBundles) testing::WriteZip(LocalBundle(name), {{"probe.txt", "local " + name}});
    homeScene = nlohmann::json::parse(std::ifstream(fs::path(VELMORA_SOURCE_DIR) / "content/scenes/Home.json"));
    SceneManager::SetSceneProvider([this](std::string_view name) -> std::optional<nlohmann::json> {
      if (name == "Home") return homeScene;
      if (name == "Game") {
        ++gameRequests;
        return nlohmann::json::parse(R"({"name": "Game", "objects": [{"name": "GameRoot"}]})");
      }
      return std::nullopt;
    });
    // The program's own unloader: through the title scene's manager when there is one.
    AssetBundleManager::SetTitleSceneUnloader([] {
      if (HomeManager::HasInstance()) HomeManager::Instance()->UnloadAssetBundle();
    });
    for (const std::string& name : kBundles) ServeGood(name);
    ASSERT_TRUE(server.running());
  }
  void TearDown() override {
    AssetBundleManager::ResetForTesting();
    runner.reset();
    SceneManager::SetSceneProvider({});
    Preferences::SetCurrent(nullptr);
    WebRequest::SetDefaultLimits(previousLimits);
    FileSystem::SetDataDirectory(previousData);
    FileSystem::SetPersistentDirectory(previousPersistent);
    if (previousTmp) ::setenv("TMPDIR", previousTmp->c_str(), 1);
    else ::unsetenv("TMPDIR");
  }

  fs::path LocalBundle(const std::string& name) const { return root / "data" / "Android" / name; }
  fs::path PreferenceFile() const { return root / "persistent" / Preferences::kFileName; }
  void OpenPreferences() {
    prefs = std::make_unique<Preferences>(PreferenceFile());
    Preferences::SetCurrent(prefs.get());
  }
  // The same bytes every time, so a bundle put back after a case is the version cached before it.
  void ServeGood(const std::string& name) {
    auto [it, made] = goodBytes.try_emplace(name);
    if (made) it->second = GoodBundle("remote " + name);
    const std::string& bytes = it->second;
    server.Set("/" + name, Route{bytes});
    server.Set("/" + name + ".manifest", ManifestOf(bytes));
  }

  // Steps frames, with real time passing for the sockets, until `done` or `limit` of wall-clock time.
  bool StepUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      runner->StepFrames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  // The remote start: what the title scene calls, downloading the eight instead of reading them.
  std::vector<Progress> RemoteStart() {
    AssetBundleManager::Initialize(server.URL());
    AssetBundleManager::Unload(true);
    std::vector<Progress> calls;
    bool ended = false;
    AssetBundleManager::DownloadAssetBundle(kBundles, true, [&](auto, auto, int index, bool done, auto error) {
      calls.push_back({index, done, error});
      ended = done || error;
    });
    EXPECT_TRUE(StepUntil([&] { return ended; })) << "the download never ended";
    runner->StepFrames(3);  // nothing more may follow
    return calls;
  }

  // Home as the program opens it; true once it has asked for the game scene with the eight local bundles.
  bool LocalStartReachesTheGame() {
    const int before = gameRequests;
    if (!SceneManager::LoadSceneNow("Home")) return false;
    runner->StepFrames(120);
    if (gameRequests != before + 1) return false;
    for (const std::string& name : kBundles) {
      auto probe = AssetBundleManager::GetAsset<TextAsset>(name, "probe");
      if (!probe || probe->text != "local " + name) return false;
    }
    return true;
  }

  testing::TempDir root;
  LocalHttpServer server;
  std::unique_ptr<HeadlessRunner> runner;
  std::unique_ptr<Preferences> prefs;
  nlohmann::json homeScene;
  int gameRequests = 0;
  std::map<std::string, std::string> goodBytes;
  fs::path previousData;
  fs::path previousPersistent;
  WebRequest::Limits previousLimits;
  std::optional<std::string> previousTmp;
};

// What a hostile server sends for one bundle.
struct Payload {
  const char* name;
  Route bundle;
  Route manifest;
  const char* logFragment;  // a line naming the reason
  bool asUpdate;            // also offered as a newer version of a cached bundle
};

std::vector<Payload> HostilePayloads() {
  const std::string newer = GoodBundle("remote, a newer version");
  const std::string truncated = newer.substr(0, newer.size() * 3 / 5);
  const std::string escaping = ZipBytes({{"probe.txt", "x"}, {"../../../../" + EscapeName(), "escaped"}});
  const std::string absolute = ZipBytes({{"probe.txt", "x"}, {AbsoluteEscape(), "escaped"}});
  // Bombs: one entry claiming more than any entry may hold; many claiming too much together; and one that
  // claims 1000 bytes but inflates to 8 MB.
  const std::string bigClaim = ZipBytes({{"big.tsv", std::string(1000, 'a')}}, [](const fs::path& file) {
    testing::PatchZipField(file, testing::kCentralHeader, 24, 100u * 1024u * 1024u);
    testing::PatchZipField(file, testing::kLocalHeader, 22, 100u * 1024u * 1024u);
  });
  testing::ZipEntries many;
  for (int i = 0; i < 20; ++i) many.push_back({"part" + std::to_string(i) + ".tsv", std::string(1000, 'b')});
  const std::string manyClaims = ZipBytes(many, [](const fs::path& file) {
    testing::PatchZipField(file, testing::kCentralHeader, 24, 40u * 1024u * 1024u);
    testing::PatchZipField(file, testing::kLocalHeader, 22, 40u * 1024u * 1024u);
  });
  const std::string liar = ZipBytes({{"zeros.tsv", std::string(8u * 1024u * 1024u, '\0')}}, [](const fs::path& file) {
    testing::PatchZipField(file, testing::kCentralHeader, 24, 1000u);
    testing::PatchZipField(file, testing::kLocalHeader, 22, 1000u);
  });
  const Route stall{"", Behaviour::StallAfterRequest};
  // Long enough that it cannot trickle in before the total timeout the trickle cases run with.
  const Route trickledManifest{BundleManifest::Write(Crc32::Of(newer)) + "ManifestFileVersion: 0\nHashes: " +
                                   std::string(40, '0') + "\n",
                               Behaviour::Trickle};
  return {
      {"CRC differs from the manifest", Route{newer}, ManifestFor(Crc32::Of(newer) ^ 1u), "CRC mismatch", true},
      {"truncated file, manifest of what was sent", Route{truncated}, ManifestOf(truncated), "could not open", true},
      {"truncated file, manifest of the whole", Route{truncated}, ManifestOf(newer), "CRC mismatch", true},
      {"connection closed midway", Route{newer, Behaviour::CutShort}, ManifestOf(newer), "transfer closed", true},
      {"entry leaving the bundle", Route{escaping}, ManifestOf(escaping), "path leaves the bundle", true},
      {"absolute entry name", Route{absolute}, ManifestOf(absolute), "absolute path", true},
      {"bomb: an entry claims 100 MB", Route{bigClaim}, ManifestOf(bigClaim), "more than the limit", true},
      {"bomb: 20 entries claim 40 MB each", Route{manyClaims}, ManifestOf(manyClaims), "bytes together", true},
      {"bomb: 1000 bytes claimed, 8 MB inside", Route{liar}, ManifestOf(liar), "more data than", true},
      {"manifest without a CRC line", Route{newer}, Route{"ManifestFileVersion: 0\nHashes: x\n"},
       "no valid \"CRC: \" line", false},
      {"bundle request stalls", stall, ManifestOf(newer), "too slow", true},
      {"every request stalls", stall, stall, "too slow", false},
      // A byte every 100 ms never trips the low-speed rule: only the total timeout ends these. A manifest cut
      // off by it gives no CRC to check by, so the download is refused, and said to have timed out.
      {"bundle trickles a byte at a time", Route{newer, Behaviour::Trickle}, ManifestOf(newer), "timed out", true},
      {"every request trickles", Route{newer, Behaviour::Trickle}, trickledManifest,
       "its manifest request timed out", false},
      // Without a manifest CRC the bytes could be anything: nothing is fetched, nothing recorded.
      {"manifest request fails (HTTP 500)", Route{newer}, Route{"", Behaviour::Serve, 500},
       "its manifest could not be fetched", false},
      {"manifest request stalls, bundle is good", Route{newer}, stall, "its manifest could not be fetched", false},
  };
}

TEST_F(HostileStartTest, HostileDownloadsAreRefusedAndTheGameStartsFromItsLocalBundles) {
  const WebRequest::Limits defaults = WebRequest::DefaultLimits();
  // The shipped limits end a silent server, just not quickly enough for a test.
  EXPECT_GT(defaults.lowSpeedBytesPerSecond, 0);
  EXPECT_GT(defaults.lowSpeedTimeSeconds, 0);
  EXPECT_LE(defaults.lowSpeedTimeSeconds, 60);
  EXPECT_GT(defaults.connectTimeoutMs, 0);
  // ... and one that trickles just fast enough to pass the low-speed rule.
  EXPECT_GT(defaults.totalTimeoutMs, 0);
  EXPECT_LE(defaults.totalTimeoutMs, 30L * 60L * 1000L);
  WebRequest::Limits quick = defaults;
  quick.lowSpeedTimeSeconds = 1;
  // For the trickle cases the total timeout comes well before the low-speed rule could end anything, so
  // it alone is what they show.
  WebRequest::Limits trickle = defaults;
  trickle.lowSpeedTimeSeconds = 5;
  trickle.totalTimeoutMs = 1500;
  WebRequest::SetDefaultLimits(quick);

  OpenPreferences();
  AssetBundleManager::Initialize(server.URL());
  bool primed = false;
  AssetBundleManager::DownloadAssetBundle(kPrimed, true, [&](auto, auto, int, bool done, auto) { primed = done; });
  ASSERT_TRUE(StepUntil([&] { return primed; }));
  ASSERT_TRUE(prefs->HasKey(VersionKey(kUpdated)));

  for (const Payload& payload : HostilePayloads()) {
    for (const char* attacked : {kFresh, kUpdated}) {
      const bool asUpdate = std::string_view(attacked) == kUpdated;
      if (asUpdate && !payload.asUpdate) continue;
      SCOPED_TRACE(std::string(payload.name) + ", " + attacked);
      const int index = asUpdate ? 1 : 2;
      server.Set("/" + std::string(attacked), payload.bundle);
      server.Set("/" + std::string(attacked) + ".manifest", payload.manifest);
      const bool trickles =
          payload.bundle.behaviour == Behaviour::Trickle || payload.manifest.behaviour == Behaviour::Trickle;
      WebRequest::SetDefaultLimits(trickles ? trickle : quick);
      const auto before = Snapshot(root.path());
      const std::string versionBefore = prefs->HasKey(VersionKey(attacked)) ? prefs->GetString(VersionKey(attacked)) : "";

      LogCapture log;
      const auto started = std::chrono::steady_clock::now();
      const std::vector<Progress> calls = RemoteStart();
      const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

      ASSERT_FALSE(calls.empty());
      EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const Progress& p) { return p.error.has_value(); }), 1);
      EXPECT_TRUE(calls.back().error);
      EXPECT_EQ(calls.back().fileIndex, index);
      EXPECT_TRUE(std::none_of(calls.begin(), calls.end(), [](const Progress& p) { return p.completed; }));
      EXPECT_TRUE(log.Contains("Download of " + std::string(attacked) + " failed") ||
                  log.Contains("Refused to download " + std::string(attacked)));
      EXPECT_TRUE(log.Contains(payload.logFragment))
          << "no line says: " << payload.logFragment << "; the error: " << calls.back().error.value_or("");
      // The bundle reader's lines name the bundle being checked, not the temporary file it is in.
      for (const LogLine& line : log.Lines()) {
        if (line.text.starts_with("AssetBundle [")) {
          EXPECT_TRUE(line.text.starts_with("AssetBundle [" + std::string(attacked) + "]: ")) << line.text;
        }
      }
      EXPECT_LT(seconds, 8.0) << "a stalled server must not hold the start for long";
      // The bundles handled before the failed one stay loaded.
      EXPECT_EQ(AssetBundleManager::GetAllLoadedAssetBundleNames(),
                std::vector<std::string>(kBundles.begin(), kBundles.begin() + index));

      EXPECT_EQ(Differences(before, Snapshot(root.path())), std::vector<std::string>{});
      EXPECT_EQ(prefs->HasKey(VersionKey(attacked)) ? prefs->GetString(VersionKey(attacked)) : "", versionBefore);
      const fs::path systemTmp = previousTmp.value_or("/tmp");
      for (const fs::path& escaped : {systemTmp / EscapeName(), fs::current_path() / EscapeName(),
                                      fs::path(AbsoluteEscape())}) {
        EXPECT_FALSE(fs::exists(escaped)) << escaped;
      }
      EXPECT_TRUE(LocalStartReachesTheGame());
      ServeGood(attacked);
    }
  }
  EXPECT_TRUE(StepUntil([&] { return server.stalledConnections() == 0; }, std::chrono::seconds(3)))
      << "stalled requests must have been given up";
}

// The size and update checks a title scene could make before a download end too when the server goes silent,
// and leave everything as it was.
TEST_F(HostileStartTest, SizeChecksAgainstASilentServerEndWithNothing) {
  WebRequest::Limits quick = WebRequest::DefaultLimits();
  quick.lowSpeedTimeSeconds = 1;
  WebRequest::SetDefaultLimits(quick);
  OpenPreferences();
  prefs->SetString(VersionKey(kFresh), "1");  // an older version on record, so the update check asks for the size
  ASSERT_TRUE(prefs->Save());
  const Route stall{"", Behaviour::StallAfterRequest};
  server.Set("/" + std::string(kFresh), stall);
  server.Set("/" + std::string(kFresh) + ".manifest", stall);
  const auto before = Snapshot(root.path());
  AssetBundleManager::Initialize(server.URL());
  LogCapture log;
  std::optional<std::uint64_t> size;
  std::optional<std::uint64_t> update;
  AssetBundleManager::GetDownloadFileSize(std::string(kFresh), [&](std::uint64_t bytes, auto) { size = bytes; });
  AssetBundleManager::CheckUpdateAndGetFileSize(std::string(kFresh), [&](std::uint64_t bytes, auto) { update = bytes; });
  ASSERT_TRUE(StepUntil([&] { return size && update; }, std::chrono::seconds(8)));
  EXPECT_EQ(*size, 0u);
  EXPECT_EQ(*update, 0u);
  EXPECT_TRUE(log.Contains("Error While Getting Length: "));
  EXPECT_TRUE(log.HasLine(std::string(kFresh) + ".manifest has not found."));
  EXPECT_EQ(Differences(before, Snapshot(root.path())), std::vector<std::string>{});
}

// The version recorded is the one the download was checked against, even when the server publishes a newer
// manifest while the bundle is still on its way: the copy we hold must not pass for the newer version.
TEST_F(HostileStartTest, AManifestChangedDuringTheDownloadDoesNotRelabelTheCopy) {
  OpenPreferences();
  const std::string bytes = GoodBundle("remote, checked version");
  server.Set("/" + std::string(kFresh), Route{bytes});
  server.Set("/" + std::string(kFresh) + ".manifest", ManifestOf(bytes));
  server.SetRequestHook([this, bytes](const std::string& line) {
    if (line.starts_with("GET /" + std::string(kFresh) + "?")) {
      server.Set("/" + std::string(kFresh) + ".manifest", ManifestFor(Crc32::Of(bytes) + 1u));
    }
  });
  AssetBundleManager::Initialize(server.URL());
  bool ended = false;
  AssetBundleManager::DownloadAssetBundle(std::vector<std::string>{kFresh}, true,
                                          [&](auto, auto, int, bool done, auto error) { ended = done || error; });
  ASSERT_TRUE(StepUntil([&] { return ended; }));
  EXPECT_EQ(prefs->GetString(VersionKey(kFresh)), std::to_string(Crc32::Of(bytes)));
  std::uint64_t updateBytes = 1;
  bool checked = false;
  AssetBundleManager::CheckUpdateAndGetFileSize(std::vector<std::string>{kFresh}, [&](std::uint64_t size, auto) {
    updateBytes = size;
    checked = true;
  });
  ASSERT_TRUE(StepUntil([&] { return checked; }));
  EXPECT_EQ(updateBytes, bytes.size()) << "the newer version must still show as an update";
}

// A bundle's manifest and its transfer share one time limit: a manifest trickled in over most of it leaves the
// transfer only the rest, instead of a whole new limit of its own.
TEST_F(HostileStartTest, ABundleHasOneTimeLimitForItsManifestAndItsTransfer) {
  OpenPreferences();
  const std::string bytes = GoodBundle("remote, trickled");
  WebRequest::Limits limits = WebRequest::DefaultLimits();
  limits.lowSpeedTimeSeconds = 30;
  limits.totalTimeoutMs = 2000;
  WebRequest::SetDefaultLimits(limits);
  // "CRC: N\n" at one byte every 100 ms: whole after about 1.2 to 1.7 s of the 2 s.
  server.Set("/" + std::string(kFresh) + ".manifest",
             Route{BundleManifest::Write(Crc32::Of(bytes)), Behaviour::Trickle});
  server.Set("/" + std::string(kFresh), Route{bytes, Behaviour::Trickle});
  AssetBundleManager::Initialize(server.URL());
  std::optional<std::string> error;
  bool ended = false;
  LogCapture log;
  const auto started = std::chrono::steady_clock::now();
  AssetBundleManager::DownloadAssetBundle(std::vector<std::string>{kFresh}, true, [&](auto, auto, int, bool done, auto e) {
    error = e;
    ended = done || e;
  });
  ASSERT_TRUE(StepUntil([&] { return ended; }));
  const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  ASSERT_TRUE(error);
  EXPECT_NE(error->find("timed out"), std::string::npos) << *error;
  // Two limits one after the other would take past 3.2 s.
  EXPECT_LT(seconds, 2.9) << "the transfer was given a time limit of its own";
  EXPECT_FALSE(prefs->HasKey(VersionKey(kFresh)));
}

// A local bundle that cannot serve stops the start with the message the title scene shows for it. (A missing
// file and one that is not a zip at all are covered with the title scene's own tests.)
TEST_F(HostileStartTest, ADamagedLocalBundleShowsTheLoadFailedMessage) {
  OpenPreferences();
  const std::string good = GoodBundle("local ab_brimvale9_room");
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> damage;
  };
  const Case cases[] = {
      {"truncated", [&](const fs::path& file) { testing::WriteFile(file, good.substr(0, good.size() / 2)); }},
      {"empty", [](const fs::path& file) { testing::WriteFile(file, ""); }},
      {"a folder in its place", [](const fs::path& file) { fs::create_directories(file / "inside"); }},
      {"an entry leaving the bundle",
       [](const fs::path& file) { testing::WriteZip(file, {{"probe.txt", "x"}, {"../" + EscapeName(), "x"}}); }},
      // Bundles that open but whose entries cannot be read: the game must not start on them.
      {"a bomb: an entry claims 100 MB",
       [](const fs::path& file) {
         testing::WriteFile(file, ZipBytes({{"probe.txt", std::string(1000, 'a')}}, [](const fs::path& zip) {
                              testing::PatchZipField(zip, testing::kCentralHeader, 24, 100u * 1024u * 1024u);
                              testing::PatchZipField(zip, testing::kLocalHeader, 22, 100u * 1024u * 1024u);
                            }));
       }},
      {"a bomb: 1000 bytes claimed, 8 MB inside",
       [](const fs::path& file) {
         testing::WriteFile(file, ZipBytes({{"probe.txt", std::string(8u * 1024u * 1024u, '\0')}}, [](const fs::path& zip) {
                              testing::PatchZipField(zip, testing::kCentralHeader, 24, 1000u);
                              testing::PatchZipField(zip, testing::kLocalHeader, 22, 1000u);
                            }));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = LocalBundle("ab_brimvale9_room");
    fs::remove_all(file);
    c.damage(file);
    const int before = gameRequests;
    LogCapture log;
    ASSERT_TRUE(SceneManager::LoadSceneNow("Home"));
    runner->StepFrames(120);
    EXPECT_TRUE(log.Contains("the bundle ab_brimvale9_room could not be loaded"));
    const GameObject* message = GameObject::Find("Canvas/LoadFailedMessage");
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->activeSelf());
    EXPECT_EQ(message->GetComponent<Text>()->text, std::string(HomeManager::kLoadFailedEN));
    ASSERT_TRUE(HomeManager::HasInstance());
    ASSERT_TRUE(HomeManager::Instance()->loadingImage);
    EXPECT_FALSE(HomeManager::Instance()->loadingImage->activeSelf());
    EXPECT_EQ(gameRequests, before);
    EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
    fs::remove_all(file);
    testing::WriteFile(file, good);
  }
  EXPECT_TRUE(LocalStartReachesTheGame()) << "the repaired bundle starts the game again";
}

// Unreadable preference and save files are kept aside byte for byte, and the game starts afresh.
TEST_F(HostileStartTest, DamagedPreferenceAndSaveFilesAreKeptAsideAndTheGameStarts) {
  const std::string brokenPreferences = "{\"ints\": {\"zb_a\": 1,";
  const std::string brokenSave = "%%% not a save file %%%";
  testing::WriteFile(PreferenceFile(), brokenPreferences);
  testing::WriteFile(SaveFile::Path(), brokenSave);

  LogCapture log;
  OpenPreferences();  // as the program does before the first scene
  EXPECT_EQ(testing::ReadFile(PreferenceFile().string() + ".corrupt"), brokenPreferences);
  EXPECT_TRUE(LocalStartReachesTheGame());
  // The title scene's first-run mark went into a fresh file that reads back.
  EXPECT_TRUE(StoredPreferences::GetBool(Preferences(PreferenceFile()), PreferenceKeys::kVersionFirstRun));

  const SaveData record = SaveFile::Load();  // as the game scene does
  EXPECT_TRUE(log.Contains("The save file " + SaveFile::Path().string() + " is unreadable"));
  EXPECT_EQ(testing::ReadFile(SaveFile::Path().string() + ".corrupt"), brokenSave);
  EXPECT_EQ(SaveFile::Encode(record), SaveFile::Encode(SaveData{})) << "a new record, not a half-read one";
}

}  // namespace
}  // namespace velmora::reliability
