/*
 * Computes world placement on demand by walking up the parent chain; nothing is cached, so a
 * change to a parent shows in the next query. The setters convert a world value into the parent's
 * space and store only the local result.
 */
#include "platform/transform.h"

#include <cmath>

#include "platform/game_object.h"

namespace velmora {

namespace {
Vector2 Rotate(Vector2 v, float degrees) {
  const float r = degrees * Mathf::Deg2Rad;
  const float c = std::cos(r);
  const float s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

Transform* Transform::parent() const {
  GameObject* p = gameObject_->parent();
  return p != nullptr ? &p->transform() : nullptr;
}

// With scale 2, rotation 90 and position (5, 0), the local point (1, 0) becomes (2, 0), then (0,
// 2), then (5, 2), and the parent continues from there.
Vector3 Transform::TransformPoint(Vector3 local) const {
  const Vector2 scaled{local.x * localScale.x, local.y * localScale.y};
  const Vector2 turned = Rotate(scaled, localRotationZ);
  const Vector3 inParent{localPosition.x + turned.x, localPosition.y + turned.y, localPosition.z + local.z};
  const Transform* p = parent();
  return p != nullptr ? p->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in reverse order, so the outermost parent comes first. An axis with scale
// 0 cannot be undone and gives 0 instead of a division by zero.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  const Transform* p = parent();
  const Vector3 inParent = p != nullptr ? p->InverseTransformPoint(world) : world;
  const Vector2 turned = Rotate({inParent.x - localPosition.x, inParent.y - localPosition.y}, -localRotationZ);
  return {localScale.x != 0.0f ? turned.x / localScale.x : 0.0f, localScale.y != 0.0f ? turned.y / localScale.y : 0.0f,
          inParent.z - localPosition.z};
}

Vector3 Transform::position() const {
  const Transform* p = parent();
  return p != nullptr ? p->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vector3 world) {
  const Transform* p = parent();
  localPosition = p != nullptr ? p->InverseTransformPoint(world) : world;
}

float Transform::rotationZ() const {
  const Transform* p = parent();
  return localRotationZ + (p != nullptr ? p->rotationZ() : 0.0f);
}

void Transform::SetRotationZ(float worldDegrees) {
  const Transform* p = parent();
  localRotationZ = worldDegrees - (p != nullptr ? p->rotationZ() : 0.0f);
}

Vector2 Transform::lossyScale() const {
  const Transform* p = parent();
  if (p == nullptr) return localScale;
  const Vector2 ps = p->lossyScale();
  return {localScale.x * ps.x, localScale.y * ps.y};
}

Rect Transform::WorldRect() const {
  const Vector2 s = lossyScale();
  // A mirrored object has a negative scale; the absolute values keep width and height from going
  // negative.
  return Rect::FromCenter(position().xy(), {std::fabs(size.x * s.x), std::fabs(size.y * s.y)});
}

}  // namespace velmora
