#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::~Collider() = default;

Rigidbody* Collider::AttachedRigidbody() const {
  for (const GameObject* object = &GetGameObject(); object != nullptr; object = object->Parent()) {
    for (const auto& component : object->Components())
      if (auto* body = dynamic_cast<Rigidbody*>(component.get()); body != nullptr && body->Enabled()) return body;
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
