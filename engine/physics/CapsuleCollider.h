#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// Creation parameters of a capsule collider.
struct CapsuleColliderDesc {
  float radius = 0.5f;      ///< local units, metres
  float height = 2.0f;      ///< end to end, caps included, local units, metres
  int direction = 1;        ///< axis: 0 x, 1 y, 2 z
  Vector3 center{0.0f};     ///< local offset, metres
  bool isTrigger = false;
  PhysicsMaterial material{};
};

/// A capsule-shaped collider along one local axis: a cylinder with a half-sphere at each end. The height
/// scales with that axis of its object's scale and the radius with the larger of the other two.
class CapsuleCollider final : public Collider {
 public:
  CapsuleCollider() = default;
  explicit CapsuleCollider(const CapsuleColliderDesc& desc)
      : Collider(desc.center, desc.isTrigger, desc.material),
        radius_(desc.radius),
        height_(desc.height),
        direction_(desc.direction) {}

  /// Radius in local units, metres.
  float Radius() const { return radius_; }
  void SetRadius(float radius) {
    radius_ = radius;
    PhysicsSettings::Changed();
  }
  /// Length from end to end in local units, metres; never less than twice the radius in the simulation.
  float Height() const { return height_; }
  void SetHeight(float height) {
    height_ = height;
    PhysicsSettings::Changed();
  }
  /// The local axis it lies along: 0 x, 1 y, 2 z (anything else reads as y, with an error).
  int Direction() const { return direction_; }
  void SetDirection(int direction) {
    direction_ = direction;
    PhysicsSettings::Changed();
  }

  ColliderShape Shape() const override {
    return {.kind = ColliderShapeKind::Capsule, .radius = radius_, .height = height_, .direction = direction_};
  }

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace engine
