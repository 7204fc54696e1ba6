#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsSettings.h"

namespace engine {

/// Creation parameters of a rigidbody.
struct RigidbodyDesc {
  float mass = 1.0f;                ///< kilograms; dynamic bodies only
  bool isKinematic = false;         ///< moved by its Transform instead of by forces
  bool useGravity = true;           ///< falls at 9.81 m/s² when dynamic
  bool useCcd = false;              ///< continuous collision detection, a backstop for fast bodies
  Vector3 velocity{0.0f};           ///< m/s, world space
  Vector3 angularVelocity{0.0f};    ///< rad/s, world space
};

/// Makes the colliders on its object (and below it) move. Kinematic: they follow their Transforms, and the
/// simulation sweeps them from the last pose to the new one over each fixed step, so they push dynamic bodies.
/// Dynamic: the first solid collider on its own object is simulated (no damping, gravity when asked) and the
/// body's pose is written back to this object's Transform after every fixed step; velocities set here take
/// effect at the next step. Switching kind rebuilds the body in the simulation.
class Rigidbody final : public Component {
 public:
  Rigidbody() = default;
  explicit Rigidbody(const RigidbodyDesc& desc) : desc_(desc) {}

  /// Kilograms; values below 0.0001 are raised to it.
  float Mass() const { return desc_.mass; }
  void SetMass(float mass) {
    desc_.mass = mass;
    PhysicsSettings::Changed();
  }
  bool IsKinematic() const { return desc_.isKinematic; }
  void SetIsKinematic(bool isKinematic) {
    desc_.isKinematic = isKinematic;
    PhysicsSettings::Changed();
  }
  bool UseGravity() const { return desc_.useGravity; }
  void SetUseGravity(bool useGravity) { desc_.useGravity = useGravity; }
  /// Continuous collision detection for a fast dynamic body.
  bool UseCcd() const { return desc_.useCcd; }
  void SetUseCcd(bool useCcd) {
    desc_.useCcd = useCcd;
    PhysicsSettings::Changed();
  }

  /// World velocity in m/s, as of the last fixed step or as last set.
  const Vector3& Velocity() const { return desc_.velocity; }
  void SetVelocity(const Vector3& velocity);
  /// World angular velocity in rad/s, as of the last fixed step or as last set.
  const Vector3& AngularVelocity() const { return desc_.angularVelocity; }
  void SetAngularVelocity(const Vector3& angularVelocity);

 private:
  friend class PhysicsWorld;

  RigidbodyDesc desc_;
  /// Set by the setters, cleared when the physics world hands the velocities to the simulation.
  bool velocityChanged_ = true;
};

}  // namespace engine
