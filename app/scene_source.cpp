/*
 * Finds a scene's JSON by name for the engine. Loaded bundles are asked first, then the built-in
 * resources, and for "Home" alone a title screen built in code is the last resort.
 */
#include "scene_source.h"

#include <string>

#include "platform/asset_bundle.h"
#include "platform/log.h"
#include "platform/resources.h"

namespace velmora {

std::optional<nlohmann::json> LoadSceneJson(std::string_view sceneName) {
  // "Game" may come from a loaded bundle; the built-in resources hold "Home".
  for (const auto& bundle : AssetBundle::GetAllLoadedAssetBundles()) {
    // The first bundle that has the name wins, and a bundle's scene hides a built-in one of the
    // same name.
    if (const auto scene = bundle->LoadAsset<TemplateAsset>(sceneName)) return scene->root;
  }
  const std::string path = "Scenes/" + std::string(sceneName);
  if (const auto scene = Resources::LoadTemplate(path)) return scene->root;
  // Any other missing scene gives nullopt, which leaves the failure to the caller.
  if (sceneName == "Home") {
    Debug::LogWarning("No usable \"Home\" scene in the resources; showing the built-in title screen");
    return FallbackHomeScene();
  }
  return std::nullopt;
}

// Builds the scene as nested name, components and children entries. The lists use json::array
// explicitly, because plain braces around a single json value may be read as that value itself
// instead of a list of one.
nlohmann::json FallbackHomeScene() {
  using nlohmann::json;
  const auto text = [](const char* name, json rect, const char* value, float size) {
    return json{{"name", name},
                {"rectPx", std::move(rect)},
                {"components", json::array({json{{"type", "Text"},
                                                 {"text", value},
                                                 {"fontSize", size},
                                                 {"alignment", "MiddleCenter"}}})}};
  };
  return json{
      {"name", "Home"},
      {"objects",
       json::array({json{{"name", "Canvas"},
                         {"components", json::array({json{{"type", "Canvas"}}})},
                         {"children", json::array({text("Title", {0, 160, 700, 220},
                                                        "脱出ゲーム ヴェルモラ\nEscape Game - The Velmora", 44.0f),
                                                   text("Note", {0, -160, 640, 200},
                                                        "ゲームの準備中です。\nThe game content is not installed yet.",
                                                        26.0f)})}}})}};
}

}  // namespace velmora
