#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

/// One point where two colliders touch, seen from the collider that receives the callback.
struct ContactPoint {
  Vector3 point{0.0f};   ///< world position, metres: midway between the two surfaces
  Vector3 normal{0.0f};  ///< unit: points from the other collider towards this one
  float separation = 0.0f;  ///< metres between the surfaces; negative while they overlap
};

/// What a contact callback learns about the other side of the contact. Valid during the callback; a copy kept
/// longer reads null objects once they are destroyed.
struct Collision {
  /// The other collider.
  Ref<Collider> collider;
  /// The other collider's rigidbody; null for a static collider.
  Ref<Rigidbody> rigidbody;
  /// The other body's velocity minus this one's, m/s, at the start of the first sub-step of this fixed step in
  /// which they touched: for a new contact, just before the impact; on exit, the value of the last step.
  Vector3 relativeVelocity{0.0f};
  /// The touching points of the latest sub-step; empty on exit.
  std::vector<ContactPoint> contacts;

  /// The other collider, or null once destroyed.
  Collider* GetCollider() const;
  /// The other collider's rigidbody, or null.
  Rigidbody* GetRigidbody() const;
  /// The other collider's object (its name, tag and layer), or null once destroyed.
  GameObject* GetGameObject() const;
  /// The other collider's transform, or null once destroyed.
  Transform* GetTransform() const;
};

}  // namespace engine
