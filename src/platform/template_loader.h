#pragma once
// Builds scene objects from JSON templates (see docs/CONTRACTS.md, "Templates and scenes"):
//   {"name": "bg_game01_01", "active": true, "layer": "MainRoom", "position": [x, y, z], "rotation": 0,
//    "scale": [1, 1], "rectPx": [x, y, w, h], "components": [{"type": "SpriteRenderer", ...}], "children": [...]}
// Unknown component types and bad fields are logged with the template name and the object's path; the rest of
// the template still loads. Awake runs for the new components only after the whole tree is built and its
// object references are resolved, and only for objects active in the hierarchy (the rest wait for activation).

#include <nlohmann/json.hpp>
#include <string_view>

namespace velmora {

class GameObject;
class Scene;

class TemplateLoader {
 public:
  // nullptr (with a log line) when the template is not an object. No parent: a root of the active scene.
  static GameObject* Instantiate(const nlohmann::json& templ, GameObject* parent = nullptr,
                                 std::string_view templateName = "template");
  // Adds a scene file's objects to `scene`. False (nothing added) when the file's shape is wrong.
  static bool BuildScene(const nlohmann::json& sceneJson, Scene& scene);
};

inline GameObject* Instantiate(const nlohmann::json& templ, GameObject* parent = nullptr,
                               std::string_view templateName = "template") {
  return TemplateLoader::Instantiate(templ, parent, templateName);
}

}  // namespace velmora
