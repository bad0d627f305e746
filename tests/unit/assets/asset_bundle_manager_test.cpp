/*
 * Drives the bundle manager against real zip bundles written to a temporary data folder. The
 * fixture resets the engine and the manager's static state around each test, so that loaded
 * bundles and the manager object do not carry over. Local loads answer at once, while loads with a
 * callback do their work during Engine::Step, so a test has to step before it reads such an
 * answer. Log lines are part of what is checked, and a LogCapture is opened or cleared just before
 * the calls it judges.
 */
#include "assets/asset_bundle_manager.h"

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/file_system.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/scene_manager.h"
#include "tests/unit/storage/temp_dir.h"
#include "tests/unit/storage/zip_fixture.h"

namespace velmora {
namespace {

using ZB2::AssetBundleManager;

constexpr const char* kText = "ab_brimvale9_text";
constexpr const char* kMessage = "ab_brimvale9_message";
constexpr const char* kSprite = "ab_brimvale9_sprite";

class AssetBundleManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Debug::SetEchoEnabled(false);
    Engine::Reset();
    AssetBundleManager::ResetForTesting();
    // Read before SetDataDirectory replaces it, since TearDown has to put this value back for
    // tests that run later in the same process.
    previousData = FileSystem::DataDirectory();
    FileSystem::SetDataDirectory(dir.path());
    testing::WriteZip(dir / "Android" / kText, {{"items.tsv", "item001\n"}, {"hints.tsv", "hint001\n"}});
    testing::WriteZip(dir / "Android" / kMessage, {{"messages.tsv", "me_d000001\n"}});
    testing::WriteZip(dir / "Android" / kSprite, {{"brimvale9_bg_top.png", testing::MakePng(2, 2)}});
    // The sprite bundle is left without a manifest. The load test relies on that to see a bundle
    // load with nothing worse than a log line.
    for (const char* name : {kText, kMessage}) testing::WriteFile(dir / "Android" / (name + std::string(".manifest")), "CRC: 1\n");
  }
  void TearDown() override {
    AssetBundleManager::ResetForTesting();
    Engine::Reset();
    FileSystem::SetDataDirectory(previousData);
  }
  // Ends in a slash so that a bundle name can follow directly.
  std::string LocalURL() const { return "file://" + (dir / "Android/").string(); }
  void InitializeLocal() { AssetBundleManager::Initialize(LocalURL()); }

  testing::TempDir dir;
  std::filesystem::path previousData;
};

// One bundle is loaded directly through AssetBundle, so the empty answers about it come from the
// manager being uninitialised and not from the bundle being absent.
TEST_F(AssetBundleManagerTest, BeforeInitializeNothingIsDoneOrCalledBack) {
  AssetBundle::LoadFromFile(dir / "Android" / kText);  // loaded behind the manager's back
  LogCapture log;
  EXPECT_FALSE(AssetBundleManager::Initialized());
  EXPECT_TRUE(log.HasLine("AssetBundleManager has not been Initialized."));
  log.Clear();
  EXPECT_TRUE(std::holds_alternative<std::monostate>(AssetBundleManager::GetAsset(kText, "items")));
  EXPECT_FALSE(AssetBundleManager::Contains(kText, "items"));
  EXPECT_FALSE(AssetBundleManager::GetAllLoadedAssetBundleNames());
  EXPECT_TRUE(log.Lines().empty());

  int calls = 0;
  AssetBundleManager::LoadAssetBundle(kMessage, [&](auto, auto) { ++calls; });
  AssetBundleManager::GetAssetAsync(kText, "items", [&](Asset) { ++calls; });
  AssetBundleManager::Unload(true);
  // Two steps give a queued routine time to run, so a count of 0 shows that the requests were
  // dropped and not merely put off.
  Engine::Step();
  Engine::Step();
  EXPECT_EQ(calls, 0);
  // Unload(true) was ignored as well: the bundle loaded directly is still there.
  EXPECT_EQ(AssetBundle::GetAllLoadedAssetBundles().size(), 1u);
  EXPECT_FALSE(GameObject::Find(AssetBundleManager::kObjectName));

  AssetBundleManager::SetSubDirectory("sub/");
  EXPECT_TRUE(log.HasLine("Not initialized."));
  EXPECT_EQ(AssetBundleManager::AssetBundleSubDirectoryName(), "");
  EXPECT_TRUE(AssetBundleManager::GetAssetBundle(kText));  // works without initialisation
}

TEST_F(AssetBundleManagerTest, InitializeOnceCreatesThePersistentManagerAndKeepsTheFirstURL) {
  AssetBundleManager::Initialize("file:///first/");
  AssetBundleManager::SetSubDirectory("android/");
  LogCapture log;
  // The second call logs, but changes neither the URL nor the sub directory set in between.
  AssetBundleManager::Initialize("file:///second/");
  EXPECT_TRUE(log.HasLine("Has initialized."));
  EXPECT_EQ(AssetBundleManager::AssetBundleDirectoryURL(), "file:///first/");
  EXPECT_EQ(AssetBundleManager::AssetBundleSubDirectoryName(), "android/");
  log.Clear();
  // Initialized logs when the answer is false; once the manager is ready it is silent.
  EXPECT_TRUE(AssetBundleManager::Initialized());
  EXPECT_TRUE(log.Lines().empty());

  GameObject* object = GameObject::Find(AssetBundleManager::kObjectName);
  ASSERT_TRUE(object);
  // The instance is a component of an object in the persistent scene, which lets its routines
  // outlive a scene change.
  EXPECT_EQ(object->GetComponent<AssetBundleManager>(), AssetBundleManager::Instance());
  EXPECT_EQ(object->scene(), &SceneManager::PersistentScene());
}

TEST_F(AssetBundleManagerTest, GetAssetAndContainsFromALocalBundle) {
  InitializeLocal();
  ASSERT_TRUE(AssetBundleManager::LoadLocalAssetBundle(kText));
  auto items = AssetBundleManager::GetAsset<TextAsset>(kText, "items");
  ASSERT_TRUE(items);
  EXPECT_EQ(items->text, "item001\n");
  EXPECT_TRUE(AssetBundleManager::Contains(kText, "hints"));

  // In a loaded bundle, a missing asset or one of another type gives an empty result without
  // logging. A bundle that is not loaded is reported, by Contains as well as by GetAsset.
  LogCapture log;
  EXPECT_FALSE(AssetBundleManager::GetAsset<TextAsset>(kText, "missing"));
  EXPECT_FALSE(AssetBundleManager::GetAsset<Sprite>(kText, "items"));  // wrong type reads as none
  EXPECT_FALSE(AssetBundleManager::Contains(kText, "missing"));
  EXPECT_TRUE(log.Lines().empty());

  EXPECT_FALSE(AssetBundleManager::GetAsset<TextAsset>(kMessage, "messages"));
  EXPECT_FALSE(AssetBundleManager::Contains(kMessage, "messages"));
  EXPECT_EQ(log.Lines().size(), 2u);
  EXPECT_TRUE(log.HasLine("Could not load messages. because ab_brimvale9_message has not loaded."));

  log.Clear();
  EXPECT_FALSE(AssetBundleManager::LoadLocalAssetBundle("ab_brimvale9_missing"));
  EXPECT_TRUE(log.Contains("ab_brimvale9_missing"));
}

TEST_F(AssetBundleManagerTest, LoadAssetBundleLoadsOnTheNextFrameSkippingLoadedOnes) {
  InitializeLocal();
  ASSERT_TRUE(AssetBundleManager::LoadLocalAssetBundle(kText));
  std::optional<AssetBundleManager::AssetBundleList> result;
  // The text placed here beforehand tells a callback that reported no error from one that never
  // ran; both would otherwise leave an empty optional.
  std::optional<std::string> error = "not called";
  // kText is loaded already, so of the three names only kMessage and kSprite are loaded and handed
  // over, in the order asked.
  AssetBundleManager::LoadAssetBundle({kMessage, kText, kSprite}, [&](auto list, auto err) {
    result = std::move(list);
    error = std::move(err);
  });
  EXPECT_EQ(error, "not called");
  LogCapture log;
  Engine::Step();
  ASSERT_TRUE(result);
  EXPECT_FALSE(error);
  ASSERT_EQ(result->size(), 2u);
  EXPECT_EQ((*result)[0]->name(), kMessage);
  EXPECT_EQ((*result)[1]->name(), kSprite);
  EXPECT_EQ(log.Find("Load Start"), 0);
  EXPECT_TRUE(log.HasLine("[ab_brimvale9_message] load success."));
  EXPECT_TRUE(log.HasLine("ab_brimvale9_sprite.manifest has not found."));
  EXPECT_FALSE(log.Contains("ab_brimvale9_message.manifest"));
  EXPECT_EQ(AssetBundleManager::GetAllLoadedAssetBundleNames(),
            (std::vector<std::string>{kText, kMessage, kSprite}));

  // Everything loaded already: an empty list and no error.
  result.reset();
  AssetBundleManager::LoadAssetBundle(kText, [&](auto list, auto err) {
    result = std::move(list);
    error = std::move(err);
  });
  Engine::Step();
  ASSERT_TRUE(result);
  // An empty list differs from no list: the load succeeded with nothing to do, whereas a failure
  // passes no list at all.
  EXPECT_TRUE(result->empty());
  EXPECT_FALSE(error);
}

TEST_F(AssetBundleManagerTest, LoadStopsAtTheFirstFailureAndKeepsWhatLoadedBefore) {
  InitializeLocal();
  testing::WriteFile(dir / "Android/ab_brimvale9_room", "damaged, not a zip");
  int calls = 0;
  // Starts out holding an empty list, so that finding no value later proves the callback passed
  // none.
  std::optional<AssetBundleManager::AssetBundleList> result{AssetBundleManager::AssetBundleList{}};
  std::optional<std::string> error;
  AssetBundleManager::LoadAssetBundle({kMessage, "ab_brimvale9_room", kText}, [&](auto list, auto err) {
    ++calls;
    result = std::move(list);
    error = std::move(err);
  });
  Engine::Step();
  Engine::Step();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(result);
  ASSERT_TRUE(error);
  EXPECT_NE(error->find("ab_brimvale9_room"), std::string::npos);
  // kMessage stays loaded although the callback got no list, so a caller that gives up has to
  // unload it itself. kText, asked for after the damaged bundle, was never reached.
  EXPECT_EQ(AssetBundleManager::GetAllLoadedAssetBundleNames(), (std::vector<std::string>{kMessage}));
}

// A name that is not a plain file name is refused before any file is read: joined to the bundle folder it
// could name a bundle anywhere, and an absolute one would replace the folder altogether.
TEST_F(AssetBundleManagerTest, LocalLoadsRefuseNamesThatLeaveTheBundleFolder) {
  InitializeLocal();
  testing::WriteZip(dir / "outside", {{"items.tsv", "not ours\n"}});
  // The first three lead to the zip written above: from the Android folder, ../outside is that
  // very file. The empty name would stand for the folder itself.
  const std::string names[] = {"../outside", (dir / "outside").string(), "Android/../../outside", ""};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    LogCapture log;
    EXPECT_FALSE(AssetBundleManager::LoadLocalAssetBundle(name));
    std::optional<std::string> error;
    bool called = false;
    // The good name goes first, so the refusal comes in a load that also has a valid bundle.
    // kMessage has a manifest, so a line about a missing one could only come from the refused
    // name.
    AssetBundleManager::LoadAssetBundle(std::vector<std::string>{kMessage, name}, [&](auto list, auto err) {
      called = true;
      EXPECT_FALSE(list);
      error = std::move(err);
    });
    Engine::Step();
    Engine::Step();
    ASSERT_TRUE(called);
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("Refused the bundle name"), std::string::npos) << *error;
    EXPECT_TRUE(log.Contains("Refused the bundle name"));
    EXPECT_FALSE(log.Contains("manifest has not found")) << "nothing may be read for a refused name";
    EXPECT_EQ(AssetBundleManager::GetAllLoadedAssetBundleNames(), (std::vector<std::string>{kMessage}));
    // Empties the manager for the next name; otherwise kMessage would be skipped as already
    // loaded.
    AssetBundleManager::Unload(true);
  }
}

TEST_F(AssetBundleManagerTest, GetAssetAsyncAnswersNextFrameOrAtOnceWhenNotLoaded) {
  InitializeLocal();
  ASSERT_TRUE(AssetBundleManager::LoadLocalAssetBundle(kSprite));
  std::vector<std::string> answers;
  AssetBundleManager::GetAssetAsync<Sprite>(kSprite, "brimvale9_bg_top", [&](std::shared_ptr<const Sprite> s) {
    answers.push_back(s ? "sprite " + s->name : "none");
  });
  AssetBundleManager::GetAssetAsync<TextAsset>(kSprite, "brimvale9_bg_top", [&](std::shared_ptr<const TextAsset> t) {
    answers.push_back(t ? "text" : "none");
  });
  AssetBundleManager::GetAssetAsync<TextAsset>(kText, "items", [&](std::shared_ptr<const TextAsset> t) {
    answers.push_back(t ? "text" : "not loaded");
  });
  // The third request answers first, inside the call itself, because its bundle is not loaded. The
  // other two answer in the next step, in the order they were made. Callers must therefore be
  // ready for the callback to run before GetAssetAsync returns.
  EXPECT_EQ(answers, (std::vector<std::string>{"not loaded"}));
  Engine::Step();
  EXPECT_EQ(answers, (std::vector<std::string>{"not loaded", "sprite brimvale9_bg_top", "none"}));
}

TEST_F(AssetBundleManagerTest, RoutinesGoOnAcrossASceneChange) {
  // Answers any scene name with an empty scene, so the change needs no scene files. The provider
  // is set globally and has to be cleared at the end of the test.
  SceneManager::SetSceneProvider([](std::string_view name) -> std::optional<nlohmann::json> {
    return nlohmann::json{{"name", name}, {"objects", nlohmann::json::array()}};
  });
  InitializeLocal();
  ASSERT_TRUE(AssetBundleManager::LoadLocalAssetBundle(kText));
  bool answered = false;
  SceneManager::LoadScene("Game");
  AssetBundleManager::GetAssetAsync<TextAsset>(kText, "items", [&](auto t) { answered = t != nullptr; });
  Engine::Step();
  Engine::Step();
  EXPECT_TRUE(answered);
  EXPECT_TRUE(GameObject::Find(AssetBundleManager::kObjectName));
  SceneManager::SetSceneProvider(nullptr);
}

TEST_F(AssetBundleManagerTest, GetAndUnloadBundlesByName) {
  InitializeLocal();
  for (const char* name : {kText, kMessage, kSprite}) ASSERT_TRUE(AssetBundleManager::LoadLocalAssetBundle(name));
  LogCapture log;
  // Found bundles come back in the order asked for, not the order loaded. The unknown name is
  // logged and left out, with no null in its place.
  auto found = AssetBundleManager::GetAssetBundles({kSprite, "ab_brimvale9_bgm", kText});
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0]->name(), kSprite);
  EXPECT_EQ(found[1]->name(), kText);
  EXPECT_TRUE(log.HasLine("[ab_brimvale9_bgm] has not loaded."));

  log.Clear();
  // Unlike GetAssetBundles, unloading by name passes over an unknown name silently.
  AssetBundleManager::Unload({kMessage, "ab_brimvale9_bgm"});
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(AssetBundleManager::GetAllLoadedAssetBundleNames(), (std::vector<std::string>{kText, kSprite}));
  AssetBundleManager::Unload(true);
  // An empty list, which is not the same as the missing value returned before Initialize.
  EXPECT_EQ(AssetBundleManager::GetAllLoadedAssetBundleNames(), std::vector<std::string>{});
}

TEST_F(AssetBundleManagerTest, RemoveAlreadyLoadedDropsOneEntryPerLoadedBundle) {
  ASSERT_TRUE(AssetBundleManager::LoadLocalAssetBundle(kText));
  // A loaded bundle strikes out its first match only: with kText loaded, the leading kText goes
  // and the last one stays. Neither call here needs Initialize.
  EXPECT_EQ(AssetBundleManager::RemoveAlreadyLoaded({kText, kMessage, kText}),
            (std::vector<std::string>{kMessage, kText}));
}

TEST(AssetBundleManagerUrlTest, LocalPathOf) {
  // A file URL loses its scheme and any query, and a plain path is returned as it is. A remote
  // URL, or a file URL with nothing after the scheme, has no local path.
  const std::pair<const char*, std::optional<std::filesystem::path>> cases[] = {
      {"file:///data/Android/ab_brimvale9_text", "/data/Android/ab_brimvale9_text"},
      {"file:///data/Android/x.manifest?t=20261223154500", "/data/Android/x.manifest"},
      {"/plain/path", "/plain/path"},
      {"https://example.invalid/ab", std::nullopt},
      {"file://", std::nullopt},
  };
  for (const auto& [url, path] : cases) EXPECT_EQ(AssetBundleManager::LocalPathOf(url), path) << url;
}

}  // namespace
}  // namespace velmora
