/*
 * Filters the physics callbacks by the other object's layer and passes the accepted ones on
 * through one event per contact phase.
 */
#include "gameplay/relays/ColliderBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"

namespace Game::Scripts::Behaviours {

// A collision without an object is rejected. Each phase tests anew, so changing Mask or the layer
// during a contact can drop its exit.
bool ColliderBehaviour::InMask(const engine::Collision& collision) const {
  const engine::GameObject* other = collision.GetGameObject();
  return other != nullptr && (engine::Layers::MaskOf(other->Layer()) & Mask) != 0;
}

void ColliderBehaviour::OnCollisionEnter(const engine::Collision& collision) {
  if (InMask(collision)) colliderEnter_.Raise(collision);
}

void ColliderBehaviour::OnCollisionStay(const engine::Collision& collision) {
  if (InMask(collision)) colliderStay_.Raise(collision);
}

void ColliderBehaviour::OnCollisionExit(const engine::Collision& collision) {
  if (InMask(collision)) colliderExit_.Raise(collision);
}

}  // namespace Game::Scripts::Behaviours
