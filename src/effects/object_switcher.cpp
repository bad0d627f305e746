/*
 * Fades the picture's alpha between 0 and 1 through one shared routine. Fade sets tweenMoving and
 * raises the parent, the tween drives SetValue, and OnCompleteHandler puts the parent back while
 * the object stays active.
 */
#include "effects/object_switcher.h"

#include "effects/picture_color.h"
#include "effects/sibling_order.h"
#include "platform/game_object.h"
#include "platform/tween.h"

namespace velmora {

void ObjectSwitcher::FadeIn(float actionTime) { Fade(0.0f, 1.0f, actionTime); }

void ObjectSwitcher::FadeOut(float actionTime) { Fade(1.0f, 0.0f, actionTime); }

void ObjectSwitcher::Fade(float from, float to, float actionTime) {
  // A call during a running fade is dropped, not queued.
  if (tweenMoving) return;
  tweenMoving = true;
  saveSiblingIndex = RaiseParentToLast(*gameObject());
  Ref<ObjectSwitcher> self(this);
  Tween::Value(
      *this, from, to, actionTime, [self](float a) { if (self) self->SetValue(a); },
      [self] { if (self) self->OnCompleteHandler(); });
}

bool ObjectSwitcher::GetSwitchStatus() const {
  const auto color = GetPictureColor(*gameObject());
  // A picture still at alpha 0.5 in mid-fade counts as off.
  return color.has_value() && *color == Color::White();
}

void ObjectSwitcher::SetValue(float alpha) { SetPictureColor(*gameObject(), Color::White().WithAlpha(alpha)); }

void ObjectSwitcher::OnCompleteHandler() {
  tweenMoving = false;
  RestoreParentIndex(*gameObject(), saveSiblingIndex);
}

}  // namespace velmora
