#pragma once
// ParticleEmitter: a small sparkle. EmitAt(point) moves the emitter to a world point and sends out `count`
// sprites (or small squares of colour when it has no sprite) evenly around a circle; each flies outwards,
// slows, shrinks and fades out over `lifetime` seconds of game time. Particles live in world space (moving
// the emitter later does not drag them along) and draw at the emitter's place in the draw order.

#include <memory>
#include <vector>

#include "platform/color.h"
#include "platform/component.h"
#include "platform/math.h"
#include "platform/sprite.h"

namespace velmora {

struct DrawList;

class ParticleEmitter : public Component {
 public:
  static constexpr int kMaxParticles = 64;

  std::shared_ptr<const Sprite> sprite;
  Color color = Color::White();
  int count = 6;             // particles per emission
  float lifetime = 0.4f;     // seconds
  float speed = 1.5f;        // world units per second at the start
  float size = 0.25f;        // world units at the start
  int sortingOrder = 0;      // when it is a world object

  // Moves the emitter to `point` (its z kept when the point has none) and emits once.
  void EmitAt(Vector3 point);
  // Emits `particles` particles at the emitter's position.
  void Emit(int particles);
  int aliveCount() const;
  void Clear();

  void Update() override;
  void AppendDrawCommands(DrawList& list) const;

 private:
  struct Particle {
    Vector2 position;
    Vector2 velocity;
    float age = 0.0f;
    bool alive = false;
  };
  Particle& NextSlot();

  std::vector<Particle> particles_;
  int next_ = 0;
  int emissions_ = 0;
};

}  // namespace velmora
