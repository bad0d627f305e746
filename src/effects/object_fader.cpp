/*
 * Runs a one-shot fade from opaque to transparent, with optional scale, rotate and move tweens
 * beside it. FadeOut sets tweenMoving and raises the parent, the value tween feeds SetValue, and
 * OnCompleteHandler reverses both before hiding the object.
 */
#include "effects/object_fader.h"

#include "effects/axis_tweens.h"
#include "effects/picture_color.h"
#include "effects/sibling_order.h"
#include "effects/touch_point.h"
#include "platform/game_object.h"
#include "platform/tween.h"

namespace velmora {

void ObjectFader::FadeOut(bool enlarge, float scale, bool rotate, const std::string& rotateForward, float rotateAngle,
                          bool move, const std::string& moveForward, float moveDistance) {
  // A second call during a fade would save the already raised index and lose the parent's original
  // place.
  if (tweenMoving) return;
  tweenMoving = true;
  saveSiblingIndex = RaiseParentToLast(*gameObject());
  // The callbacks test this Ref, so they do nothing once the component is gone.
  Ref<ObjectFader> self(this);
  Tween::Value(
      *this, 1.0f, 0.0f, kFadeTime, [self](float a) { if (self) self->SetValue(a); },
      [self] { if (self) self->OnCompleteHandler(); });
  Ref<GameObject> target = gameObject()->ref();
  if (enlarge) Tween::ScaleTo(target, Vector2(scale, scale), Tween::kDefaultDuration).SetDelay(kScaleDelay);
  if (rotate) RotateAxis(target, rotateForward, rotateAngle, kRotateTime);
  if (move) MoveAxis(target, moveForward, moveDistance, kMoveTime);
}

void ObjectFader::SetValue(float alpha) { SetPictureColor(*gameObject(), Color::White().WithAlpha(alpha)); }

void ObjectFader::OnCompleteHandler() {
  tweenMoving = false;
  RestoreParentIndex(*gameObject(), saveSiblingIndex);
  gameObject()->SetActive(false);
  HideSiblingTouchPoint(*gameObject());
}

}  // namespace velmora
