#pragma once
// What the pointer and keys did this frame. The backend's input service fills an InputState once per frame;
// game code reads it through Input. Screen points are window pixels, origin lower-left, y up.

#include <array>
#include <vector>

#include "platform/math.h"

namespace velmora {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

struct InputState {
  std::vector<Touch> touches;
  std::array<bool, 3> mouseHeld{};  // buttons 0..2 held this frame
  std::array<bool, 3> mouseDown{};  // went down this frame
  std::array<bool, 3> mouseUp{};    // went up this frame
  Vector2 mousePosition;
  bool backKeyDown = false;         // the device back key (Escape on a desktop) went down this frame
  bool touchSupported = false;
};

class Input {
 public:
  static int touchCount();
  // A default touch (and a log line) when i is out of range.
  static Touch GetTouch(int index);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  static Vector2 mousePosition();
  static bool GetBackKeyDown();
  static bool touchSupported();

  // Engine side.
  static const InputState& state();
  static void SetState(InputState state);
  static void Reset();
};

}  // namespace velmora
