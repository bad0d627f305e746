#pragma once
// A named scene object: local transform, active flag, layer, ordered children and components, all owned here.
// Objects live in a scene (roots owned by the scene) or in the persistent root kept across scene loads.
// Destroy is deferred to the end of the frame: until then the object stays in the tree and can be found;
// then OnDestroy runs for its subtree's components and every Ref to them turns empty.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/transform.h"

namespace velmora {

class Scene;

class GameObject final : public RefTarget {
 public:
  // No parent: a root of the active scene.
  static GameObject* Create(std::string_view name, GameObject* parent = nullptr);
  // Deferred to the end of the frame. Safe with nullptr and with an object already being destroyed.
  static void Destroy(GameObject* object);
  // First active object with this name in the loaded scenes and the persistent root (depth first), or, when
  // the text has a '/', the object at that path from a root ("Canvas/Header"). nullptr when none.
  static GameObject* Find(std::string_view nameOrPath);
  // Moves a root object (or the root of the given object) into the persistent root kept across scene loads.
  static void DontDestroyOnLoad(GameObject* object);

  GameObject(std::string_view name, Scene* scene);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string_view name) { name_ = name; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  GameObject* parent() const { return parent_; }
  Scene* scene() const { return scene_; }
  // nullptr: becomes a root of its scene. With worldPositionStays the world position is kept.
  void SetParent(GameObject* parent, bool worldPositionStays = true);

  int childCount() const { return static_cast<int>(children_.size()); }
  // nullptr (and a log line) when i is out of range.
  GameObject* GetChild(int index) const;
  // The object at a child path below this one ("Container/Items"), active or not; nullptr when none.
  GameObject* FindPath(std::string_view path) const;
  // First direct child with this name, active or not.
  GameObject* FindChild(std::string_view name) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);  // clamped to the sibling range
  void SetAsLastSibling();
  void SetAsFirstSibling();

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  template <typename T, typename... Args>
  T* AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    AttachComponent(std::move(component));
    return raw;
  }
  template <typename T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* typed = dynamic_cast<T*>(c.get()); typed != nullptr && !c->destroying_) return typed;
    return nullptr;
  }
  // Depth first from this object; inactive objects only when includeInactive.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (const auto& child : children_)
      if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  template <typename T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o != nullptr; o = o->parent_)
      if (T* found = o->GetComponent<T>()) return found;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }

  Ref<GameObject> ref() { return Ref<GameObject>(this); }
  // Destroyed this frame (itself or an ancestor); removed at the end of the frame.
  bool isDestroying() const;
  // "Root/Child/Name", for log lines.
  std::string path() const;

 private:
  friend struct EngineAccess;
  template <typename T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (const auto& c : components_)
      if (auto* typed = dynamic_cast<T*>(c.get()); typed != nullptr && !c->destroying_) out.push_back(typed);
    for (const auto& child : children_) child->CollectInChildren(out, includeInactive);
  }
  void AttachComponent(std::unique_ptr<Component> component);
  std::vector<std::unique_ptr<GameObject>>& SiblingList() const;

  std::string name_;
  Transform transform_;
  Scene* scene_;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool destroying_ = false;
};

inline void DontDestroyOnLoad(GameObject* object) { GameObject::DontDestroyOnLoad(object); }

template <typename T>
T* Component::GetComponent() const {
  return gameObject_ != nullptr ? gameObject_->GetComponent<T>() : nullptr;
}

}  // namespace velmora
