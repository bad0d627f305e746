#pragma once
// Slides an object along one axis to a coordinate (the elevator door). No busy check: a new slide simply
// starts from wherever the object is.

#include <string>

#include "platform/component.h"

namespace velmora {

class EventSlider : public Component {
 public:
  static constexpr float kSlideTime = 0.6f;

  // Moves axis `moveForward` ("x", "y" or "z") to the world coordinate `moveDistance` over 0.6 s, linearly.
  void Slide(const std::string& moveForward, float moveDistance);
};

}  // namespace velmora
