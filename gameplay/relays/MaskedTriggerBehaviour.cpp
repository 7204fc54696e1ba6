/*
 * Puts a layer test in front of the base relay; the base's physics callbacks reach these overrides
 * through virtual calls.
 */
#include "gameplay/relays/MaskedTriggerBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace Game::Scripts::Behaviours {

bool MaskedTriggerBehaviour::InMask(const engine::Collider& other) const {
  return (engine::Layers::MaskOf(other.GetGameObject().Layer()) & Mask) != 0;
}

void MaskedTriggerBehaviour::FireTriggerEnter(engine::Collider& other) {
  // The qualified call is needed: an unqualified one would call this override again without end.
  if (InMask(other)) TriggerBehaviour::FireTriggerEnter(other);
}

void MaskedTriggerBehaviour::FireTriggerExit(engine::Collider& other) {
  if (InMask(other)) TriggerBehaviour::FireTriggerExit(other);
}

}  // namespace Game::Scripts::Behaviours
