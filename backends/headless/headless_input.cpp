/*
 * Plays back queued pointer steps, one for each Poll. held_ and position_ carry the pointer from
 * frame to frame, so an empty queue repeats its last state.
 */
#include "backends/headless/headless_input.h"

#include <optional>

#include "platform/log.h"

namespace velmora {

void HeadlessInput::Queue(Action action, Vector2 screenPoint) { queue_.push_back(Step{action, screenPoint}); }

// Lets go of the pointer without reporting an up; the position and touch mode stay.
void HeadlessInput::Clear() {
  queue_.clear();
  held_ = false;
}

// Sets the down, up and back flags but does not clear them in mouse mode, and appends to touches,
// so those fields must arrive reset for the frame.
void HeadlessInput::Poll(InputState& state) {
  state.touchSupported = touchMode_;
  std::optional<TouchPhase> phase;
  Vector2 delta;
  if (!queue_.empty()) {
    const Step step = queue_.front();
    queue_.pop_front();
    switch (step.action) {
      case Action::Down:
        if (held_) Debug::LogWarning("HeadlessInput: pointer down while already down; treated as a move");
        phase = held_ ? TouchPhase::Moved : TouchPhase::Began;
        if (!held_) state.mouseDown[0] = true;
        held_ = true;
        delta = step.point - position_;
        position_ = step.point;
        break;
      case Action::Move:
        delta = step.point - position_;
        position_ = step.point;
        if (held_) phase = TouchPhase::Moved;
        break;
      case Action::Up:
        if (!held_) {
          Debug::LogWarning("HeadlessInput: pointer up without a pointer down; ignored");
          break;
        }
        delta = step.point - position_;
        position_ = step.point;
        phase = TouchPhase::Ended;
        state.mouseUp[0] = true;
        held_ = false;
        break;
      case Action::Back:
        state.backKeyDown = true;
        break;
    }
  }
  // A held pointer with no movement step, even on a frame with Back, still reports its touch.
  if (!phase && held_) phase = TouchPhase::Stationary;
  state.mouseHeld[0] = held_;
  state.mousePosition = position_;
  if (touchMode_ && phase) {
    // In touch mode the touch replaces the mouse buttons, so one press is not seen twice.
    state.touches.push_back(Touch{0, position_, delta, *phase});
    state.mouseDown = {};
    state.mouseUp = {};
    state.mouseHeld = {};
  }
}

}  // namespace velmora
