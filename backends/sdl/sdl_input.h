#pragma once
// Window events to the engine's input model: mouse button 0 and one followed finger (the first finger down;
// others are ignored until it lifts) as the pointer, Escape or the Android back key as the back key. A press
// and release inside one frame are reported over two frames (down, then up), so no tap is lost at a low frame
// rate. Also notes what the program acts on: quit, focus, the screenshot key (F12) and the full screen keys
// (F11, Alt+Enter).

#include <optional>

#include "platform/backend.h"
#include "platform/input.h"
#include "screen_fit.h"

union SDL_Event;

namespace velmora {

class SdlInput final : public InputService {
 public:
  // Pumps the window's events (with a window) and fills this frame's state.
  void Poll(InputState& state) override;

  // The parts of Poll, open to tests: handle one event, then build the frame.
  void HandleEvent(const SDL_Event& event);
  void FinishFrame(InputState& state);

  // Window points -> engine screen points: the fit of the window's size in points.
  void SetWindowSize(int width, int height) { fit_ = ScreenFit::For(width, height); width_ = width; height_ = height; }
  void SetPumpEvents(bool pump) { pump_ = pump; }

  bool quitRequested() const { return quit_; }
  // True once per press of the screenshot key.
  bool TakeScreenshotRequest();
  // True once per press of F11 or Alt+Enter.
  bool TakeFullscreenToggle();
  // The focus change seen since last asked, if any.
  std::optional<bool> TakeFocusChange();
  // Paused (window minimised, app sent to the background) or resumed since last asked, if either.
  std::optional<bool> TakePauseChange();

 private:
  enum class Press { None, Down, Held, DownUp, Up };

  void PointerDown(Vector2 screen, int finger);
  void PointerMove(Vector2 screen, int finger);
  void PointerUp(Vector2 screen, int finger);
  Vector2 FromWindow(float x, float y) const;

  ScreenFit fit_;
  int width_ = 0;
  int height_ = 0;
  bool pump_ = true;
  bool quit_ = false;
  bool screenshot_ = false;
  bool fullscreenToggle_ = false;
  bool backKey_ = false;
  std::optional<bool> focus_;
  std::optional<bool> pause_;

  Press press_ = Press::None;
  bool downReported_ = false;    // a Down/DownUp press has been shown as "down" in some frame
  int finger_ = -1;              // the followed finger, -1 for the mouse
  bool fromTouch_ = false;
  Vector2 position_;
  Vector2 lastReported_;
};

}  // namespace velmora
