#pragma once
// The record of the gesture in progress. One instance lives in each gesture manager and is reused for every
// gesture; receivers read it during their callbacks and must not keep a pointer to it.

#include "platform/math.h"

namespace velmora {

struct GestureInfo {
  Vector3 ScreenPosition{};  // current pointer position, screen pixels (origin lower-left), z 0
  Vector3 DeltaPosition{};   // movement since the previous frame, pixels
  double DeltaTime = 0.0;    // duration of the gesture so far, seconds
  Vector3 DragDistance{};    // displacement over the gesture, pixels
  int TouchId = 0;           // finger followed: 0 when created, -1 after a release
  bool IsDown = false;       // the pointer went down this frame
  bool IsUp = false;         // the pointer went up this frame
  bool IsDrag = false;       // the pointer is held this frame
};

}  // namespace velmora
