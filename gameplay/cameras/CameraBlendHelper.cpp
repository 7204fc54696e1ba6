#include "gameplay/cameras/CameraBlendHelper.h"

#include <glm/geometric.hpp>

#include "engine/base/Log.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"

namespace Game::Zintar::Scripts::Utility {

void CameraBlendHelper::OnCreate() {
  engine::Component::OnCreate();
  engine::CameraBrain* brain = cameraBrain_.Get();
  if (brain == nullptr) {
    engine::Log::Error("CameraBlendHelper: no camera brain to watch; blends will not be reported");
    return;
  }
  activation_ = brain->CameraActivated().Subscribe(
      GetHandle(), [this](engine::Ref<engine::VirtualCamera> incoming, engine::Ref<engine::VirtualCamera> outgoing) {
        OnCameraActivated(incoming, outgoing);
      });
}

void CameraBlendHelper::OnCameraActivated(engine::Ref<engine::VirtualCamera> incoming,
                                          engine::Ref<engine::VirtualCamera> outgoing) {
  if (outgoing.IsNull()) return;  // the scene's first camera: nothing blends
  toCamera_ = incoming;
  fromCamera_ = outgoing;
  if (poll_ == 0 && IsActiveAndEnabled()) StartPolling();
}

// A switch that came while the helper could not watch is reported once it can.
void CameraBlendHelper::OnEnable() {
  if (!fromCamera_.IsNull() && poll_ == 0) StartPolling();
}

// A disabled helper watches nothing; the next enable or switch starts a new poll.
void CameraBlendHelper::OnDisable() {
  if (poll_ != 0) StopRoutine(poll_);
  poll_ = 0;
}

void CameraBlendHelper::StartPolling() { poll_ = StartRoutine(PollBrain()); }

engine::Routine CameraBlendHelper::PollBrain() {
  // The activation is raised before the brain writes this frame's pose; the first look waits for it.
  co_yield engine::WaitForEndOfFrame{};
  while (Poll()) co_yield engine::WaitForSeconds(CHECK_BRAIN_IS_BLENDING_REPEAT_RATE);
}

bool CameraBlendHelper::Poll() {
  engine::CameraBrain* brain = cameraBrain_.Get();
  const engine::VirtualCamera* from = fromCamera_.Get();
  const engine::VirtualCamera* to = toCamera_.Get();
  if (brain != nullptr && from != nullptr && to != nullptr) {
    const engine::Vector3 target = to->Pose().position;
    const float span = glm::distance(from->Pose().position, target);
    // Cameras at one spot give no measurable progress; such a blend only reports its end.
    if (span > 0.0f) {
      progressPercentage_ = 1.0f - glm::distance(brain->GetTransform().Position(), target) / span;
      if (progressPercentage_ > kCompletingProgress) blendCompleting_.Raise(brain->LiveCamera(), fromCamera_);
    }
  }
  if (brain != nullptr && brain->IsBlending()) return true;
  const engine::Ref<engine::VirtualCamera> live =
      brain != nullptr ? brain->LiveCamera() : engine::Ref<engine::VirtualCamera>();
  // Settled before the listeners hear of it, so a switch they make starts a watch of its own.
  const engine::Ref<engine::VirtualCamera> previous = fromCamera_;
  fromCamera_.Reset();
  poll_ = 0;
  onCameraBlendCompleteEvent_.Raise(live, previous);
  blendCompleted_.Raise(live, previous);
  return false;
}

}  // namespace Game::Zintar::Scripts::Utility
