/*
 * Keeps the layer collision matrix and forwards ray casts to the current physics world. The matrix
 * holds one mask per layer and belongs to no world; a world reads it through CollisionMask when it
 * works out a collider's settings. An accepted change bumps the settings version, which tells the
 * world to work those settings out again at its next sync.
 */
#include "engine/physics/Physics.h"

#include <array>

#include "engine/base/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

std::array<LayerMask, Layers::kCount>& Matrix() {
  static std::array<LayerMask, Layers::kCount> matrix = [] {
    std::array<LayerMask, Layers::kCount> all;
    all.fill(Layers::kEverything);
    return all;
  }();
  return matrix;
}

bool InRange(int layer) { return layer >= 0 && layer < Layers::kCount; }

}  // namespace

Collider* RaycastHit::GetCollider() const { return collider.Get(); }

Rigidbody* RaycastHit::GetRigidbody() const {
  Collider* hitCollider = collider.Get();
  return hitCollider != nullptr ? hitCollider->AttachedRigidbody() : nullptr;
}

Transform* RaycastHit::GetTransform() const {
  Collider* hitCollider = collider.Get();
  return hitCollider != nullptr ? &hitCollider->GetTransform() : nullptr;
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (!InRange(layerA) || !InRange(layerB)) {
    Log::Error("IgnoreLayerCollision(" + std::to_string(layerA) + ", " + std::to_string(layerB) +
               "): layers are 0 to 31; the collision matrix is unchanged.");
    return;
  }
  auto& matrix = Matrix();
  if (ignore) {
    // Both rows change, so the matrix stays symmetric: ignoring 8 and 9 clears bit 9 in row 8 and
    // bit 8 in row 9.
    matrix[layerA] &= ~Layers::MaskOf(layerB);
    matrix[layerB] &= ~Layers::MaskOf(layerA);
  } else {
    matrix[layerA] |= Layers::MaskOf(layerB);
    matrix[layerB] |= Layers::MaskOf(layerA);
  }
  // The world skips colliders whose inputs look unchanged, so without this bump existing bodies
  // would keep their old masks.
  PhysicsSettings::Changed();
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
  if (!InRange(layerA) || !InRange(layerB)) return false;
  return (Matrix()[layerA] & Layers::MaskOf(layerB)) == 0;
}

LayerMask Physics::CollisionMask(int layer) { return InRange(layer) ? Matrix()[layer] : Layers::kEverything; }

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask layerMask, TriggerQuery triggers) {
  PhysicsWorld* world = PhysicsWorld::Current();
  if (world == nullptr) {
    Log::Error("Physics::Raycast: no physics world runs; create an engine::PhysicsWorld at bring-up.");
    return false;
  }
  return world->Raycast(ray, hit, maxDistance, layerMask, triggers);
}

}  // namespace engine
