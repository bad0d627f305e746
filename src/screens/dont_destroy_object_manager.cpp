/*
 * Collects handles to objects that outlive their scene in one static list, so they can later be
 * destroyed together; dead handles stay listed but are skipped when counting and destroying.
 */
#include "screens/dont_destroy_object_manager.h"

#include <algorithm>

namespace velmora {

std::vector<Ref<GameObject>>& DontDestroyObjectManager::Kept() {
  static std::vector<Ref<GameObject>> kept;
  return kept;
}

void DontDestroyObjectManager::KeepAcrossScenes(GameObject* obj) {
  if (obj == nullptr) return;
  DontDestroyOnLoad(obj);
  Kept().push_back(obj->ref());
}

void DontDestroyObjectManager::DestroyAll() {
  std::vector<Ref<GameObject>> kept;
  // Emptying the shared list first means an object kept while this loop runs lands in the fresh
  // list and is not lost.
  kept.swap(Kept());
  for (const Ref<GameObject>& handle : kept) {
    if (GameObject* obj = handle.Get()) GameObject::Destroy(obj);
  }
}

int DontDestroyObjectManager::count() {
  const auto& kept = Kept();
  return static_cast<int>(std::count_if(kept.begin(), kept.end(), [](const Ref<GameObject>& r) { return r.Get(); }));
}

}  // namespace velmora
