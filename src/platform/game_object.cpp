/*
 * Builds, searches and rearranges the object tree. Each object is owned by one list, its parent's
 * children_ or its scene's roots_, while parent_ and scene_ point back up; SiblingList picks the
 * list from those two, so they must change in step with it. When an object becomes active in the
 * hierarchy, by SetParent or SetActive, its subtree goes to EngineAccess to be awakened. Destroy
 * only marks and queues.
 */
#include "platform/game_object.h"

#include <algorithm>
#include <string>

#include "platform/engine_access.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/scene_manager.h"

namespace velmora {

namespace {

// Walks up from `of`, so the cost is its depth. SetParent relies on it to refuse cycles, which
// would make every walk up parent_ endless.
bool IsAncestorOrSelf(const GameObject* candidate, const GameObject* of) {
  for (const GameObject* o = of; o != nullptr; o = o->parent()) {
    if (o == candidate) return true;
  }
  return false;
}

// scene_ is private to GameObject, so the caller passes in the function that writes it.
void SetSceneOfSubtree(GameObject& object, Scene* scene, void (*assign)(GameObject&, Scene*)) {
  assign(object, scene);
  for (const auto& child : object.children()) SetSceneOfSubtree(*child, scene, assign);
}

// Tests an object before its children and skips the whole subtree of an inactive one. Started at a
// root, a match is therefore active in the hierarchy with no walk back up.
GameObject* FindActiveByName(const GameObject& object, std::string_view name) {
  if (!object.activeSelf()) return nullptr;
  if (object.name() == name) return const_cast<GameObject*>(&object);
  for (const auto& child : object.children()) {
    if (GameObject* found = FindActiveByName(*child, name)) return found;
  }
  return nullptr;
}

}  // namespace

GameObject::GameObject(std::string_view name, Scene* scene) : name_(name), transform_(*this), scene_(scene) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string_view name, GameObject* parent) {
  if (parent == nullptr) return EngineAccess::CreateRoot(name, SceneManager::ActiveScene());
  auto object = std::make_unique<GameObject>(name, parent->scene_);
  GameObject* raw = object.get();
  raw->parent_ = parent;
  parent->children_.push_back(std::move(object));
  return raw;
}

void GameObject::Destroy(GameObject* object) {
  // The flag makes a second call do nothing, so an object is queued once. Descendants aren't
  // marked; isDestroying finds the flag by walking up.
  if (object == nullptr || object->destroying_) return;
  object->destroying_ = true;
  EngineAccess::QueueDestroy(*object);
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
  // The active scene comes first, so its object wins when both scenes hold the same name.
  Scene* scenes[] = {&SceneManager::ActiveScene(), &SceneManager::PersistentScene()};
  if (nameOrPath.find('/') != std::string_view::npos) {
    std::string_view path = nameOrPath;
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    const auto slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    // "/Canvas/Header/Title" gives rootName "Canvas" and rest "Header/Title". "/Canvas" leaves
    // rest empty, which means the root itself.
    const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (Scene* scene : scenes) {
      for (const auto& root : scene->roots()) {
        if (root->name() != rootName || !root->activeSelf()) continue;
        GameObject* found = rest.empty() ? root.get() : root->FindPath(rest);
        // FindPath ignores active flags, so the result is checked here; on failure the search goes
        // on to the next root of that name.
        if (found != nullptr && found->activeInHierarchy()) return found;
      }
    }
    return nullptr;
  }
  for (Scene* scene : scenes) {
    for (const auto& root : scene->roots()) {
      if (GameObject* found = FindActiveByName(*root, nameOrPath)) return found;
    }
  }
  return nullptr;
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
  if (object == nullptr) return;
  GameObject* root = object;
  while (root->parent_ != nullptr) root = root->parent_;
  if (root != object) Debug::LogWarning("DontDestroyOnLoad: '" + object->path() + "' is not a root; keeping its root");
  EngineAccess::MoveRootToScene(*root, SceneManager::PersistentScene());
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent != nullptr && IsAncestorOrSelf(this, parent)) {
    Debug::LogError("SetParent: '" + path() + "' cannot become a child of itself or of its own descendant");
    return;
  }
  // These depend on the old chain of parents, so they are read before parent_ changes.
  const bool wasActive = activeInHierarchy();
  const Vector3 worldPosition = transform_.position();
  const float worldRotation = transform_.rotationZ();
  const Vector2 worldScale = transform_.lossyScale();

  auto& from = SiblingList();
  auto it = std::find_if(from.begin(), from.end(), [this](const auto& p) { return p.get() == this; });
  // Holds the ownership while the object is in no list. Erasing the slot without this move would
  // destroy the object in the middle of its own method.
  std::unique_ptr<GameObject> self = std::move(*it);
  from.erase(it);

  // An object that becomes a root stays in its present scene.
  Scene* targetScene = parent != nullptr ? parent->scene_ : scene_;
  parent_ = parent;
  if (targetScene != scene_) {
    SetSceneOfSubtree(*this, targetScene, [](GameObject& o, Scene* s) { o.scene_ = s; });
  }
  // parent_ and scene_ are already updated, so this call returns the new list, no longer the one
  // in `from`. The object becomes the last sibling.
  SiblingList().push_back(std::move(self));

  if (worldPositionStays) {
    transform_.SetPosition(worldPosition);
    transform_.SetRotationZ(worldRotation);
    // Local scale is world scale divided by the new parent's: 2 under a parent of 4 becomes 0.5.
    // An axis where the parent's scale is 0 can't be divided and takes the world value.
    const Vector2 parentScale = parent != nullptr ? parent->transform_.lossyScale() : Vector2::One();
    transform_.localScale = {parentScale.x != 0.0f ? worldScale.x / parentScale.x : worldScale.x,
                             parentScale.y != 0.0f ? worldScale.y / parentScale.y : worldScale.y};
  }
  // Only a change from inactive to active awakens; a move between two active parents doesn't.
  if (!wasActive && activeInHierarchy()) EngineAccess::AwakeSubtree(*this);
}

GameObject* GameObject::GetChild(int index) const {
  if (index < 0 || index >= childCount()) {
    Debug::LogError("GetChild: index " + std::to_string(index) + " out of range for '" + path() + "' (" +
                    std::to_string(childCount()) + " children)");
    return nullptr;
  }
  return children_[static_cast<std::size_t>(index)].get();
}

GameObject* GameObject::FindChild(std::string_view name) const {
  for (const auto& child : children_) {
    if (child->name_ == name) return child.get();
  }
  return nullptr;
}

// "Container//Items/" visits Container, then Items, skipping the empty segments. A path with no
// names in it, such as "" or "/", gives nullptr and not this object.
GameObject* GameObject::FindPath(std::string_view path) const {
  const GameObject* current = this;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view segment = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (segment.empty()) continue;  // tolerate "a//b" and a trailing slash
    current = current->FindChild(segment);
    if (current == nullptr) return nullptr;
  }
  return current == this ? nullptr : const_cast<GameObject*>(current);
}

std::vector<std::unique_ptr<GameObject>>& GameObject::SiblingList() const {
  return parent_ != nullptr ? parent_->children_ : scene_->roots_;
}

int GameObject::GetSiblingIndex() const {
  const auto& list = SiblingList();
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == this) return static_cast<int>(i);
  }
  return 0;
}

void GameObject::SetSiblingIndex(int index) {
  auto& list = SiblingList();
  const auto current = static_cast<std::size_t>(GetSiblingIndex());
  // The target is the final position, counted after removal: in A B C D, moving A to 2 leaves B C
  // D, then inserts to give B C A D.
  const auto target = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(list.size()) - 1));
  if (current == target) return;
  std::unique_ptr<GameObject> self = std::move(list[current]);
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(current));
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(target), std::move(self));
}

void GameObject::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(SiblingList().size()) - 1); }
void GameObject::SetAsFirstSibling() { SetSiblingIndex(0); }

// Worked out on each call and never cached, so a change to an ancestor's flag shows at once.
bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o != nullptr; o = o->parent_) {
    if (!o->activeSelf_) return false;
  }
  return true;
}

bool GameObject::isDestroying() const {
  for (const GameObject* o = this; o != nullptr; o = o->parent_) {
    if (o->destroying_) return true;
  }
  return false;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // Under an inactive ancestor only the flag changes and nothing is awakened here.
  if (active && activeInHierarchy()) EngineAccess::AwakeSubtree(*this);
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
  // The reference stays good after the move below, since only the pointer changes hands.
  Component& c = *component;
  c.gameObject_ = this;
  components_.push_back(std::move(component));
  EngineAccess::Components().push_back(Ref<Component>(&c));
  // One counter serves all objects, so indices rise from 1 in the order of attachment across the
  // whole program. The index and gameObject_ are both set before the awake request.
  static std::uint64_t nextIndex = 1;
  c.creationIndex_ = nextIndex++;
  if (activeInHierarchy()) EngineAccess::RequestAwake(c);
}

std::string GameObject::path() const {
  std::string out = name_;
  for (const GameObject* o = parent_; o != nullptr; o = o->parent_) out = o->name_ + "/" + out;
  return out;
}

}  // namespace velmora
