#pragma once
// Fades an event object out (then hides it and its touch point) or in, for the key events that remove or
// reveal an object. Busy from the start of a fade until its completion; requests while busy are ignored.
// A fade-in has no completion, so the fader stays busy afterwards and ignores later requests.

#include <string>

#include "platform/component.h"

namespace velmora {

class EventFader : public Component {
 public:
  static constexpr float kFadeTime = 2.5f;
  static constexpr float kBlackDarkenTime = 2.0f;
  static constexpr float kBlackFadeTime = 2.0f;
  static constexpr float kBlackFadeDelay = 1.5f;
  static constexpr float kBlackLevel = 0.2f;
  static constexpr float kRotateTime = 1.0f;
  static constexpr float kMoveTime = 1.5f;

  // Fades out over 2.5 s, then hides the object; optionally scales, turns or moves it meanwhile.
  void FadeOut(bool enlarge = false, float scale = 1.0f, bool rotate = false, const std::string& rotateForward = "z",
               float rotateAngle = 0.0f, bool move = false, const std::string& moveForward = "x",
               float moveDistance = 0.0f);
  void FadeIn();
  // Darkens to 0.2 over 2 s; from 1.5 s fades out over 2 s, then hides the object.
  void FadeOutWithBlack();

  // Per-frame steps of the fades.
  void SetEventFaderValue(float alpha);
  void SetEventFaderValue2(float alpha);
  void SetEventColorValue(float value);
  void OnEventFaderCompleteHandler();

  bool tweenMoving = false;

 private:
  // The own picture, else the "Object" grandchild under each direct child (containers without a picture).
  void SetFadeColor(float rgb, float alpha);
};

}  // namespace velmora
