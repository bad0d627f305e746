#pragma once
// Scripted pointer input. Each queued step fills one frame: Down, Move and Up of one pointer at a screen
// point (window pixels, lower-left origin), or a press of the back key. Frames with nothing queued keep the
// pointer as it is (held or not). Reported as mouse button 0, or as a touch with finger 0 in touch mode.

#include <deque>

#include "platform/backend.h"
#include "platform/input.h"
#include "platform/math.h"

namespace velmora {

class HeadlessInput final : public InputService {
 public:
  enum class Action { Down, Move, Up, Back };

  void Queue(Action action, Vector2 screenPoint = {});
  void SetTouchMode(bool touch) { touchMode_ = touch; }
  bool touchMode() const { return touchMode_; }
  bool pointerHeld() const { return held_; }
  bool idle() const { return queue_.empty(); }
  void Clear();

  void Poll(InputState& state) override;

 private:
  struct Step {
    Action action;
    Vector2 point;
  };
  std::deque<Step> queue_;
  bool touchMode_ = false;
  bool held_ = false;
  Vector2 position_;
};

}  // namespace velmora
