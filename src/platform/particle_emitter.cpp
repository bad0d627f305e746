/*
 * Runs bursts of short-lived particles from one fixed pool. Emit fills slots, Update ages and
 * moves them, and AppendDrawCommands turns the live ones into quads. The alive flag ties these
 * steps together: a dead particle stays in its slot and is skipped until the slot is used again.
 */
#include "platform/particle_emitter.h"

#include <algorithm>
#include <cmath>

#include "platform/draw_list.h"
#include "platform/game_object.h"
#include "platform/time.h"

namespace velmora {

void ParticleEmitter::EmitAt(Vector3 point) {
  transform().SetPosition(point);
  Emit(count);
}

ParticleEmitter::Particle& ParticleEmitter::NextSlot() {
  // A fixed pool: the oldest particle gives way when it is full.
  if (particles_.size() < static_cast<size_t>(kMaxParticles)) {
    // Slots are appended until 64 exist, even when earlier ones are dead, so next_ is still 0 at
    // that point. The 65th particle then overwrites slot 0, the 66th slot 1.
    particles_.emplace_back();
    return particles_.back();
  }
  Particle& slot = particles_[static_cast<size_t>(next_)];
  next_ = (next_ + 1) % kMaxParticles;
  return slot;
}

void ParticleEmitter::Emit(int particles) {
  // A negative count emits nothing, and more than the pool holds would only overwrite this same
  // burst. With n at 0 the loop body, and so the division by n, is not reached.
  const int n = std::clamp(particles, 0, kMaxParticles);
  const Vector2 origin = transform().position().xy();
  // Each emission turns the ring a little, so repeated taps do not look stamped.
  const float turn = static_cast<float>(emissions_++) * 0.7f;
  for (int i = 0; i < n; ++i) {
    // Four particles with no turn leave at 0, 90, 180 and 270 degrees.
    const float angle = turn + 2.0f * Mathf::kPi * static_cast<float>(i) / static_cast<float>(n);
    Particle& p = NextSlot();
    p.position = origin;
    p.velocity = Vector2(std::cos(angle), std::sin(angle)) * speed;
    p.age = 0.0f;
    p.alive = true;
  }
}

int ParticleEmitter::aliveCount() const {
  return static_cast<int>(std::count_if(particles_.begin(), particles_.end(), [](const Particle& p) {
    return p.alive;
  }));
}

void ParticleEmitter::Clear() {
  for (Particle& p : particles_) p.alive = false;
}

void ParticleEmitter::Update() {
  const float dt = Time::deltaTime();
  for (Particle& p : particles_) {
    if (!p.alive) continue;
    p.age += dt;
    if (p.age >= lifetime) {
      p.alive = false;
      continue;
    }
    p.position += p.velocity * dt;
    // At 60 frames per second the factor is 0.95 per frame. The max() keeps a frame longer than a
    // third of a second from turning the velocity around.
    p.velocity = p.velocity * std::max(0.0f, 1.0f - 3.0f * dt);  // slows as it spreads
  }
}

void ParticleEmitter::AppendDrawCommands(DrawList& list) const {
  // Guards the division by lifetime below.
  if (lifetime <= 0.0f) return;
  for (const Particle& p : particles_) {
    if (!p.alive) continue;
    const float left = 1.0f - p.age / lifetime;
    // Halfway through its life a particle has 0.75 of its size and half its opacity; the size only
    // falls towards one half, so it is the fade that makes it vanish.
    const float side = size * (0.5f + 0.5f * left);
    const Color tint = color.WithAlpha(color.a * left);
    if (tint.a <= 0.0f || side <= 0.0f) continue;
    const Rect box = Rect::FromCenter(p.position, {side, side});
    DrawCommand& command = list.Add(sprite ? DrawCommandType::Sprite : DrawCommandType::FilledRect);
    command.sprite = sprite;
    command.corners = {Vector2{box.x, box.y}, Vector2{box.xMax(), box.y}, Vector2{box.xMax(), box.yMax()},
                       Vector2{box.x, box.yMax()}};
    command.bounds = box;
    command.color = tint;
    command.source = gameObject();
  }
}

}  // namespace velmora
