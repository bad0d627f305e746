/*
 * Checks scene loading: when a requested scene replaces the current one, what survives, and what
 * happens when a scene cannot be built. Scenes are small JSON texts in a map, served through the
 * provider that SetUp installs, and their "Probe" entries become journal-writing components
 * through ComponentRegistry. LoadSceneNow switches immediately and sets the stage; LoadScene only
 * files a request that the end of the next stepped frame carries out.
 */
#include "platform/scene_manager.h"

#include <gtest/gtest.h>

#include <map>

#include "backends/headless/headless_runner.h"
#include "platform/component_registry.h"
#include "platform/delay.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/tween.h"
#include "probe_component.h"

namespace velmora {
namespace {

using nlohmann::json;

// Lives outside the fixture because the registered factory keeps using its address, and that
// registration is not tied to a single test.
std::vector<std::string> journal;

class SceneManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The journal is shared by the tests, so entries from the one before must go first.
    journal.clear();
    ComponentRegistry::Register("Probe", [](GameObject& o, const json& f, TemplateContext&) -> Component* {
      // Without a "label" field the component is called "probe".
      return o.AddComponent<testing::Probe>(&journal, f.value("label", std::string("probe")));
    });
    scenes["Home"] = json::parse(R"({"name": "Home", "objects": [
        {"name": "HomeManager", "components": [{"type": "Probe", "label": "home"}]}]})");
    scenes["Game"] = json::parse(R"({"name": "Game", "objects": [
        {"name": "Main Camera"},
        {"name": "GameController", "components": [{"type": "Probe", "label": "game"}],
         "children": [{"name": "Ref", "position": [0, 1]}]}]})");
    // Valid JSON but not a valid scene: it has "roots" where the others have "objects".
    scenes["Broken"] = json::parse(R"({"name": "Broken", "roots": []})");
    // An empty optional tells the manager that the scene does not exist. The lambda holds this, so
    // it must not outlast the fixture.
    SceneManager::SetSceneProvider([this](std::string_view name) -> std::optional<json> {
      auto it = scenes.find(std::string(name));
      if (it == scenes.end()) return std::nullopt;
      return it->second;
    });
  }
  // Replaces the provider before the fixture it points to is destroyed.
  void TearDown() override { SceneManager::SetSceneProvider({}); }

  HeadlessRunner runner;
  std::map<std::string, json> scenes;
};

TEST_F(SceneManagerTest, LoadTakesEffectAfterTheFrameAndEndsTheOldScene) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("Home"));
  GameObject* manager = GameObject::Find("HomeManager");
  ASSERT_NE(manager, nullptr);
  Component* owner = manager->GetComponent<testing::Probe>();
  int delayed = 0;
  int tweened = 0;
  // Owned by a component of the old scene, so it must die with it. The 60 frames after the switch
  // cover a full second, twice the wait.
  DelayMethod(*owner, 0.5f, [&] { ++delayed; });
  Tween::Value(*owner, 0.0f, 1.0f, 1.0f, [&](float) { ++tweened; });

  SceneManager::LoadScene("Game");
  EXPECT_EQ(SceneManager::ActiveScene().name(), "Home");  // nothing changes until the frame ends
  runner.StepFrames(1);
  EXPECT_EQ(SceneManager::ActiveScene().name(), "Game");
  EXPECT_EQ(GameObject::Find("HomeManager"), nullptr);
  EXPECT_NE(GameObject::Find("GameController/Ref"), nullptr);
  runner.StepFrames(60);
  EXPECT_EQ(delayed, 0);
  EXPECT_EQ(tweened, 1);  // the one step of the frame the load was asked in
  EXPECT_EQ(DelayedRoutines::pendingCount(), 0u);
  // Neither kind of work may linger after its owner is gone, even unseen.
  EXPECT_EQ(Tween::activeCount(), 0);

  // The old scene's OnDestroy runs before the new scene's Awake.
  const auto destroyed = std::find(journal.begin(), journal.end(), "home.OnDestroy");
  const auto awake = std::find(journal.begin(), journal.end(), "game.Awake");
  ASSERT_NE(destroyed, journal.end());
  ASSERT_NE(awake, journal.end());
  // Both iterators point into the same vector, so the smaller one is the earlier entry.
  EXPECT_LT(destroyed, awake);
}

TEST_F(SceneManagerTest, PersistentObjectsSurviveTheLoad) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("Home"));
  GameObject* bundles = GameObject::Create("AssetBundleManager");
  GameObject* music = GameObject::Create("BgmManager");
  GameObject* child = GameObject::Create("Channel", music);
  DontDestroyOnLoad(bundles);
  // Persistence applies to whole trees: naming the child also keeps BgmManager, and the path to it
  // still works after the load.
  DontDestroyOnLoad(child);  // keeps its root
  Ref<GameObject> bundlesRef = bundles->ref();
  int delayed = 0;
  DelayMethod(*bundles->AddComponent<testing::Probe>(&journal, "bundles"), 0.5f, [&] { ++delayed; });
  SceneManager::LoadScene("Game");
  runner.StepFrames(1);
  EXPECT_TRUE(bundlesRef);
  // With the frame that switched scenes this makes 31, enough for the 30 frames that 0.5 s takes.
  runner.StepFrames(30);
  EXPECT_EQ(delayed, 1);  // routines of kept objects keep running
  EXPECT_EQ(GameObject::Find("AssetBundleManager"), bundles);
  EXPECT_EQ(GameObject::Find("BgmManager/Channel"), child);
  EXPECT_EQ(bundles->scene(), &SceneManager::PersistentScene());
}

TEST_F(SceneManagerTest, UnavailableOrMalformedSceneKeepsTheCurrentOne) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("Home"));
  for (const char* name : {"Nowhere", "Broken"}) {
    // A new capture for each name, so the message for one failure cannot pass for the other.
    LogCapture log;
    SceneManager::LoadScene(name);
    runner.StepFrames(1);
    // The old scene is given up only once the new one can be built, so a failed load leaves a
    // playable scene behind.
    EXPECT_EQ(SceneManager::ActiveScene().name(), "Home") << name;
    EXPECT_NE(GameObject::Find("HomeManager"), nullptr) << name;
    EXPECT_TRUE(log.Contains(std::string("scene '") + name + "'")) << name;
  }
}

TEST_F(SceneManagerTest, SceneFieldPathsStartAtARootName) {
  ComponentRegistry::Register("Pointer", [](GameObject& o, const json& f, TemplateContext& ctx) -> Component* {
    auto* probe = o.AddComponent<testing::Probe>(&journal, "pointer");
    // The target arrives through a callback because it may not exist yet: A is listed before B,
    // whose child it points to.
    ctx.ReadObject(f, "target", [](GameObject& target) { journal.push_back("target=" + target.path()); });
    return probe;
  });
  scenes["Linked"] = json::parse(R"({"name": "Linked", "objects": [
      {"name": "A", "components": [{"type": "Pointer", "target": "B/C"}]},
      {"name": "B", "children": [{"name": "C"}]}]})");
  ASSERT_TRUE(SceneManager::LoadSceneNow("Linked"));
  // Being first in the journal, the link was resolved before the probe's own Awake, so components
  // can use such fields from Awake on.
  EXPECT_EQ(journal.front(), "target=B/C");
  // The registry outlives the test, so the extra type is taken out again.
  ComponentRegistry::Unregister("Pointer");
}

}  // namespace
}  // namespace velmora
