/*
 * Turns SDL events into one pointer, a back key and a few requests. HandleEvent only changes
 * members and FinishFrame builds the frame from them, so many events can arrive between two
 * frames. The pointer runs through press_: None, Down, Held, Up and back to None, with DownUp when
 * the release comes before the press was reported. A quit stays set, while the Take methods hand
 * over what they hold once and clear it.
 */
#include "sdl_input.h"

#include <SDL.h>

namespace velmora {
namespace {

constexpr int kMouse = -1;

}  // namespace

void SdlInput::Poll(InputState& state) {
  // With pumping off, the frame is built only from events passed to HandleEvent directly.
  if (pump_) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) HandleEvent(event);
  }
  FinishFrame(state);
}

Vector2 SdlInput::FromWindow(float x, float y) const { return fit_.OutputToScreen({x, y}); }

void SdlInput::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focus_ = true;
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        focus_ = false;
        PointerUp(position_, finger_);  // the release may never arrive: end the press where it is
      }
      if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) pause_ = true;
      if (event.window.event == SDL_WINDOWEVENT_RESTORED) pause_ = false;
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) SetWindowSize(event.window.data1, event.window.data2);
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      pause_ = true;
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      pause_ = false;
      break;
    case SDL_KEYDOWN:
      // Auto-repeat is dropped, so a key held down counts once.
      if (event.key.repeat != 0) break;
      if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) backKey_ = true;
      if (event.key.keysym.sym == SDLK_F12) screenshot_ = true;
      if (event.key.keysym.sym == SDLK_F11) fullscreenToggle_ = true;
      if ((event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) &&
          (event.key.keysym.mod & KMOD_ALT) != 0) {
        fullscreenToggle_ = true;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // SDL can also send a mouse event made from a touch; taking it would feed the same tap in
      // twice.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        PointerDown(FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y)), kMouse);
      } else {
        PointerUp(FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y)), kMouse);
      }
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      PointerMove(FromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)), kMouse);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger positions run from 0 to 1 across the window, so they are scaled to window points
      // first: 0.5 in a window 800 wide is 400.
      const Vector2 at = FromWindow(event.tfinger.x * static_cast<float>(width_), event.tfinger.y * static_cast<float>(height_));
      // The mask keeps the low 31 bits of the id, so the result is never negative and cannot equal
      // kMouse.
      const int finger = static_cast<int>(event.tfinger.fingerId & 0x7FFFFFFF);
      if (event.type == SDL_FINGERDOWN) PointerDown(at, finger);
      if (event.type == SDL_FINGERMOTION) PointerMove(at, finger);
      if (event.type == SDL_FINGERUP) PointerUp(at, finger);
      break;
    }
    default:
      break;
  }
}

// A second finger, or a new press while a release is still waiting to be reported, is dropped, not
// queued.
void SdlInput::PointerDown(Vector2 screen, int finger) {
  if (press_ != Press::None) return;  // one pointer at a time; a release still to be shown goes first
  press_ = Press::Down;
  downReported_ = false;
  finger_ = finger;
  fromTouch_ = finger != kMouse;
  position_ = screen;
  lastReported_ = screen;
}

void SdlInput::PointerMove(Vector2 screen, int finger) {
  if (finger == kMouse && press_ == Press::None) {
    position_ = screen;  // hover keeps the mouse position current
    return;
  }
  // A waiting release keeps its place: moves during Up or DownUp are ignored.
  if (finger == finger_ && (press_ == Press::Down || press_ == Press::Held)) position_ = screen;
}

// finger_ keeps its value after the press ends, so a matching id is not enough. With nothing
// pressed, as when focus is lost between clicks, the call changes nothing.
void SdlInput::PointerUp(Vector2 screen, int finger) {
  if (finger != finger_) return;
  if (press_ == Press::Down && !downReported_) {
    press_ = Press::DownUp;
  } else if (press_ == Press::Down || press_ == Press::Held) {
    press_ = Press::Up;
  } else {
    return;
  }
  position_ = screen;
}

// Reports the press and moves it on one step. A click that began and ended before the call gives
// mouseDown and mouseHeld with phase Began, then mouseUp with Ended in the next frame. Button
// flags are only ever set to true and touches only appended, so the caller must pass a state where
// both are cleared.
void SdlInput::FinishFrame(InputState& state) {
  state.mousePosition = position_;
  state.backKeyDown = backKey_;
  state.touchSupported = false;  // desktop: the gesture layer reads the mouse; fingers drive it too
  backKey_ = false;

  TouchPhase phase = TouchPhase::Stationary;
  bool active = true;
  switch (press_) {
    case Press::None:
      active = false;
      break;
    case Press::Down:
    case Press::DownUp:
      if (!downReported_) {
        state.mouseDown[0] = true;
        state.mouseHeld[0] = true;
        phase = TouchPhase::Began;
        downReported_ = true;
        if (press_ == Press::DownUp) press_ = Press::Up;  // the release shows next frame
        else press_ = Press::Held;
      } else {
        state.mouseHeld[0] = true;
      }
      break;
    case Press::Held:
      state.mouseHeld[0] = true;
      phase = position_ == lastReported_ ? TouchPhase::Stationary : TouchPhase::Moved;
      break;
    case Press::Up:
      state.mouseUp[0] = true;
      phase = TouchPhase::Ended;
      // Only from here on can PointerDown accept another press.
      press_ = Press::None;
      break;
  }
  // The delta covers the whole frame: moves of 10 and 5 points between two calls are reported as
  // 15.
  if (active && fromTouch_) {
    state.touches.push_back(Touch{finger_, position_, position_ - lastReported_, phase});
  }
  lastReported_ = position_;
}

bool SdlInput::TakeScreenshotRequest() {
  const bool requested = screenshot_;
  screenshot_ = false;
  return requested;
}

bool SdlInput::TakeFullscreenToggle() {
  const bool requested = fullscreenToggle_;
  fullscreenToggle_ = false;
  return requested;
}

// Only the latest change is kept: focus lost and regained between two calls reads as gained.
std::optional<bool> SdlInput::TakeFocusChange() {
  const std::optional<bool> change = focus_;
  focus_.reset();
  return change;
}

std::optional<bool> SdlInput::TakePauseChange() {
  const std::optional<bool> change = pause_;
  pause_.reset();
  return change;
}

}  // namespace velmora
