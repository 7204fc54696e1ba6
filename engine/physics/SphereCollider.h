#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// Creation parameters of a sphere collider.
struct SphereColliderDesc {
  float radius = 0.5f;      ///< local units, metres
  Vector3 center{0.0f};     ///< local offset, metres
  bool isTrigger = false;
  PhysicsMaterial material{};
};

/// A sphere-shaped collider; its radius scales with the largest axis of its object's scale.
class SphereCollider final : public Collider {
 public:
  SphereCollider() = default;
  explicit SphereCollider(const SphereColliderDesc& desc)
      : Collider(desc.center, desc.isTrigger, desc.material), radius_(desc.radius) {}

  /// Radius in local units, metres.
  float Radius() const { return radius_; }
  void SetRadius(float radius) {
    radius_ = radius;
    PhysicsSettings::Changed();
  }

  ColliderShape Shape() const override { return {.kind = ColliderShapeKind::Sphere, .radius = radius_}; }

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
