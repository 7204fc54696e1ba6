#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsSettings.h"

namespace engine {

class Rigidbody;

/// Surface properties of a collider. Where two colliders touch, the simulation multiplies their values:
/// bounce = bounciness A × bounciness B and friction = friction A × friction B, so a ball of bounciness 0.8
/// bounces off ground of bounciness 1 with 80 % of its approach speed and does not bounce off ground of 0.
struct PhysicsMaterial {
  float bounciness = 0.0f;  ///< 0 (no bounce) to 1 (keeps all its speed)
  float friction = 0.6f;    ///< Coulomb coefficient, 0 or more
};

/// The kinds of shape a collider has.
enum class ColliderShapeKind { Box, Sphere, Capsule };

/// A collider's shape in its object's local units, before the object's scale.
struct ColliderShape {
  ColliderShapeKind kind = ColliderShapeKind::Box;
  Vector3 size{1.0f};    ///< box edge lengths, metres
  float radius = 0.5f;   ///< sphere and capsule radius, metres
  float height = 2.0f;   ///< capsule length from end to end (caps included), metres
  int direction = 1;     ///< capsule axis: 0 x, 1 y, 2 z
};

/// Base of the shapes that take part in physics. A collider is in the physics world while it is active and
/// enabled; it leaves the world when its object is deactivated and comes back on activation. It moves with
/// the rigidbody found on its object or above it (kinematic or dynamic); without one it is static and follows
/// its Transform whenever that moves. A trigger reports OnTriggerEnter/Exit instead of colliding.
class Collider : public Component {
 public:
  ~Collider() override;

  /// Whether this collider only reports overlaps (OnTriggerEnter/Exit) and never pushes anything.
  bool IsTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool isTrigger) {
    isTrigger_ = isTrigger;
    PhysicsSettings::Changed();
  }
  /// Centre of the shape in the object's local space, metres.
  const Vector3& Center() const { return center_; }
  void SetCenter(const Vector3& center) {
    center_ = center;
    PhysicsSettings::Changed();
  }
  /// Bounciness and friction.
  const PhysicsMaterial& Material() const { return material_; }
  void SetMaterial(const PhysicsMaterial& material) {
    material_ = material;
    PhysicsSettings::Changed();
  }

  /// The enabled rigidbody on this object or the nearest above it, or null for a static collider.
  Rigidbody* AttachedRigidbody() const;
  /// The shape in local units.
  virtual ColliderShape Shape() const = 0;

 protected:
  Collider() = default;
  Collider(const Vector3& center, bool isTrigger, const PhysicsMaterial& material)
      : center_(center), isTrigger_(isTrigger), material_(material) {}

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;

  Vector3 center_{0.0f};
  bool isTrigger_ = false;
  PhysicsMaterial material_;
  /// The physics world's entry for this collider, plus one; 0 while outside the world.
  uint32_t worldEntry_ = 0;
};

}  // namespace engine
