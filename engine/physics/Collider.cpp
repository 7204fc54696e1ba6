#include "engine/physics/Collider.h"

#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::~Collider() = default;

Rigidbody* Collider::AttachedRigidbody() const {
  // The physics step asks for every collider in every step: an exact type test (Rigidbody is final) is much
  // cheaper than a cast through each component's class tree.
  for (const GameObject* object = &GetGameObject(); object != nullptr; object = object->Parent()) {
    for (const auto& component : object->Components()) {
      Component& candidate = *component;
      if (typeid(candidate) != typeid(Rigidbody)) continue;
      if (auto* body = static_cast<Rigidbody*>(&candidate); body->Enabled()) return body;
    }
  }
  return nullptr;
}

void Collider::OnEnable() {
  Component::OnEnable();
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->Register(*this);
}

void Collider::OnDisable() {
  Component::OnDisable();
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->Unregister(*this);
}

}  // namespace engine
