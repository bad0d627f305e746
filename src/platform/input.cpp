/*
 * Holds one input snapshot for the whole program, created on first use, and answers queries from
 * it. SetState replaces the snapshot as a whole, so the down and up flags stay set until the next
 * SetState or Reset.
 */
#include "platform/input.h"

#include <string>
#include <utility>

#include "platform/log.h"

namespace velmora {

namespace {
InputState& State() {
  static InputState state;
  return state;
}
// Matches the three-element button arrays; callers test it before indexing, so button 3 or -1
// reads as false.
bool ValidButton(int button) { return button >= 0 && button < 3; }
}  // namespace

int Input::touchCount() { return static_cast<int>(State().touches.size()); }

Touch Input::GetTouch(int index) {
  // A negative index must be caught before the cast to size_t, which would make it huge.
  if (index < 0 || index >= touchCount()) {
    Debug::LogError("Input::GetTouch: index " + std::to_string(index) + " out of range (" +
                    std::to_string(touchCount()) + " touches)");
    return Touch{};
  }
  return State().touches[static_cast<std::size_t>(index)];
}

bool Input::GetMouseButtonDown(int button) {
  return ValidButton(button) && State().mouseDown[static_cast<std::size_t>(button)];
}
bool Input::GetMouseButton(int button) {
  return ValidButton(button) && State().mouseHeld[static_cast<std::size_t>(button)];
}
bool Input::GetMouseButtonUp(int button) {
  return ValidButton(button) && State().mouseUp[static_cast<std::size_t>(button)];
}
Vector2 Input::mousePosition() { return State().mousePosition; }
bool Input::GetBackKeyDown() { return State().backKeyDown; }
bool Input::touchSupported() { return State().touchSupported; }

const InputState& Input::state() { return State(); }
void Input::SetState(InputState state) { State() = std::move(state); }
void Input::Reset() { State() = InputState{}; }

}  // namespace velmora
