#pragma once
// Blinks the picture on its own object every `interval` seconds while started; nothing starts it by itself.
// Base of ArrowBlinker and ImageBlinker, which differ only in their default interval and operation names.

#include "platform/component.h"
#include "visual/blink_routine.h"

namespace velmora {

class PictureBlinker : public Component {
 public:
  explicit PictureBlinker(float defaultInterval) : interval(defaultInterval) {}

  void Update() override;
  // Restarts the loop when it is already running. Refused with a log line when the object has no picture.
  void StartBlinking();
  void StopBlinking() { routine_.Stop(); }
  bool isBlinking() const { return routine_.running(); }

  float interval;

 private:
  BlinkRoutine routine_;
};

}  // namespace velmora
