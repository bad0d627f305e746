/*
 * Runs the game's Home scene on the headless runner and checks the way from start-up to the game:
 * marks are saved when the scene is created, eight bundles load on the first frame, and the Game
 * scene is requested a second later unless a bundle fails. The fixture writes small bundles and a
 * preference file into a temporary folder, serves both scenes and notes the time of each Game
 * request. Directories, preferences, bundles and the scene provider are static state, so each test
 * sets them up and puts them back.
 */
#include "screens/home_manager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "assets/asset_bundle_manager.h"
#include "backends/headless/headless_runner.h"
#include "input/home_gesture_manager.h"
#include "input/input_components.h"
#include "persistence/preference_keys.h"
#include "platform/asset_bundle.h"
#include "platform/camera.h"
#include "platform/file_system.h"
#include "platform/interface_components.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "platform/scene.h"
#include "platform/scene_manager.h"
#include "platform/text.h"
#include "platform/time.h"
#include "screens/screens_components.h"
#include "tests/unit/storage/temp_dir.h"
#include "tests/unit/storage/zip_fixture.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using ZB2::AssetBundleManager;
using nlohmann::json;

// The order matters: the loaded bundles are compared with this list as a whole, so both a missing
// bundle and a changed sequence fail.
const std::vector<std::string> kBundles = {"ab_brimvale9_message", "ab_brimvale9_text", "ab_brimvale9_sprite",
                                           "ab_brimvale9_item",    "ab_brimvale9_gimmick", "ab_brimvale9_room",
                                           "ab_brimvale9_spare",   "ab_brimvale9_bgm"};

// A missing or malformed file makes the parser throw, which gtest reports as a failure of the
// test.
json ReadJson(const fs::path& file) {
  std::ifstream in(file);
  return json::parse(in);
}

std::vector<std::string> LoadedBundleNames() {
  std::vector<std::string> names;
  for (const auto& bundle : AssetBundle::GetAllLoadedAssetBundles()) names.push_back(bundle->name());
  return names;
}

// The text of the label at a path, or a marker when there is none.
std::string TextAt(std::string_view path) {
  const GameObject* object = GameObject::Find(path);
  const Text* label = object != nullptr ? object->GetComponent<Text>() : nullptr;
  return label != nullptr ? label->text : "<no label at " + std::string(path) + ">";
}

// The game's own Home scene on the headless backend, over a data folder of eight one-entry bundles and a
// preference file of its own. The "Game" scene is a stand-in whose requests are timed.
class HomeSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Debug::SetEchoEnabled(false);
    runner = std::make_unique<HeadlessRunner>();
    runner->SetLanguage("English");
    RegisterInterfaceComponents();
    RegisterInputComponents();
    RegisterScreensComponents();
    AssetBundleManager::ResetForTesting();
    HomeManager::needTutorial = false;
    // The old directories have to be remembered before they are replaced, so that TearDown can put
    // them back for other tests.
    previousData = FileSystem::DataDirectory();
    previousPersistent = FileSystem::PersistentDirectory();
    FileSystem::SetDataDirectory(dir / "data");
    FileSystem::SetPersistentDirectory(dir / "persistent");
    for (const std::string& name : kBundles) WriteBundle(name);
    OpenPreferences();
    // Kept in a member that the provider reads on each request, so a test can swap in another
    // scene before it opens Home.
    homeScene = ReadJson(fs::path(VELMORA_SOURCE_DIR) / "content/scenes/Home.json");
    SceneManager::SetSceneProvider([this](std::string_view name) -> std::optional<json> {
      if (name == "Home") return homeScene;
      if (name == "Game") {
        // Notes the moment of the request, which the delay checks compare with the time of
        // loading.
        gameRequests.push_back(Time::timeAsDouble());
        return json::parse(R"({"name": "Game", "objects": [{"name": "GameRoot"}]})");
      }
      return std::nullopt;
    });
  }
  void TearDown() override {
    HomeGestureManager::SetSceneReceiver({});
    AssetBundleManager::ResetForTesting();
    runner.reset();
    SceneManager::SetSceneProvider({});
    // The fixture owns the preferences, so the static pointer is cleared before they are destroyed
    // with it.
    Preferences::SetCurrent(nullptr);
    FileSystem::SetDataDirectory(previousData);
    FileSystem::SetPersistentDirectory(previousPersistent);
    HomeManager::needTutorial = false;
  }

  fs::path BundleFile(const std::string& name) const { return dir / "data" / "Android" / name; }
  void WriteBundle(const std::string& name) { testing::WriteZip(BundleFile(name), {{"probe.txt", name}}); }
  fs::path PreferenceFile() const { return dir / "persistent" / Preferences::kFileName; }
  void OpenPreferences() {
    prefs = std::make_unique<Preferences>(PreferenceFile());
    // The assignment above has already destroyed the previous object, so the static pointer must
    // be moved to the new one at once.
    Preferences::SetCurrent(prefs.get());
  }
  // Builds Home as the program does at start-up; its creation steps run, its start waits for a frame.
  void OpenHome() { ASSERT_TRUE(SceneManager::LoadSceneNow("Home")); }
  HomeManager* Manager() const { return HomeManager::HasInstance() ? HomeManager::Instance() : nullptr; }
  std::string ActiveSceneName() const { return SceneManager::ActiveScene().name(); }
  // Frames until the game scene is requested again (at most `limit`); the time of that request, if any.
  std::optional<double> StepUntilGame(int limit = 180) {
    // Waits for the count to grow rather than to be above zero, so it also works on a second
    // visit, when an earlier request is already listed.
    const std::size_t before = gameRequests.size();
    for (int i = 0; i < limit && gameRequests.size() == before; ++i) runner->StepFrames(1);
    if (gameRequests.size() == before) return std::nullopt;
    return gameRequests.back();
  }

  // Declared first and therefore destroyed last, after the preferences and the runner that may
  // still use files in it.
  testing::TempDir dir;
  fs::path previousData;
  fs::path previousPersistent;
  std::unique_ptr<HeadlessRunner> runner;
  std::unique_ptr<Preferences> prefs;
  json homeScene;
  std::vector<double> gameRequests;
};

TEST_F(HomeSceneTest, FirstRunMarksAreWrittenToDiskBeforeAnyBundleAndOnlyOnce) {
  OpenHome();
  EXPECT_TRUE(LoadedBundleNames().empty());  // loading begins when the scene starts
  {
    // A second object read from the file sees only what was saved, unlike the fixture's own, which
    // would also show values still in memory.
    const Preferences onDisk(PreferenceFile());
    EXPECT_EQ(onDisk.GetInt(PreferenceKeys::kVersionFirstRun), 1);
    ASSERT_TRUE(onDisk.HasKey(PreferenceKeys::COUNT_FOR_INTER_AD_SHOW));
    EXPECT_EQ(onDisk.GetInt(PreferenceKeys::COUNT_FOR_INTER_AD_SHOW, -1), 0);
  }
  ASSERT_TRUE(StepUntilGame());

  // Any value but 0 would do: if the first-run step ran again on the second visit, it would put 0
  // back.
  prefs->SetInt(PreferenceKeys::COUNT_FOR_INTER_AD_SHOW, 7);  // counted on since
  ASSERT_TRUE(prefs->Save());
  SceneManager::LoadScene("Home");
  runner->StepFrames(1);
  ASSERT_EQ(ActiveSceneName(), "Home");
  EXPECT_EQ(Preferences(PreferenceFile()).GetInt(PreferenceKeys::COUNT_FOR_INTER_AD_SHOW), 7);
  EXPECT_EQ(prefs->GetInt(PreferenceKeys::COUNT_FOR_INTER_AD_SHOW), 7);
}

TEST_F(HomeSceneTest, NeedTutorialFollowsWhetherTheGameWasEverPlayed) {
  struct Case {
    const char* name;
    std::optional<int> played;
    bool needTutorial;
  };
  for (const Case& c : {Case{"never stored", std::nullopt, true}, Case{"stored false", 0, true},
                        Case{"stored true", 1, false}}) {
    SCOPED_TRACE(c.name);
    HomeManager::needTutorial = false;
    // Removes what the case before stored, so that the first case really has no value. A stored 0
    // must count the same as none.
    prefs->DeleteKey(PreferenceKeys::kGameScreenReached);
    if (c.played) prefs->SetInt(PreferenceKeys::kGameScreenReached, *c.played);
    OpenHome();
    // Checked without stepping a frame, because the flag is set while the scene is being created.
    EXPECT_EQ(HomeManager::needTutorial, c.needTutorial);
  }
}

TEST_F(HomeSceneTest, EightBundlesLoadInOrderAndTheGameSceneFollowsOneSecondAfterTheLast) {
  LogCapture log;
  OpenHome();
  const std::string expectedURL = "file://" + (dir / "data").string() + "/Android/";
  EXPECT_EQ(AssetBundleManager::AssetBundleDirectoryURL(), expectedURL);

  runner->StepFrames(1);
  const double loadedAt = Time::timeAsDouble();
  EXPECT_EQ(LoadedBundleNames(), kBundles);
  int at = 0;
  for (const std::string& name : kBundles) {
    // Each search starts where the last name was found, so a name logged too early counts as
    // missing.
    at = log.Find("[" + name + "] load success.", at);
    EXPECT_GE(at, 0) << name << " not logged, or out of order";
  }
  GameObject* loading = GameObject::Find("Canvas/LoadingImage");
  ASSERT_NE(loading, nullptr);
  EXPECT_TRUE(loading->activeSelf());
  EXPECT_EQ(TextAt("Canvas/LoadingImage/Label"), "Loading...");

  const std::optional<double> requested = StepUntilGame();
  ASSERT_TRUE(requested);
  EXPECT_EQ(gameRequests.size(), 1u);
  EXPECT_GE(*requested - loadedAt, 1.0 - 1e-6);
  // Time moves in whole frames, so the request may come up to one frame after the full second but
  // not later; the lower bound allows only for rounding.
  EXPECT_LT(*requested - loadedAt, 1.0 + 1.0 / 60.0);  // on the first frame that reaches the second
  EXPECT_EQ(ActiveSceneName(), "Game");
  EXPECT_EQ(LoadedBundleNames(), kBundles);  // the bundles outlive the title scene
  EXPECT_FALSE(log.Contains("Failed to load AssetBundle!"));
}

TEST_F(HomeSceneTest, TheLoadingLabelSpeaksThePlayersLanguage) {
  runner->SetLanguage("Japanese");
  OpenHome();
  EXPECT_EQ(TextAt("Canvas/LoadingImage/Label"), "読み込み中…");
}

// One bad bundle abandons the start: the others loaded and were dropped again, and the player is told.
TEST_F(HomeSceneTest, ABundleThatCannotBeLoadedStopsTheStartAndTellsThePlayer) {
  struct Case {
    const char* language;
    std::string bundle;
    bool damaged;  // else missing
    std::string message;
  };
  const Case cases[] = {
      {"Japanese", "ab_brimvale9_message", false, "データの読み込みに失敗しました。ゲームを再インストールしてください。"},
      {"English", "ab_brimvale9_room", true, "The game data could not be loaded. Please reinstall the game."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bundle);
    // Writes all eight again, which repairs the bundle that the case before removed or damaged.
    for (const std::string& name : kBundles) WriteBundle(name);
    if (c.damaged) testing::WriteFile(BundleFile(c.bundle), "not a zip file");
    else fs::remove(BundleFile(c.bundle));
    runner->SetLanguage(c.language);
    AssetBundleManager::ResetForTesting();
    gameRequests.clear();

    LogCapture log;
    OpenHome();
    runner->StepFrames(1);
    EXPECT_TRUE(log.HasLine("Failed to load AssetBundle!"));
    const int named = log.Find("HomeManager: the bundle " + c.bundle + " could not be loaded");
    EXPECT_GE(named, 0);
    // Searches on from the line after the first match, so a second bundle named as bad would be
    // found.
    EXPECT_EQ(log.Find("HomeManager: the bundle", named + 1), -1) << "only the bad bundle is named";
    int loadedFirst = 0;
    for (const LogLine& line : log.Lines()) loadedFirst += line.text.ends_with("load success.") ? 1 : 0;
    // Eight less the bad one. In the first case the bad bundle is the first in the list, so
    // loading must go on after a failure and not stop there.
    EXPECT_EQ(loadedFirst, 7);
    EXPECT_TRUE(LoadedBundleNames().empty());

    HomeManager* manager = Manager();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->loadingImage);
    EXPECT_FALSE(manager->loadingImage->activeSelf());
    EXPECT_EQ(TextAt("Canvas/LoadFailedMessage"), c.message);

    // Twice the usual delay of one second, so a start that was only postponed would show up.
    runner->StepSeconds(2.0f);
    EXPECT_TRUE(gameRequests.empty());
    EXPECT_EQ(ActiveSceneName(), "Home");
  }
}

TEST_F(HomeSceneTest, ReturningHomeUnloadsEveryBundleThenLoadsTheEightAgain) {
  OpenHome();
  ASSERT_TRUE(StepUntilGame());
  // Holding the bundles keeps the objects alive after they are unloaded, so their state can still
  // be asked for below.
  const auto firstVisit = AssetBundle::GetAllLoadedAssetBundles();
  // This bundle is opened without the manager, so it shows that returning Home unloads whatever is
  // loaded and not just the manager's own eight.
  testing::WriteZip(dir / "data" / "extra", {{"probe.txt", "extra"}});
  const auto extra = AssetBundle::LoadFromFile(dir / "data" / "extra");
  ASSERT_TRUE(extra);

  LogCapture log;
  SceneManager::LoadScene("Home");
  runner->StepFrames(1);  // the game scene ends, Home is built and its manager created
  ASSERT_EQ(ActiveSceneName(), "Home");
  EXPECT_TRUE(log.HasLine("Has initialized."));
  EXPECT_FALSE(extra->isLoaded());
  for (const auto& bundle : firstVisit) EXPECT_FALSE(bundle->isLoaded()) << bundle->name();

  const double before = Time::timeAsDouble();
  const std::optional<double> requested = StepUntilGame();
  ASSERT_TRUE(requested);
  EXPECT_EQ(gameRequests.size(), 2u);
  EXPECT_EQ(LoadedBundleNames(), kBundles);
  // Loading takes place on the first frame after this point and the delay ends on a whole frame,
  // hence the tolerance of two frames.
  EXPECT_NEAR(*requested - before, 1.0, 2.0 / 60.0);
}

TEST_F(HomeSceneTest, ATouchDownPlaysTheTapEffectUnderTheFinger) {
  OpenHome();
  runner->StepFrames(1);
  GameObject* effectObject = GameObject::Find("EffectCanvas/TapEffect");
  ASSERT_NE(effectObject, nullptr);
  auto* effect = effectObject->GetComponent<ParticleEmitter>();
  ASSERT_NE(effect, nullptr);
  ASSERT_EQ(effect->aliveCount(), 0);

  const Vector2 finger{600.0f, 300.0f};
  runner->PointerDown(finger);
  EXPECT_GT(effect->aliveCount(), 0);
  // The third value is the distance from the camera, not a screen coordinate; only x and y are
  // compared with the effect's position.
  const Vector3 expected = Camera::Main().ScreenToWorldPoint({finger.x, finger.y, 10.0f});
  EXPECT_NEAR(effectObject->transform().position().x, expected.x, 1e-4);
  EXPECT_NEAR(effectObject->transform().position().y, expected.y, 1e-4);

  // Removes the sparkles of the touch-down, so anything alive afterwards must come from the move
  // or the release.
  effect->Clear();
  runner->PointerMove({500.0f, 300.0f});
  runner->PointerUp({500.0f, 300.0f});
  EXPECT_EQ(effect->aliveCount(), 0);  // only the touch-down sparkles
}

TEST_F(HomeSceneTest, TheCameraKeepsTheWholeDesignWidthOnTallerScreens) {
  struct Case {
    int width, height;
    float halfHeight;
    bool viewportReset;
  };
  // The half height grows with the screen's height at equal width: 5 * 2000 / 1334 is about 7.5.
  // The half width stays at about 2.81, as 5 * 750 / 1334 and 7.5 * 750 / 2000 both give.
  const float tall = 5.0f * (2000.0f / 750.0f) / (1334.0f / 750.0f);
  // The cases are the design size, a wider screen and a taller one. The wider screen keeps the
  // half height of 5 and leaves the viewport alone.
  for (const Case& c : {Case{750, 1334, 5.0f, true}, Case{1500, 1334, 5.0f, false}, Case{750, 2000, tall, true}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    runner->SetScreenSize(c.width, c.height);
    // Starts from values that no case expects, so a camera that was left untouched can be told
    // from one that was set.
    Camera::Main().orthographicSize = 1.0f;
    Camera::Main().viewport = Rect{0.1f, 0.1f, 0.5f, 0.5f};
    OpenHome();
    EXPECT_NEAR(Camera::Main().orthographicSize, c.halfHeight, 1e-4);
    EXPECT_EQ(Camera::Main().viewport.width == 1.0f && Camera::Main().viewport.x == 0.0f, c.viewportReset);
  }
}

// A broken field in the scene is named in the log and its default kept.
TEST_F(HomeSceneTest, BrokenManagerFieldsAreNamedAndKeepTheirDefaults) {
  // The fields are broken in different ways: a zero, a text in place of a number, an unknown
  // camera, a list with one bundle, and two references to an object that has neither an emitter
  // nor a text.
  homeScene = json::parse(R"({"name": "Home", "objects": [
      {"name": "Label", "components": []},
      {"name": "HomeManager", "components": [{"type": "HomeManager", "pixelPerUnit": 0, "width": "wide",
        "effectCamera": "Side", "downloadAssetBundle": ["ab_brimvale9_text"], "tapEffect": "Label",
        "loadFailedLabel": "Label"}]}]})");
  LogCapture log;
  OpenHome();
  HomeManager* manager = Manager();
  ASSERT_NE(manager, nullptr);
  for (const char* fragment : {"pixelPerUnit", "'width'", "effectCamera", "downloadAssetBundle'", "no ParticleEmitter",
                               "no Text"}) {
    EXPECT_TRUE(log.Contains(fragment)) << fragment;
  }
  EXPECT_FLOAT_EQ(manager->pixelPerUnit, 133.4f);
  EXPECT_FLOAT_EQ(manager->width, 750.0f);
  EXPECT_EQ(manager->effectCamera, &Camera::Effect());
  EXPECT_EQ(manager->downloadAssetBundles, kBundles);
  EXPECT_NEAR(Camera::Main().orthographicSize, 5.0f, 1e-4);

  // Without its labels or picture the failure path still completes, with a line instead of the message.
  fs::remove(BundleFile("ab_brimvale9_bgm"));
  // The start step runs on this frame, finds a bundle missing and has to get through the failure
  // path with no label and no picture set.
  runner->StepFrames(1);
  EXPECT_TRUE(log.Contains("no label to tell the player"));
  EXPECT_TRUE(LoadedBundleNames().empty());
}

}  // namespace
}  // namespace velmora
