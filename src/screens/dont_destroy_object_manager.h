#pragma once
// Keeps chosen scene objects across scene changes and can destroy all of them at once. The list holds
// handles, so an object destroyed some other way simply drops out.

#include <vector>

#include "platform/game_object.h"
#include "platform/ref.h"

namespace velmora {

class DontDestroyObjectManager {
 public:
  // Moves the object's root into the persistent root and remembers the object. Nothing for nullptr.
  static void KeepAcrossScenes(GameObject* obj);
  // Destroys every remembered object that still lives and forgets them all.
  static void DestroyAll();
  // Remembered objects that still live.
  static int count();

 private:
  static std::vector<Ref<GameObject>>& Kept();
};

}  // namespace velmora
