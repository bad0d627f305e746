#pragma once
// What a component factory gets while a template or scene is being built: typed field readers that log bad
// values with the template's name and the object's path, and references to other objects by path.
// Paths are relative to the template root: "Panel/Button" is the root's child "Panel", its child "Button";
// "." (or "") is the root itself. In a scene file the root is the scene: a path starts with a root object's name.
// References are resolved after the whole tree is built and before any Awake runs.

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/color.h"
#include "platform/math.h"
#include "platform/ref.h"

namespace velmora {

class GameObject;
class Scene;

class TemplateContext {
 public:
  TemplateContext(std::string templateName, GameObject* root, Scene* scene);

  const std::string& templateName() const { return templateName_; }
  // Template root; nullptr while a scene is built (its roots are the scene's roots).
  GameObject* root() const { return root_; }
  // Where the loader is: "template 'X', object 'A/B', component 'T'".
  std::string Where() const;
  void Warn(std::string_view message) const;
  int warningCount() const { return warnings_; }

  // Each reader leaves `out` as it was and returns false when the key is absent (quietly) or has the wrong
  // type (with a warning). Lengths given as "<key>Px" are design pixels and are converted to world units.
  bool Read(const nlohmann::json& fields, std::string_view key, bool& out) const;
  bool Read(const nlohmann::json& fields, std::string_view key, int& out) const;
  bool Read(const nlohmann::json& fields, std::string_view key, float& out) const;
  bool Read(const nlohmann::json& fields, std::string_view key, std::string& out) const;
  bool Read(const nlohmann::json& fields, std::string_view key, std::vector<std::string>& out) const;
  bool Read(const nlohmann::json& fields, std::string_view key, Vector2& out) const;    // [x, y]
  bool Read(const nlohmann::json& fields, std::string_view key, Vector3& out) const;    // [x, y] or [x, y, z]
  bool Read(const nlohmann::json& fields, std::string_view key, Color& out) const;      // [r, g, b] or [r, g, b, a]
  // A length in world units from `key`, or in design pixels from `key` + "Px".
  bool ReadLength(const nlohmann::json& fields, std::string_view key, float& out) const;
  // A size in world units from `key`, or in design pixels from `key` + "Px".
  bool ReadSize(const nlohmann::json& fields, std::string_view key, Vector2& out) const;

  // The object at the path in fields[key], handed to `assign` once the tree is complete. A missing
  // object is a warning and `assign` is not called.
  void ReadObject(const nlohmann::json& fields, std::string_view key, std::function<void(GameObject&)> assign);
  void ReadObject(const nlohmann::json& fields, std::string_view key, Ref<GameObject>& out);
  // The same for a list of paths.
  void ReadObjects(const nlohmann::json& fields, std::string_view key, std::vector<Ref<GameObject>>& out);
  // Runs `action` once the tree is complete (after references are resolved, before Awake).
  void Defer(std::function<void()> action);

  // Loader side.
  void SetRoot(GameObject* root) { root_ = root; }
  void SetCurrent(std::string objectPath, std::string componentType);
  GameObject* Resolve(std::string_view path) const;
  void RunDeferred();

 private:
  std::string templateName_;
  GameObject* root_;
  Scene* scene_;
  std::string objectPath_;
  std::string componentType_;
  std::vector<std::function<void()>> deferred_;
  std::vector<std::function<void()>> afterResolve_;
  mutable int warnings_ = 0;
};

}  // namespace velmora
