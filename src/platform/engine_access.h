#pragma once
// Engine-internal: the shared per-process state of the object tree (components in creation order, pending
// destroys, deferred Awake) and the private hooks of GameObject, Component and Scene. Not for game code.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/ref.h"
#include "platform/scene.h"

namespace velmora {

struct EngineAccess {
  // Components in creation order; dead entries are dropped by Compact().
  static std::vector<Ref<Component>>& Components();
  static void Compact();

  static bool IsAwake(const Component& c) { return c.awakened_; }
  static bool IsStarted(const Component& c) { return c.started_; }
  static void MarkStarted(Component& c) { c.started_ = true; }

  // Awake for components not yet awake on objects active in the hierarchy, depth first from `object`.
  static void AwakeSubtree(GameObject& object);
  static void RequestAwake(Component& component);
  // While suspended (template building), Awake requests are queued and run at the outermost Resume.
  static void SuspendAwake();
  static void ResumeAwake();

  static void QueueDestroy(GameObject& object);
  static void QueueDestroy(Component& component);
  static bool HasPendingDestroys();
  // OnDestroy, once, for a component that was awake.
  static void NotifyDestroy(Component& component);
  static void FlushDestroys();

  static GameObject* CreateRoot(std::string_view name, Scene& scene);
  static void SetActiveSelfQuiet(GameObject& object, bool active) { object.activeSelf_ = active; }
  // Runs OnDestroy for the whole scene and deletes its objects.
  static void DestroyScene(Scene& scene);
  static void MoveRootToScene(GameObject& root, Scene& target);
  static void ResetState();
};

}  // namespace velmora
