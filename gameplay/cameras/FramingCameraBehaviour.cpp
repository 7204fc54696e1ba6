/*
 * Adapts a virtual camera's target group to a primary and a secondary target. Member 0 of the
 * group is the primary and member 1 the secondary, and both getters and setters rely on that
 * order. The rig keeps no copy of the targets, so reads show what the group holds now. Creation
 * applies the configured distances, and Configure can be called again to reapply them.
 */
#include "gameplay/cameras/FramingCameraBehaviour.h"

#include "core/config/GameConfig.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "flow/GameController.h"

namespace Game::Scripts::Behaviours::Camera {

engine::GameObject& FramingCameraBehaviour::SceneObject() { return GetGameObject(); }

bool FramingCameraBehaviour::IsEnabled() const {
  const engine::VirtualCamera* camera = virtualCamera_.Get();
  return camera != nullptr && camera->Enabled();
}

void FramingCameraBehaviour::SetIsEnabled(bool enabled) {
  if (engine::VirtualCamera* camera = virtualCamera_.Get()) camera->SetEnabled(enabled);
}

CameraTarget FramingCameraBehaviour::Member(size_t index) const {
  const engine::VirtualCamera* camera = virtualCamera_.Get();
  // A missing camera or a slot not yet filled gives a default target, radius 0 and no transform,
  // so callers need not check the group's size first.
  if (camera == nullptr || camera->TargetGroup().Members().size() <= index) return {};
  const engine::CameraTargetGroup::Member& member = camera->TargetGroup().Members()[index];
  return CameraTarget{member.radius, member.target};
}

CameraTarget FramingCameraBehaviour::PrimaryTarget() const { return Member(0); }

// The weight is fixed here and cannot come from the caller, since CameraTarget carries only a
// radius and a transform.
void FramingCameraBehaviour::SetPrimaryTarget(const CameraTarget& target) {
  if (engine::VirtualCamera* camera = virtualCamera_.Get())
    camera->TargetGroup().SetMember(0, {target.transform, kPrimaryWeight, target.radius});
}

CameraTarget FramingCameraBehaviour::SecondaryTarget() const { return Member(1); }

void FramingCameraBehaviour::SetSecondaryTarget(const CameraTarget& target) {
  if (engine::VirtualCamera* camera = virtualCamera_.Get())
    camera->TargetGroup().SetMember(1, {target.transform, kSecondaryWeight, target.radius});
}

void FramingCameraBehaviour::Configure() {
  engine::VirtualCamera* camera = virtualCamera_.Get();
  if (camera == nullptr) return;
  const Models::GameConfig& config = Models::GameConfig::Instance();
  camera->SetFramingDistances(config.FramingMinimumDistance, config.FramingMaximumDistance);
}

void FramingCameraBehaviour::OnCreate() {
  engine::Component::OnCreate();
  // At quit the configuration may already be gone.
  if (!Controllers::GameController::Terminating) Configure();
}

}  // namespace Game::Scripts::Behaviours::Camera
