#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "gameplay/cameras/IGameCamera.h"

namespace engine {
class VirtualCamera;
}  // namespace engine

namespace Game::Scripts::Behaviours::Camera {

/// The rig of a framing camera that keeps two targets in view, at framing distances from the game configuration.
class FramingCameraBehaviour final : public engine::Component, public IGameCamera {
 public:
  /// The primary target's share of the framed centre.
  static constexpr float kPrimaryWeight = 0.6f;
  /// The secondary target's share of the framed centre.
  static constexpr float kSecondaryWeight = 0.4f;

  explicit FramingCameraBehaviour(engine::Ref<engine::VirtualCamera> virtualCamera) : virtualCamera_(virtualCamera) {}

  engine::GameObject& SceneObject() override;
  /// Whether the virtual camera is enabled; writing switches it.
  bool IsEnabled() const;
  void SetIsEnabled(bool enabled);
  /// The target group's first member.
  CameraTarget PrimaryTarget() const;
  /// Sets the first member's transform and radius, with weight 0.6.
  void SetPrimaryTarget(const CameraTarget& target);
  /// The target group's second member.
  CameraTarget SecondaryTarget() const;
  /// Sets the second member's transform and radius, with weight 0.4.
  void SetSecondaryTarget(const CameraTarget& target);
  /// Always none.
  engine::Ref<engine::Transform> LookTarget() const { return {}; }
  /// Always none.
  engine::Ref<engine::Transform> BallTransform() const { return {}; }
  /// Applies the configured framing distances.
  void Configure();

 protected:
  void OnCreate() override;

 private:
  CameraTarget Member(size_t index) const;

  engine::Ref<engine::VirtualCamera> virtualCamera_;
};

}  // namespace Game::Scripts::Behaviours::Camera
