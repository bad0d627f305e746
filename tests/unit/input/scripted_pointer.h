/*
 * Queues prepared input states and hands them out in push order, one for each poll. The Mouse
 * helpers fill button 0 only, while Touches sets no mouse field. The touch flag is stamped on when
 * a state is polled, so its value at that moment counts, not the one at push time.
 */
#pragma once
// Test input: each frame hands the engine the next prepared input state (an empty one when none is left).

#include <deque>
#include <utility>

#include "platform/backend.h"
#include "platform/input.h"

namespace velmora::testing {

class ScriptedPointer : public InputService {
 public:
  void Poll(InputState& state) override {
    // With the queue empty only the flag is written; the other fields keep what the caller passed
    // in.
    if (frames_.empty()) {
      state.touchSupported = touchSupported;
      return;
    }
    state = std::move(frames_.front());
    frames_.pop_front();
    state.touchSupported = touchSupported;
  }

  void Push(InputState state) { frames_.push_back(std::move(state)); }
  void MouseDown(Vector2 p) { Push(Mouse(p, true, true, false)); }
  void MouseHeld(Vector2 p) { Push(Mouse(p, false, true, false)); }
  void MouseUp(Vector2 p) { Push(Mouse(p, false, false, true)); }
  void Touches(std::vector<Touch> touches) {
    InputState s;
    s.touches = std::move(touches);
    Push(std::move(s));
  }

  bool touchSupported = false;

 private:
  static InputState Mouse(Vector2 p, bool down, bool held, bool up) {
    InputState s;
    s.mousePosition = p;
    s.mouseDown[0] = down;
    s.mouseHeld[0] = held;
    s.mouseUp[0] = up;
    return s;
  }
  std::deque<InputState> frames_;
};

}  // namespace velmora::testing
