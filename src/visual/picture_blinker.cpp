/*
 * Drives the shared blink loop with a condition that is always true, so it ends on StopBlinking or
 * when the picture is gone. A changed `interval` takes effect at the next StartBlinking.
 */
#include "visual/picture_blinker.h"

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/time.h"

namespace velmora {

void PictureBlinker::Update() {
  routine_.Step(Time::deltaTime(), [] { return true; });
}

void PictureBlinker::StartBlinking() {
  Component* picture = FindPicture(*gameObject());
  if (picture == nullptr) {
    Debug::LogWarning("Blinker on " + gameObject()->path() + " has no picture to blink");
    return;
  }
  routine_.Start(Ref<Component>(picture), interval);
}

}  // namespace velmora
