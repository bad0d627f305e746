#pragma once
// The blink loop shared by the blinkers: toggle the picture between shown and hidden, wait `interval`
// seconds of game time, repeat until stopped. The first toggle happens when it starts. Stopping leaves the
// picture as it is. A picture is an Image or SpriteRenderer; "hidden" means the component is disabled.

#include "platform/component.h"
#include "platform/ref.h"

namespace velmora {

// The picture on an object: its Image, else its SpriteRenderer, else nullptr.
Component* FindPicture(GameObject& object);

class BlinkRoutine {
 public:
  void Start(Ref<Component> picture, float interval);
  void Stop() { running_ = false; }
  // Advances by one frame of `deltaTime` seconds. `keepGoing` is asked before each toggle after the first
  // wait; when it is false the loop ends.
  template <typename Condition>
  void Step(float deltaTime, Condition keepGoing) {
    if (!running_) return;
    waited_ += deltaTime;
    if (waited_ + kTimeTolerance < interval_) return;
    if (!keepGoing()) {
      running_ = false;
      return;
    }
    Toggle();
  }
  bool running() const { return running_; }

 private:
  // Frame times summed in float fall a hair short of the interval they should reach.
  static constexpr float kTimeTolerance = 1e-5f;
  void Toggle();

  Ref<Component> picture_;
  float interval_ = 0.0f;
  float waited_ = 0.0f;
  bool running_ = false;
};

}  // namespace velmora
