#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// Creation parameters of a box collider.
struct BoxColliderDesc {
  Vector3 size{1.0f};       ///< edge lengths in local units, metres
  Vector3 center{0.0f};     ///< local offset, metres
  bool isTrigger = false;
  PhysicsMaterial material{};
};

/// A box-shaped collider, scaled by its object's scale.
class BoxCollider final : public Collider {
 public:
  BoxCollider() = default;
  explicit BoxCollider(const BoxColliderDesc& desc)
      : Collider(desc.center, desc.isTrigger, desc.material), size_(desc.size) {}

  /// Edge lengths in local units, metres.
  const Vector3& Size() const { return size_; }
  void SetSize(const Vector3& size) {
    size_ = size;
    PhysicsSettings::Changed();
  }

  ColliderShape Shape() const override { return {.kind = ColliderShapeKind::Box, .size = size_}; }

 private:
  Vector3 size_{1.0f};
};

}  // namespace engine
