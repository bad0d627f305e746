#pragma once
// A receiver of gestures. The gesture manager asks registered receivers in `Order` (lower first) whether they
// take a gesture when it starts; the one that accepts gets every callback of that gesture.

#include "input/gesture_info.h"

namespace velmora {

class InputGesture {
 public:
  virtual ~InputGesture() = default;

  virtual int Order() const = 0;
  // Whether this receiver takes the gesture that starts now (asked at the down only).
  virtual bool IsGestureProcess(const GestureInfo& info) = 0;
  virtual void OnGestureDown(const GestureInfo& info) = 0;
  virtual void OnGestureUp(const GestureInfo& info) = 0;
  virtual void OnGestureDrag(const GestureInfo& info) = 0;
  virtual void OnGestureFlick(const GestureInfo& info) = 0;
};

}  // namespace velmora
