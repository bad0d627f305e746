/*
 * Moves an object along one named axis at constant speed. It keeps no busy flag, so a call during
 * a slide is not held back here.
 */
#include "effects/event_slider.h"

#include "effects/axis_tweens.h"
#include "platform/game_object.h"

namespace velmora {

void EventSlider::Slide(const std::string& moveForward, float moveDistance) {
  MoveAxis(gameObject()->ref(), moveForward, moveDistance, kSlideTime).SetEase(Ease::Linear);
}

}  // namespace velmora
