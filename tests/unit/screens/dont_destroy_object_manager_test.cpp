/*
 * Checks that objects handed to the keeper survive a scene change, drop out of its count once
 * destroyed, and can be destroyed together. Two empty scenes served by a local provider supply the
 * change, and weak references show which objects are still alive.
 */
#include "screens/dont_destroy_object_manager.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "backends/headless/headless_runner.h"
#include "platform/scene_manager.h"

namespace velmora {
namespace {

TEST(DontDestroyObjectManagerTest, KeptObjectsOutliveSceneChangesUntilDestroyAll) {
  HeadlessRunner runner;
  SceneManager::SetSceneProvider([](std::string_view name) -> std::optional<nlohmann::json> {
    return nlohmann::json{{"name", name}, {"objects", nlohmann::json::array()}};
  });
  ASSERT_TRUE(SceneManager::LoadSceneNow("Home"));
  GameObject* kept = GameObject::Create("Kept");
  GameObject* child = GameObject::Create("Child", kept);
  GameObject* goneEarly = GameObject::Create("GoneEarly");
  Ref<GameObject> left = GameObject::Create("Left")->ref();
  DontDestroyObjectManager::KeepAcrossScenes(child);  // keeps its whole root
  DontDestroyObjectManager::KeepAcrossScenes(goneEarly);
  DontDestroyObjectManager::KeepAcrossScenes(nullptr);
  Ref<GameObject> keptRef = kept->ref();
  Ref<GameObject> childRef = child->ref();

  SceneManager::LoadScene("Game");
  runner.StepFrames(1);
  // Left was never handed to the keeper, so it shows that the old scene really ended.
  EXPECT_FALSE(left);
  ASSERT_TRUE(keptRef);
  EXPECT_TRUE(childRef);
  // Child and GoneEarly are counted; the null call adds nothing, and the root Kept gets no entry
  // of its own.
  EXPECT_EQ(DontDestroyObjectManager::count(), 2);

  GameObject::Destroy(goneEarly);
  runner.StepFrames(1);
  EXPECT_EQ(DontDestroyObjectManager::count(), 1);
  DontDestroyObjectManager::DestroyAll();  // skips the one already gone
  runner.StepFrames(1);
  EXPECT_FALSE(childRef);
  EXPECT_TRUE(keptRef) << "only the listed object goes, not the root it was kept with";
  EXPECT_EQ(DontDestroyObjectManager::count(), 0);
  SceneManager::SetSceneProvider({});
}

}  // namespace
}  // namespace velmora
