/*
 * Follows the human's on-target shot with a ball camera and holds the match's finishing step until
 * the view has blended back. Setup points the camera and subscribes; a shot enables the camera and
 * waits for the ball's first contact, which starts a short routine that switches the camera off
 * and then listens for the blend. A blend report, the routine itself or a real-time deadline runs
 * the held callback. inProgress_ decides whether a callback is held at all, and
 * disableFollowCameraRoutine_ is non-zero while a switch-back is pending. Setup must be matched by
 * Dispose or destruction, since it subscribes to static events.
 */
#include "gameplay/field/FinalStageBehaviour.h"

#include <string>
#include <utility>

#include "engine/base/Log.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "framework/coroutine/CoroutineController.h"
#include "gameplay/ball/BallBehaviour.h"
#include "gameplay/cameras/CameraBlendHelper.h"
#include "gameplay/players/PlayerBehaviour.h"
#include "gameplay/race/GameplayStagesController.h"

namespace Game::Zintar::Scripts::Behaviours {
namespace {

using Qelvane::Plugins::QelCoroutine::CoroutineController;
using Scripts::Controllers::GameplayStagesController;
using Scripts::Utility::CameraBlendHelper;

}  // namespace

void FinalStageBehaviour::Setup() {
  engine::VirtualCamera* camera = BallFollowCamera.Get();
  if (camera == nullptr) {
    engine::Log::Error("The final stage '" + GetGameObject().Name() + "' has no ball camera; shots are not followed.");
  } else {
    camera->SetEnabled(false);
    // Looked up on every call, so the camera follows the ball of the current placement, or nothing
    // when there is none.
    Models::ShooterStageModel* placement = GetPlayerPlacement();
    BallBehaviour* ball = placement != nullptr ? placement->GetBall() : nullptr;
    camera->SetFollow(ball != nullptr ? engine::Ref<engine::Transform>(&ball->GetTransform())
                                      : engine::Ref<engine::Transform>());
  }
  // Setup may run for several arrivals; without this guard each would add the handlers again.
  if (listening_) return;
  listening_ = true;
  PlayerBehaviour::TargetedShoot().Subscribe(this, &FinalStageBehaviour::OnTargetedShoot);
  GameplayStagesController::ShooterStageFinished().Subscribe(
      this, &FinalStageBehaviour::DisableFollowCameraOnPlayerFinishedOrRetryingStage);
  GameplayStagesController::ShooterRetryingStage().Subscribe(
      this, &FinalStageBehaviour::DisableFollowCameraOnPlayerFinishedOrRetryingStage);
}

void FinalStageBehaviour::OnFollowCameraBlendedToNormal(std::function<void()> callback) {
  // No shot is being followed, so there is no blend to wait for.
  if (!inProgress_) {
    if (callback) callback();
    return;
  }
  callback_ = std::move(callback);
  // The blend back may never be reported (no contact, no brain, no measurable blend): the match must still end.
  CoroutineController::DoAfterGivenTime(
      GetHandle(), kFinishingStepDeadlineSeconds,
      [this] {
        // Already run or dropped, so the deadline has nothing left to do.
        if (!callback_) return;
        engine::Log::Error("The final stage '" + GetGameObject().Name() +
                           "': no blend back from the ball camera was reported; the win goes on without it.");
        RunCallback();
      },
      DeadlineKey(), true, true);
}

void FinalStageBehaviour::DisableFollowCamera() {
  inProgress_ = false;
  if (engine::VirtualCamera* camera = BallFollowCamera.Get()) camera->SetEnabled(false);
  MoveFollowCameraToStageCamera();
}

void FinalStageBehaviour::Dispose() {
  DisableFollowCamera();
  // A routine left waiting would wake up later and subscribe to the blends after this cleanup.
  StopSwitchBack();
  StopListening();
  StopDeadline();
  callback_ = nullptr;
}

void FinalStageBehaviour::OnDestroy() {
  ShootingStageBehaviour::OnDestroy();
  // A field dropped without the race's Dispose leaves no handlers in the static events.
  StopListening();
}

void FinalStageBehaviour::StopListening() {
  PlayerBehaviour::TargetedShoot().Unsubscribe(this, &FinalStageBehaviour::OnTargetedShoot);
  StopCollisionListener();
  GameplayStagesController::ShooterRetryingStage().Unsubscribe(
      this, &FinalStageBehaviour::DisableFollowCameraOnPlayerFinishedOrRetryingStage);
  GameplayStagesController::ShooterStageFinished().Unsubscribe(
      this, &FinalStageBehaviour::DisableFollowCameraOnPlayerFinishedOrRetryingStage);
  StopListeningToBlends();
  // Lets a later Setup subscribe again.
  listening_ = false;
}

void FinalStageBehaviour::OnTargetedShoot(BallBehaviour& playerBall) {
  Models::ShooterStageModel* placement = GetPlayerPlacement();
  // Shots with another ball are ignored, and so are shots while this stage has no placement.
  if (placement == nullptr || placement->GetBall() != &playerBall) return;
  Log.Debug(std::string("Switch to ball cam! (inProgress: ") + (inProgress_ ? "True" : "False") + ")");
  inProgress_ = true;
  // A switch-back still pending from an earlier shot would turn the camera off during this one.
  StopSwitchBack();
  // Placed before the camera is enabled below, so the follow starts from the stage camera's view.
  MoveFollowCameraToStageCamera();
  StopCollisionListener();
  // A late report from the previous shot's blend must not release a callback held for this shot.
  CameraBlendHelper::BlendCompleting().Unsubscribe(this, &FinalStageBehaviour::OnCameraBlendCompleting);
  CameraBlendHelper::BlendCompleted().Unsubscribe(this, &FinalStageBehaviour::OnCameraBlendCompleted);
  collisionBall_ = &playerBall;
  playerBall.Collided().Subscribe(this, &FinalStageBehaviour::OnPlayerBallCollision);
  if (engine::VirtualCamera* camera = BallFollowCamera.Get()) camera->SetEnabled(true);
}

void FinalStageBehaviour::OnPlayerBallCollision(BallBehaviour& ball) {
  // Only the first contact counts; later bounces must not restart the half second.
  ball.Collided().Unsubscribe(this, &FinalStageBehaviour::OnPlayerBallCollision);
  if (collisionBall_.Get() == &ball) collisionBall_.Reset();
  if (disableFollowCameraRoutine_ != 0) {
    Log.Debug("Stopped disable follow camera routine to restart!");
    StopSwitchBack();
  }
  Log.Debug("Started disable follow camera routine");
  disableFollowCameraRoutine_ = StartRoutine(DisableFollowCameraRoutine());
}

engine::Routine FinalStageBehaviour::DisableFollowCameraRoutine() {
  co_yield engine::WaitForSeconds(kSwitchBackSeconds);
  const engine::VirtualCamera* camera = BallFollowCamera.Get();
  // Read before DisableFollowCamera, which would make it false in every case.
  const bool wasLive = camera != nullptr && camera->Enabled();
  DisableFollowCamera();
  // Cleared before RunCallback: the callback may end in Dispose, and StopSwitchBack would then
  // stop the routine that is still running it.
  disableFollowCameraRoutine_ = 0;
  if (!wasLive) {
    // A shooter's arrival here switched the ball camera off mid-flight: its blend back has been played already.
    StopDeadline();
    RunCallback();
    co_return;
  }
  // These stay subscribed until a matching report, the deadline, a new shot or StopListening.
  CameraBlendHelper::BlendCompleting().Subscribe(this, &FinalStageBehaviour::OnCameraBlendCompleting);
  CameraBlendHelper::BlendCompleted().Subscribe(this, &FinalStageBehaviour::OnCameraBlendCompleted);
}

void FinalStageBehaviour::DisableFollowCameraOnPlayerFinishedOrRetryingStage(const Models::ShooterStageModel& model,
                                                                             bool) {
  if (&model != GetPlayerPlacement()) return;
  // Leaves a pending switch-back running: it finds the camera off, and then runs any held callback
  // without waiting for a blend.
  DisableFollowCamera();
  StopCollisionListener();
}

void FinalStageBehaviour::OnCameraBlendCompleting(engine::Ref<engine::VirtualCamera>,
                                                  engine::Ref<engine::VirtualCamera> previous) {
  // Only the blend away from the ball camera counts; a blend still under way towards it would end the wait early.
  if (previous.Get() != BallFollowCamera.Get()) return;
  StopDeadline();
  RunCallback();
}

void FinalStageBehaviour::OnCameraBlendCompleted(engine::Ref<engine::VirtualCamera>,
                                                 engine::Ref<engine::VirtualCamera> previous) {
  // A blend with no measurable progress reports only its end; the held step must not wait for ever.
  if (previous.Get() != BallFollowCamera.Get()) return;
  StopDeadline();
  RunCallback();
}

void FinalStageBehaviour::RunCallback() {
  StopListeningToBlends();
  // Emptied before the call, so a second report finds nothing to run and a callback stored
  // meanwhile is kept.
  if (std::function<void()> callback = std::exchange(callback_, nullptr)) callback();
}

void FinalStageBehaviour::StopListeningToBlends() {
  CameraBlendHelper::BlendCompleting().Unsubscribe(this, &FinalStageBehaviour::OnCameraBlendCompleting);
  CameraBlendHelper::BlendCompleted().Unsubscribe(this, &FinalStageBehaviour::OnCameraBlendCompleted);
}

void FinalStageBehaviour::StopDeadline() {
  const std::string key = DeadlineKey();
  if (CoroutineController::Coroutines().contains(key)) CoroutineController::StopCoroutine(key);
}

void FinalStageBehaviour::StopCollisionListener() {
  // The ball may be gone by now; the reference is reset either way.
  if (BallBehaviour* ball = collisionBall_.Get())
    ball->Collided().Unsubscribe(this, &FinalStageBehaviour::OnPlayerBallCollision);
  collisionBall_.Reset();
}

void FinalStageBehaviour::StopSwitchBack() {
  // Zero means no routine is pending.
  if (disableFollowCameraRoutine_ == 0) return;
  StopRoutine(std::exchange(disableFollowCameraRoutine_, 0));
}

std::string FinalStageBehaviour::DeadlineKey() const {
  std::string key = "FinalStageBehaviour.FinishingStepDeadline.";
  // Keeps stages apart: instance 42 gives "FinalStageBehaviour.FinishingStepDeadline.42".
  key += std::to_string(GetInstanceId());
  return key;
}

void FinalStageBehaviour::MoveFollowCameraToStageCamera() {
  engine::VirtualCamera* camera = BallFollowCamera.Get();
  engine::GameObject* stageCamera = StageCamera();
  // Without both cameras the pose is left alone.
  if (camera == nullptr || stageCamera == nullptr) return;
  const engine::Transform& view = stageCamera->GetTransform();
  camera->GetTransform().SetPositionAndRotation(view.Position(), view.Rotation());
}

}  // namespace Game::Zintar::Scripts::Behaviours
