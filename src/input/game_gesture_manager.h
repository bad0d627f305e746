#pragma once

#include "input/scene_gesture_manager.h"

namespace velmora {

// The game scene's gesture manager; forwards to the game manager.
class GameGestureManager final : public SceneGestureManager<GameGestureManager> {
 public:
  static constexpr const char* kName = "GameGestureManager";
};

}  // namespace velmora
