/*
 * Finds the picture to blink and flips its enabled flag, holding it through a Ref so that its
 * destruction ends the loop.
 */
#include "visual/blink_routine.h"

#include "platform/game_object.h"
#include "platform/image.h"
#include "platform/sprite_renderer.h"

namespace velmora {

Component* FindPicture(GameObject& object) {
  if (auto* image = object.GetComponent<Image>()) return image;
  return object.GetComponent<SpriteRenderer>();
}

void BlinkRoutine::Start(Ref<Component> picture, float interval) {
  picture_ = picture;
  interval_ = interval;
  running_ = true;
  Toggle();
}

void BlinkRoutine::Toggle() {
  // Cleared rather than reduced by the interval, so a long frame causes one toggle, not several.
  waited_ = 0.0f;
  Component* picture = picture_.Get();
  if (picture == nullptr) {
    running_ = false;  // the picture is gone: nothing left to blink
    return;
  }
  picture->SetEnabled(!picture->enabled());
}

}  // namespace velmora
