#pragma once

#include <cstdint>

namespace engine {

/// Changes with every change of a collider's or rigidbody's settings anywhere (shape, centre, trigger, material,
/// mass, kinematic, continuous collision) and of the layer collision matrix, so the physics step can tell that a
/// collider's body is still as it was built without reading every setting of every collider each step.
class PhysicsSettings {
 public:
  static uint64_t Version() { return version_; }
  static void Changed() { ++version_; }

 private:
  static inline uint64_t version_ = 1;
};

}  // namespace engine
