/*
 * Steers a virtual camera that follows one transform and looks at another. The setters keep the
 * rig's own references and pass the targets on to the camera, while the ball stays known to the
 * rig alone. Creation sets height and field of view; after that each physics step may shift the
 * follow offset, depending on the configuration.
 */
#include "gameplay/cameras/InGameCameraBehaviour.h"

#include <glm/geometric.hpp>

#include "core/config/GameConfig.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "flow/GameController.h"

namespace Game::Scripts::Behaviours::Camera {
namespace {

// Share of the way to the leaning offset covered each physics step.
constexpr float kLeanPerStep = 0.05f;

}  // namespace

engine::GameObject& InGameCameraBehaviour::SceneObject() { return GetGameObject(); }

void InGameCameraBehaviour::SetLookTarget(engine::Ref<engine::Transform> target) {
  lookTarget_ = target;
  if (engine::VirtualCamera* camera = virtualCamera_.Get()) camera->SetLookAt(target);
}

void InGameCameraBehaviour::SetPrimaryTarget(const CameraTarget& target) {
  followTarget_ = target.transform;
  if (engine::VirtualCamera* camera = virtualCamera_.Get()) camera->SetFollow(target.transform);
}

void InGameCameraBehaviour::SetIsEnabled(bool enabled) {
  enabled_ = enabled;
  if (engine::VirtualCamera* camera = virtualCamera_.Get()) camera->SetEnabled(enabled);
}

void InGameCameraBehaviour::OnCreate() {
  engine::Component::OnCreate();
  engine::VirtualCamera* camera = virtualCamera_.Get();
  // At quit the configuration may already be gone.
  if (camera == nullptr || Controllers::GameController::Terminating) return;
  const Models::GameConfig& config = Models::GameConfig::Instance();
  // Read before writing so that x and z keep the camera's own values and only the height changes.
  engine::Vector3 offset = camera->FollowOffset();
  offset.y = config.InGameVCamFollowOffset;
  camera->SetFollowOffset(offset);
  camera->SetFieldOfView(config.InGameVCamFov);
}

void InGameCameraBehaviour::OnFixedUpdate() {
  engine::Component::OnFixedUpdate();
  if (!Models::GameConfig::Instance().UseBallCam) return;
  engine::VirtualCamera* camera = virtualCamera_.Get();
  const engine::Transform* follow = followTarget_.Get();
  const engine::Transform* ball = ballTransform_.Get();
  if (camera == nullptr || lookTarget_.Get() == nullptr || follow == nullptr || ball == nullptr) return;
  const engine::Vector3 towardBall = ball->Position() - follow->Position();
  if (glm::length(towardBall) <= 0.0f) return;  // ball on the target: no direction to lean away from
  // The minus sign puts the camera opposite the ball: with the ball straight along +z and a
  // distance of 5, the offset is (0, yOffset_, -5). The height is overwritten afterwards, so a
  // high ball does not push the camera down.
  engine::Vector3 desired = -distance_ * glm::normalize(towardBall);
  desired.y = yOffset_;
  const engine::Vector3 current = camera->FollowOffset();
  // Covers 5 % of what is left, so the motion slows as it nears the goal: a gap of 10 shrinks to
  // 9.5, then 9.025.
  camera->SetFollowOffset(current + (desired - current) * kLeanPerStep);
}

}  // namespace Game::Scripts::Behaviours::Camera
