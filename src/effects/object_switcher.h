#pragma once
// Fades a picture in or out over a given time without hiding anything (lamps, switch states); its event
// object is drawn above its siblings during the fade. GetSwitchStatus tells whether it is switched on
// (opaque white). Object actions read `tweenMoving` to wait for it.

#include "platform/component.h"

namespace velmora {

class ObjectSwitcher : public Component {
 public:
  void FadeIn(float actionTime);
  void FadeOut(float actionTime);
  // True when the picture's colour is opaque white; false otherwise or without a picture.
  bool GetSwitchStatus() const;
  void SetValue(float alpha);
  void OnCompleteHandler();

  bool tweenMoving = false;
  int saveSiblingIndex = -1;

 private:
  void Fade(float from, float to, float actionTime);
};

}  // namespace velmora
