#pragma once
// Removes its scene object after a short time: `time` runs down by 0.05 each frame (not each second), so
// the default 1 lasts 20 frames.

#include "platform/component.h"

namespace velmora {

class Autodestruct : public Component {
 public:
  static constexpr float kStepPerFrame = 0.05f;

  void Update() override;

  float time = 1.0f;
};

}  // namespace velmora
