/*
 * Keeps the lifecycle of the object tree: which components exist, which still wait for Awake and
 * what is queued for removal. Awake requests run at once or, while suspended, wait for the
 * outermost ResumeAwake; queued destroys wait for FlushDestroys. Removal runs OnDestroy first and
 * then drops the owning unique_ptr, so callbacks still find their objects in place. Callbacks may
 * change the same lists, which is why handles and index loops are used. The state is one static
 * without locking, so calls belong on a single thread.
 */
#include "platform/engine_access.h"

#include <algorithm>
#include <utility>

#include "platform/log.h"

namespace velmora {

namespace {

// Holds handles only; scenes and objects own the tree through unique_ptr. awakeSuspension is a
// nesting depth, not a flag.
struct TreeState {
  std::vector<Ref<Component>> components;
  std::vector<Ref<GameObject>> objectDestroys;
  std::vector<Ref<Component>> componentDestroys;
  std::vector<Ref<Component>> awaitingAwake;
  int awakeSuspension = 0;
};

TreeState& State() {
  static TreeState state;
  return state;
}

// OnDestroy for every awake component of the subtree, parents first. Objects and components created by
// an OnDestroy are left for the next pass.
void RunOnDestroy(GameObject& object) {
  // The size is read again each turn because an OnDestroy may add to this vector, which would
  // invalidate an iterator.
  for (std::size_t i = 0; i < object.components().size(); ++i) {
    EngineAccess::NotifyDestroy(*object.components()[i]);
  }
  for (std::size_t i = 0; i < object.children().size(); ++i) RunOnDestroy(*object.children()[i]);
}

template <typename T>
std::unique_ptr<T> TakeFrom(std::vector<std::unique_ptr<T>>& list, const T* item) {
  // The pointer leaves the vector before the caller deletes the item, so the destructor runs while
  // the list is already consistent. An item that is not found gives null, which callers can reset
  // without a check.
  auto it = std::find_if(list.begin(), list.end(), [item](const auto& p) { return p.get() == item; });
  if (it == list.end()) return nullptr;
  std::unique_ptr<T> taken = std::move(*it);
  list.erase(it);
  return taken;
}

}  // namespace

std::vector<Ref<Component>>& EngineAccess::Components() { return State().components; }

// Shifts the entries, so it must not run while a loop is indexing the list; Engine::Step calls it
// after the component phases.
void EngineAccess::Compact() {
  auto& list = State().components;
  std::erase_if(list, [](const Ref<Component>& r) { return !r; });
}

// Whether the object is active is left to the caller. The flag is set before Awake so that a
// request made from inside it does nothing, and a component queued twice is likewise woken once.
void EngineAccess::RequestAwake(Component& component) {
  if (component.awakened_ || component.isDestroying()) return;
  if (State().awakeSuspension > 0) {
    State().awaitingAwake.push_back(Ref<Component>(&component));
    return;
  }
  component.awakened_ = true;
  component.Awake();
}

void EngineAccess::AwakeSubtree(GameObject& object) {
  if (!object.activeSelf()) return;
  Ref<GameObject> alive(&object);
  for (std::size_t i = 0; i < object.components_.size() && alive && object.activeInHierarchy(); ++i) {
    RequestAwake(*object.components_[i]);
  }
  for (std::size_t i = 0; alive && i < object.children_.size(); ++i) AwakeSubtree(*object.children_[i]);
}

void EngineAccess::SuspendAwake() { ++State().awakeSuspension; }

// Only the outermost call does work: at depth 2 the first call leaves 1 and returns, the second
// reaches 0 and runs the queue. A call at depth 0 is ignored.
void EngineAccess::ResumeAwake() {
  auto& state = State();
  if (state.awakeSuspension == 0 || --state.awakeSuspension > 0) return;
  // Moved out first, because an Awake may suspend again and queue new requests while this batch
  // runs.
  std::vector<Ref<Component>> queued = std::move(state.awaitingAwake);
  state.awaitingAwake.clear();
  // Awake in creation order, as if each component had been added to an active object one by one.
  std::vector<std::pair<std::uint64_t, Ref<Component>>> waiting;
  for (const Ref<Component>& ref : queued) {
    if (const Component* c = ref.Get()) waiting.emplace_back(c->creationIndex(), ref);
  }
  std::stable_sort(waiting.begin(), waiting.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [index, ref] : waiting) {
    Component* c = ref.Get();
    // Tested now because an earlier Awake may have switched the object off; its request is then
    // dropped, not queued again.
    if (c != nullptr && c->gameObject()->activeInHierarchy()) RequestAwake(*c);
  }
}

// A component can be reached twice, once on its own and once through its object, so the flag lets
// OnDestroy run only once. One that never woke gets no OnDestroy.
void EngineAccess::NotifyDestroy(Component& component) {
  if (!component.awakened_ || component.destroyNotified_) return;
  component.destroyNotified_ = true;
  component.OnDestroy();
}

void EngineAccess::QueueDestroy(GameObject& object) { State().objectDestroys.push_back(Ref<GameObject>(&object)); }
void EngineAccess::QueueDestroy(Component& component) {
  State().componentDestroys.push_back(Ref<Component>(&component));
}

bool EngineAccess::HasPendingDestroys() {
  return !State().objectDestroys.empty() || !State().componentDestroys.empty();
}

// Each pass removes single components first, then handles whole objects in two loops. All
// OnDestroy calls of the queued objects finish before the first of them is deleted, so one may
// still use another. Deleting a parent also deletes its children, so a queued child's handle is
// then empty and skipped.
void EngineAccess::FlushDestroys() {
  auto& state = State();
  // OnDestroy may destroy more; bounded so a component that destroys and re-creates forever cannot hang a frame.
  for (int pass = 0; pass < 64 && HasPendingDestroys(); ++pass) {
    // Emptying the queues before any callback makes requests from an OnDestroy collect for the
    // next pass.
    std::vector<Ref<Component>> components = std::move(state.componentDestroys);
    std::vector<Ref<GameObject>> objects = std::move(state.objectDestroys);
    state.componentDestroys.clear();
    state.objectDestroys.clear();
    for (const Ref<Component>& ref : components) {
      Component* c = ref.Get();
      if (c == nullptr) continue;
      NotifyDestroy(*c);
      // The handle is tested again because OnDestroy may itself have led to the component's
      // deletion.
      if (ref) TakeFrom(c->gameObject_->components_, c).reset();
    }
    for (const Ref<GameObject>& ref : objects) {
      if (GameObject* o = ref.Get()) RunOnDestroy(*o);
    }
    for (const Ref<GameObject>& ref : objects) {
      if (GameObject* o = ref.Get()) TakeFrom(o->SiblingList(), o).reset();
    }
  }
  if (HasPendingDestroys()) Debug::LogError("FlushDestroys: objects keep destroying others; the rest waits a frame");
}

GameObject* EngineAccess::CreateRoot(std::string_view name, Scene& scene) {
  auto object = std::make_unique<GameObject>(name, &scene);
  GameObject* raw = object.get();
  scene.roots_.push_back(std::move(object));
  return raw;
}

void EngineAccess::DestroyScene(Scene& scene) {
  for (const auto& root : scene.roots_) root->destroying_ = true;
  for (std::size_t i = 0; i < scene.roots_.size(); ++i) RunOnDestroy(*scene.roots_[i]);
  // Objects an OnDestroy created in this scene go too.
  while (!scene.roots_.empty()) {
    // The roots are deleted from a local vector, so destructors never run in the middle of
    // changing scene.roots_, and a root added meanwhile gets another turn of the loop.
    std::vector<std::unique_ptr<GameObject>> roots = std::move(scene.roots_);
    scene.roots_.clear();
    roots.clear();
  }
}

// An object that is not a root of its scene is left untouched. Each descendant stores its own
// scene pointer, so the whole subtree is rewritten; only ownership moves, and object addresses
// stay valid.
void EngineAccess::MoveRootToScene(GameObject& root, Scene& target) {
  if (root.scene_ == &target) return;
  std::unique_ptr<GameObject> owned = TakeFrom(root.scene_->roots_, &root);
  if (!owned) return;
  struct Walk {
    static void Assign(GameObject& o, Scene* s) {
      o.scene_ = s;
      for (auto& child : o.children_) Assign(*child, s);
    }
  };
  Walk::Assign(root, &target);
  target.roots_.push_back(std::move(owned));
}

// Forgets handles without deleting anything or calling OnDestroy, so scenes must be torn down
// beforehand, as Engine::Reset does.
void EngineAccess::ResetState() {
  auto& state = State();
  state.components.clear();
  state.objectDestroys.clear();
  state.componentDestroys.clear();
  state.awaitingAwake.clear();
  state.awakeSuspension = 0;
}

}  // namespace velmora
