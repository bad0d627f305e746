#pragma once
// A timed flash of a given picture. `elapsedTime` runs down by `interval` per second all the time, whether
// flashing or not; a flash toggles the picture every `interval` seconds while it is above 0. Initialize sets
// it back to 0.5, so with the defaults a flash started right after it lasts 5 s with a toggle every 0.1 s,
// and a flash started 5 s or more after the last Initialize ends at once.

#include "platform/component.h"
#include "platform/ref.h"
#include "visual/blink_routine.h"

namespace velmora {

class Blinker : public Component {
 public:
  static constexpr float kFlashBudget = 0.5f;

  void Update() override;
  // The picture to flash: an Image or SpriteRenderer.
  void Initialize(Component* image);
  // Starts the flash when a picture is set (else a log line).
  void StartFlash();
  bool isFlashing() const { return routine_.running(); }

  float interval = 0.1f;
  float elapsedTime = kFlashBudget;
  Ref<Component> blinkImage;

 private:
  BlinkRoutine routine_;
};

}  // namespace velmora
