/*
 * Turns an object with one tween and, on request, back with a second one, whose completion clears
 * the busy flag.
 */
#include "effects/event_rotater.h"

#include "platform/game_object.h"
#include "platform/tween.h"

namespace velmora {

void EventRotater::Rotate(bool recover, float angle, float time, float delay) {
  if (tweenMoving) return;
  tweenMoving = true;
  Ref<GameObject> target = gameObject()->ref();
  Tween::RotateZ(target, angle, time);
  if (!recover) return;
  Ref<EventRotater> self(this);
  // Both tweens are started now, so `delay` must be at least `time` for the first turn to finish:
  // with time 1 and delay 0.5 they overlap for half a second.
  Tween::RotateZ(target, 0.0f, time).SetDelay(delay).OnComplete([self] {
    if (self) self->OnEventRotaterCompleteHandler();
  });
}

void EventRotater::OnEventRotaterCompleteHandler() { tweenMoving = false; }

}  // namespace velmora
