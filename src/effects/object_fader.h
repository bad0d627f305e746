#pragma once
// Fades out the picture of an object action's object over 1 s, drawing its event object (the parent) above
// the other event objects meanwhile; at the end hides the object and the event object's touch point, so what
// lay beneath can be touched. Object actions read `tweenMoving` to wait for it.

#include <string>

#include "platform/component.h"

namespace velmora {

class ObjectFader : public Component {
 public:
  static constexpr float kFadeTime = 1.0f;
  static constexpr float kScaleDelay = 0.1f;
  static constexpr float kRotateTime = 1.0f;
  static constexpr float kMoveTime = 1.0f;

  void FadeOut(bool enlarge = false, float scale = 1.0f, bool rotate = false, const std::string& rotateForward = "z",
               float rotateAngle = 0.0f, bool move = false, const std::string& moveForward = "x",
               float moveDistance = 0.0f);
  void SetValue(float alpha);
  void OnCompleteHandler();

  bool tweenMoving = false;
  int saveSiblingIndex = -1;  // the parent's place among its siblings before the fade
};

}  // namespace velmora
