/*
 * Registers the joint with the current physics world on enable and unregisters it on disable;
 * whether it holds is the world's answer, not state kept here.
 */
#include "engine/physics/CharacterJoint.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Rigidbody* CharacterJoint::ConnectedBody() const { return connectedBody_.Get(); }

// Only stores the reference, without notifying the world as the collider setters do.
void CharacterJoint::SetConnectedBody(Rigidbody* body) { connectedBody_ = body; }

bool CharacterJoint::IsHolding() const {
  const PhysicsWorld* world = PhysicsWorld::Current();
  // Without a current world this is false.
  return world != nullptr && world->Holds(*this);
}

void CharacterJoint::OnEnable() {
  Component::OnEnable();
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->RegisterJoint(*this);
}

void CharacterJoint::OnDisable() {
  Component::OnDisable();
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->UnregisterJoint(*this);
}

}  // namespace engine
