#pragma once

#include "input/scene_gesture_manager.h"

namespace velmora {

// The home scene's gesture manager; forwards to the home scene's manager.
class HomeGestureManager final : public SceneGestureManager<HomeGestureManager> {
 public:
  static constexpr const char* kName = "HomeGestureManager";
};

}  // namespace velmora
