/*
 * Looks up a scene's root objects by index or by name and hands out raw pointers, while the scene
 * keeps ownership.
 */
#include "platform/scene.h"

#include "platform/game_object.h"
#include "platform/log.h"

namespace velmora {

Scene::~Scene() = default;

GameObject* Scene::GetRoot(int index) const {
  // In an empty scene every index fails this test and is logged.
  if (index < 0 || index >= rootCount()) {
    Debug::LogError("Scene '" + name_ + "': root index " + std::to_string(index) + " out of range");
    return nullptr;
  }
  return roots_[static_cast<std::size_t>(index)].get();
}

GameObject* Scene::FindRoot(std::string_view name) const {
  for (const auto& root : roots_) {
    if (root->name() == name) return root.get();
  }
  // A missing name is not logged, unlike a bad index.
  return nullptr;
}

}  // namespace velmora
