/*
 * Looks the references up afresh on each call; the object and transform are reached through the
 * collider, so both give null once that reference reads null, without touching a destroyed object.
 */
#include "engine/physics/Collision.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider* Collision::GetCollider() const { return collider.Get(); }

Rigidbody* Collision::GetRigidbody() const { return rigidbody.Get(); }

GameObject* Collision::GetGameObject() const {
  Collider* other = collider.Get();
  return other != nullptr ? &other->GetGameObject() : nullptr;
}

Transform* Collision::GetTransform() const {
  Collider* other = collider.Get();
  return other != nullptr ? &other->GetTransform() : nullptr;
}

}  // namespace engine
