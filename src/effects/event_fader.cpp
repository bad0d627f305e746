/*
 * Fades an object by running value tweens whose steps tint its picture. The three requests share
 * `tweenMoving` and set it before starting a tween; both fade-outs end in
 * OnEventFaderCompleteHandler, which clears it and hides the object. Callbacks hold a checked
 * reference to the component, so one that runs after the component is gone does nothing.
 */
#include "effects/event_fader.h"

#include "effects/axis_tweens.h"
#include "effects/picture_color.h"
#include "effects/touch_point.h"
#include "platform/game_object.h"
#include "platform/tween.h"

namespace velmora {

void EventFader::FadeOut(bool enlarge, float scale, bool rotate, const std::string& rotateForward, float rotateAngle,
                         bool move, const std::string& moveForward, float moveDistance) {
  if (tweenMoving) return;
  tweenMoving = true;
  Ref<EventFader> self(this);
  Tween::Value(
      *this, 1.0f, 0.0f, kFadeTime, [self](float a) { if (self) self->SetEventFaderValue(a); },
      [self] { if (self) self->OnEventFaderCompleteHandler(); });
  Ref<GameObject> target = gameObject()->ref();
  if (enlarge) Tween::ScaleTo(target, Vector2(scale, scale), Tween::kDefaultDuration);
  // The extra tweens run beside the fade, and the completion does not wait for them: the turn
  // takes 1 s and the move 1.5 s of the fade's 2.5 s. A refused axis is only logged, and the fade
  // goes on.
  if (rotate) RotateAxis(target, rotateForward, rotateAngle, kRotateTime);
  if (move) MoveAxis(target, moveForward, moveDistance, kMoveTime);
}

void EventFader::FadeIn() {
  if (tweenMoving) return;
  tweenMoving = true;
  Ref<EventFader> self(this);
  Tween::Value(*this, 0.0f, 1.0f, kFadeTime, [self](float a) { if (self) self->SetEventFaderValue(a); });
}

void EventFader::FadeOutWithBlack() {
  if (tweenMoving) return;
  tweenMoving = true;
  Ref<EventFader> self(this);
  Tween::Value(*this, 1.0f, kBlackLevel, kBlackDarkenTime, [self](float c) { if (self) self->SetEventColorValue(c); });
  // Starts after 1.5 s and lasts 2 s, so the object is hidden 3.5 s after the request. The
  // darkening tween has no completion of its own.
  Tween::Value(
      *this, 1.0f, 0.0f, kBlackFadeTime, [self](float a) { if (self) self->SetEventFaderValue2(a); },
      [self] { if (self) self->OnEventFaderCompleteHandler(); })
      .SetDelay(kBlackFadeDelay);
}

void EventFader::SetEventFaderValue(float alpha) { SetFadeColor(1.0f, alpha); }

// Keeps the darkened level while alpha falls; using 1.0 here would make the picture jump back to
// full brightness.
void EventFader::SetEventFaderValue2(float alpha) { SetFadeColor(kBlackLevel, alpha); }

void EventFader::SetEventColorValue(float value) { SetPictureColor(*gameObject(), Color(value, value, value, 1.0f)); }

void EventFader::OnEventFaderCompleteHandler() {
  // Without this, an object that is shown again later would ignore every new fade.
  tweenMoving = false;
  gameObject()->SetActive(false);
  HideSiblingTouchPoint(*gameObject());
}

void EventFader::SetFadeColor(float rgb, float alpha) {
  const Color color(rgb, rgb, rgb, alpha);
  GameObject& self = *gameObject();
  if (SetPictureColor(self, color)) return;
  for (int i = 0; i < self.childCount(); ++i) {
    GameObject* child = self.GetChild(i);
    if (child == nullptr) continue;
    // Children without an "Object" child are passed over; the others get the same colour, so a
    // group fades as one.
    if (GameObject* picture = child->FindChild("Object")) SetPictureColor(*picture, color);
  }
}

}  // namespace velmora
