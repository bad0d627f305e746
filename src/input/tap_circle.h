#pragma once
// A self-removing tap marker: a sprite whose ring animates (scene data decides whether any are placed).
// Its collider takes part in hits only for the first 0.05 s; the object removes itself once the ring's
// animation is over: _AnimationTime - _AnimationTime * _StartWidth + _AnimationTime * _Width seconds after its
// first frame. The three timing parameters stand in for the ring material's parameters.

#include "platform/component.h"
#include "platform/ref.h"

namespace velmora {

class BoxCollider2D;
class SpriteRenderer;

class TapCircle : public Component {
 public:
  static constexpr float kColliderTime = 0.05f;

  void Awake() override;
  void Start() override;
  // Seconds from the first frame until the marker goes.
  float LifeTime() const;

  float _AnimationTime = 0.5f;
  float _StartWidth = 0.0f;
  float _Width = 0.1f;
  float _StartTime = 0.0f;  // game time of the first frame, set then

 private:
  Ref<SpriteRenderer> spriteRenderer_;
  Ref<BoxCollider2D> collider_;
};

}  // namespace velmora
