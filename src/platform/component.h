#pragma once
// Base of every component. The engine calls Awake when the component is added to an object that is active in
// the hierarchy (else when that object first becomes active), Start once before its first Update, Update once a
// frame while enabled and active, and OnDestroy when the component or its object is removed at the end of the
// frame in which it was destroyed.

#include <cstdint>

#include "platform/ref.h"

namespace velmora {

class GameObject;
class Transform;

class Component : public RefTarget {
 public:
  Component() = default;
  ~Component() override = default;

  virtual void Awake() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

  bool enabled() const { return enabled_; }
  void SetEnabled(bool value) { enabled_ = value; }
  // Enabled, on an object active in the hierarchy, and not being destroyed.
  bool isActiveAndEnabled() const;

  GameObject* gameObject() const { return gameObject_; }
  Transform& transform() const;
  Ref<Component> ref() { return Ref<Component>(this); }
  // Destroyed this frame (itself, or its object or an ancestor); removed at the end of the frame.
  bool isDestroying() const;
  // Order of creation, the order of per-frame steps.
  std::uint64_t creationIndex() const { return creationIndex_; }

  // Shortcuts to the object's components (defined in game_object.h).
  template <typename T>
  T* GetComponent() const;

  // Removes this component at the end of the frame (OnDestroy runs then).
  static void Destroy(Component* component);

 private:
  friend class GameObject;
  friend struct EngineAccess;
  GameObject* gameObject_ = nullptr;
  std::uint64_t creationIndex_ = 0;
  bool enabled_ = true;
  bool awakened_ = false;
  bool started_ = false;
  bool destroying_ = false;
  bool destroyNotified_ = false;
};

}  // namespace velmora

#include "platform/game_object.h"
