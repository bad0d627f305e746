#pragma once
// Scenes by name. The program plugs in a provider that returns a scene's JSON ({"name": ..., "objects": [...]},
// each object a template, see docs/CONTRACTS.md). LoadScene takes effect at the end of the frame: the old scene's
// objects are destroyed (OnDestroy runs, their delayed routines and tweens die), then the new scene is built.
// Objects moved to the persistent root (DontDestroyOnLoad) stay. A scene the provider cannot give, or that is
// malformed, is refused with a log line and the old scene stays.

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

class Scene;

using SceneProvider = std::function<std::optional<nlohmann::json>(std::string_view sceneName)>;

class SceneManager {
 public:
  static void SetSceneProvider(SceneProvider provider);
  static void LoadScene(std::string_view name);
  // The scene new root objects go to. An empty scene named "Untitled" before the first load.
  static Scene& ActiveScene();
  static Scene& PersistentScene();
  static bool isLoadPending();

  // Engine side: performs a pending load. Returns true when a new scene was built.
  static bool ProcessPendingLoad();
  // Builds a scene from JSON now, replacing the active scene (tests and start-up).
  static bool LoadSceneNow(std::string_view name);
  // Destroys every scene (the persistent root too) without loading another; the provider is kept.
  static void Reset();
};

}  // namespace velmora
