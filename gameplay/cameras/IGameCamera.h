#pragma once

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Game::Scripts::Behaviours::Camera {

/// A framed target: how much room to keep around it and where it is.
struct CameraTarget {
  float radius = 0.0f;  ///< metres
  engine::Ref<engine::Transform> transform;
};

/// A camera rig placed on a field's camera object.
class IGameCamera {
 public:
  virtual ~IGameCamera() = default;
  /// The object the rig sits on.
  virtual engine::GameObject& SceneObject() = 0;
};

}  // namespace Game::Scripts::Behaviours::Camera
