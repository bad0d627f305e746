#pragma once
// The local placement of a scene object: position (world units), rotation about z (degrees), scale x/y, and for
// interface objects the size of their rectangle. World values apply the parent chain: scale, then rotate, then
// translate; z adds up unscaled.

#include "platform/math.h"

namespace velmora {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : gameObject_(&owner) {}

  Vector3 localPosition;
  float localRotationZ = 0.0f;
  Vector2 localScale = Vector2::One();
  // Size of an interface rectangle in world units (0 x 0 for objects that have none), centred on the position.
  Vector2 size;

  GameObject* gameObject() const { return gameObject_; }
  Transform* parent() const;

  Vector3 position() const;
  void SetPosition(Vector3 world);
  float rotationZ() const;
  void SetRotationZ(float worldDegrees);
  Vector2 lossyScale() const;

  // Local point of this object -> world, and back.
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  // The object's rectangle in world units (axis-aligned, ignoring rotation).
  Rect WorldRect() const;

 private:
  GameObject* gameObject_;
};

}  // namespace velmora
