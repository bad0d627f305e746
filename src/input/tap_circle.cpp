#include "input/tap_circle.h"

#include <algorithm>

#include "platform/box_collider2d.h"
#include "platform/delay.h"
#include "platform/game_object.h"
#include "platform/sprite_renderer.h"
#include "platform/time.h"

namespace velmora {

void TapCircle::Awake() {
  spriteRenderer_ = Ref<SpriteRenderer>(GetComponent<SpriteRenderer>());
  collider_ = Ref<BoxCollider2D>(GetComponent<BoxCollider2D>());
}

void TapCircle::Start() {
  Ref<BoxCollider2D> collider = collider_;
  DelayMethod(*this, kColliderTime, [collider] {
    if (BoxCollider2D* c = collider.Get()) c->SetEnabled(false);
  });
  _StartTime = Time::time();
  Ref<GameObject> self = gameObject()->ref();
  // Negative parameters would give a negative life; the marker then goes at the next routine run.
  DelayMethod(*this, std::max(LifeTime(), 0.0f), [self] { GameObject::Destroy(self.Get()); });
}

float TapCircle::LifeTime() const { return _AnimationTime - _AnimationTime * _StartWidth + _AnimationTime * _Width; }

}  // namespace velmora
