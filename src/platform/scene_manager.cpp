/*
 * Holds the active and the persistent scene and replaces the active one on request. LoadScene only
 * records a name; ProcessPendingLoad takes it later and LoadSceneNow does the switch, so the old
 * scene stays in place until then. The new scene's data is fetched and checked before the old
 * scene is touched, so a load that fails those checks leaves the current scene as it was.
 */
#include "platform/scene_manager.h"

#include <memory>
#include <utility>

#include "platform/engine_access.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/template_loader.h"

namespace velmora {

namespace {

// Neither scene pointer may be null, as the accessors dereference them without a test; each
// replacement therefore assigns a new scene directly.
struct SceneState {
  std::unique_ptr<Scene> active = std::make_unique<Scene>("Untitled");
  std::unique_ptr<Scene> persistent = std::make_unique<Scene>("DontDestroyOnLoad");
  SceneProvider provider;
  std::optional<std::string> pending;
};

SceneState& State() {
  static SceneState state;
  return state;
}

bool HasSceneShape(const nlohmann::json& scene) {
  // contains() has to come before the lookup, because operator[] on a const JSON object requires
  // the key to exist.
  return scene.is_object() && scene.contains("objects") && scene["objects"].is_array();
}

}  // namespace

void SceneManager::SetSceneProvider(SceneProvider provider) { State().provider = std::move(provider); }

void SceneManager::LoadScene(std::string_view name) {
  auto& state = State();
  // The last request wins. Asking again for the same name is silent.
  if (state.pending && *state.pending != name) {
    Debug::LogWarning("LoadScene: '" + std::string(name) + "' replaces the pending load of '" + *state.pending + "'");
  }
  state.pending = std::string(name);
}

Scene& SceneManager::ActiveScene() { return *State().active; }
Scene& SceneManager::PersistentScene() { return *State().persistent; }
bool SceneManager::isLoadPending() { return State().pending.has_value(); }

bool SceneManager::ProcessPendingLoad() {
  auto& state = State();
  if (!state.pending) return false;
  const std::string name = std::move(*state.pending);
  // Cleared before loading, so a LoadScene call made while the new scene is being built stays
  // pending instead of being wiped afterwards.
  state.pending.reset();
  return LoadSceneNow(name);
}

bool SceneManager::LoadSceneNow(std::string_view name) {
  auto& state = State();
  std::optional<nlohmann::json> scene;
  // Without a provider the result stays empty and takes the same error path as an unknown name.
  if (state.provider) scene = state.provider(name);
  if (!scene) {
    Debug::LogError("LoadScene: scene '" + std::string(name) + "' is not available; staying in '" +
                    state.active->name() + "'");
    return false;
  }
  if (!HasSceneShape(*scene)) {
    Debug::LogError("LoadScene: scene '" + std::string(name) + "' has no \"objects\" list; staying in '" +
                    state.active->name() + "'");
    return false;
  }
  // End the old scene first, so its OnDestroy steps run before the new scene's Awake.
  EngineAccess::FlushDestroys();
  EngineAccess::DestroyScene(*state.active);
  // Installed before building, so ActiveScene() already returns the new scene to code that runs
  // during the build.
  state.active = std::make_unique<Scene>(name);
  TemplateLoader::BuildScene(*scene, *state.active);
  return true;
}

// Drops the pending load and both scenes, persistent objects included, but keeps the scene
// provider.
void SceneManager::Reset() {
  auto& state = State();
  state.pending.reset();
  EngineAccess::DestroyScene(*state.active);
  EngineAccess::DestroyScene(*state.persistent);
  state.active = std::make_unique<Scene>("Untitled");
  state.persistent = std::make_unique<Scene>("DontDestroyOnLoad");
}

}  // namespace velmora
