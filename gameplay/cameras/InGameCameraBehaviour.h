#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "gameplay/cameras/IGameCamera.h"

namespace engine {
class VirtualCamera;
}  // namespace engine

namespace Game::Scripts::Behaviours::Camera {

/// The rig of a follow camera: takes its field of view and follow height from the game configuration and, when
/// the ball camera is switched on in the configuration, leans the camera to the far side of the follow target
/// from the ball.
class InGameCameraBehaviour final : public engine::Component, public IGameCamera {
 public:
  /// distance and yOffset: metres behind and above the follow target when leaning toward the ball.
  InGameCameraBehaviour(engine::Ref<engine::VirtualCamera> virtualCamera, float distance, float yOffset)
      : virtualCamera_(virtualCamera), distance_(distance), yOffset_(yOffset) {}

  engine::GameObject& SceneObject() override;
  engine::Ref<engine::Transform> LookTarget() const { return lookTarget_; }
  /// Also becomes the virtual camera's look-at target.
  void SetLookTarget(engine::Ref<engine::Transform> target);
  /// (0, the follow target).
  CameraTarget PrimaryTarget() const { return CameraTarget{0.0f, followTarget_}; }
  /// Becomes the follow target of the rig and of the virtual camera; the radius is ignored.
  void SetPrimaryTarget(const CameraTarget& target);
  /// Always (0, none).
  CameraTarget SecondaryTarget() const { return CameraTarget{}; }
  /// The ball to lean toward; none unless set.
  engine::Ref<engine::Transform> BallTransform() const { return ballTransform_; }
  void SetBallTransform(engine::Ref<engine::Transform> ball) { ballTransform_ = ball; }
  /// The rig's flag; writing it also switches the virtual camera.
  bool IsEnabled() const { return enabled_; }
  void SetIsEnabled(bool enabled);

 protected:
  void OnCreate() override;
  void OnFixedUpdate() override;

 private:
  engine::Ref<engine::VirtualCamera> virtualCamera_;
  float distance_;
  float yOffset_;
  engine::Ref<engine::Transform> lookTarget_;
  engine::Ref<engine::Transform> followTarget_;
  bool enabled_ = true;
  engine::Ref<engine::Transform> ballTransform_;
};

}  // namespace Game::Scripts::Behaviours::Camera
