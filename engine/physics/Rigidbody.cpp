/*
 * Stores new velocities and raises one flag shared by linear and angular changes.
 */
#include "engine/physics/Rigidbody.h"

namespace engine {

void Rigidbody::SetVelocity(const Vector3& velocity) {
  desc_.velocity = velocity;
  velocityChanged_ = true;
}

void Rigidbody::SetAngularVelocity(const Vector3& angularVelocity) {
  desc_.angularVelocity = angularVelocity;
  // Raised even when the new value equals the old.
  velocityChanged_ = true;
}

}  // namespace engine
