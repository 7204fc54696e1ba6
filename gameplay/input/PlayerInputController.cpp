/*
 * Turns a swipe on the screen into a shot by the human player. Pointer down stores the start
 * point, dragging moves the end point, and either the release or a timer started with the drag
 * calls Shoot. Shoot scales the swipe by the player's distance to the goal, adds it to the ball's
 * screen position and projects the result into the shooting area. Stage events switch isActive_,
 * which gates the pointer handlers.
 */
#include "gameplay/input/PlayerInputController.h"

#include <cmath>
#include <string>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "core/config/GameConfig.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/routine/Routine.h"
#include "engine/ui/PointerEventData.h"
#include "flow/SceneController.h"
#include "gameplay/ball/BallBehaviour.h"
#include "gameplay/field/GameFieldBehaviour.h"
#include "gameplay/field/ShooterStageModel.h"
#include "gameplay/field/ShootingStageBehaviour.h"
#include "gameplay/players/PlayerBehaviour.h"
#include "gameplay/race/GameplayStagesController.h"
#include "gameplay/shot/ShootingAreaBehaviour.h"
#include "gameplay/shot/TargetBehaviour.h"
#include "gameplay/shot/TargettingUtility.h"
#include "gameplay/shot/ViewportUtility.h"

namespace Game::Zintar::Scripts::Controllers {
namespace {

using ::Game::Scripts::Models::GameConfig;

// Stage spans shorter than this (metres) cannot tell the first stage from the last.
constexpr float kMinimumStageSpan = 1e-4f;

engine::Vector3 ScreenPoint(const engine::ui::PointerEventData& eventData) {
  return engine::Vector3(eventData.position.x, eventData.position.y, 0.0f);
}

// Holds references to the controller and two of its fields, so it must not outlive the controller.
// Clearing the flag first freezes the end point for the rest of the drag, and clearing the id
// first keeps StopDragRoutine from stopping a routine that has already run its course.
engine::Routine ShootAfter(float seconds, bool& dragging, engine::RoutineId& stored,
                           PlayerInputController& controller) {
  co_yield engine::WaitForSeconds(seconds);
  dragging = false;
  stored = 0;
  controller.Shoot();
}

}  // namespace

void PlayerInputController::OnEnable() {
  Component::OnEnable();
  // Input stays off after enabling until ReadyToPlay or the player's own stage entry turns it on.
  isActive_ = false;
  GameplayStagesController::ReadyToPlay().Subscribe(this, &PlayerInputController::OnReadyToPlay);
  GameplayStagesController::ShooterEnteredStage().Subscribe(this, &PlayerInputController::OnShooterEnteredStage);
  GameplayStagesController::ShooterStageFinished().Subscribe(this, &PlayerInputController::OnStageFinished);
}

void PlayerInputController::OnDisable() {
  Component::OnDisable();
  GameplayStagesController::ReadyToPlay().Unsubscribe(this, &PlayerInputController::OnReadyToPlay);
  GameplayStagesController::ShooterEnteredStage().Unsubscribe(this, &PlayerInputController::OnShooterEnteredStage);
  GameplayStagesController::ShooterStageFinished().Unsubscribe(this, &PlayerInputController::OnStageFinished);
  // A disabled input must not shoot later from a drag it heard before.
  StopDragRoutine();
  dragBegin_ = false;
  dragging_ = false;
}

void PlayerInputController::OnPointerDown(const engine::ui::PointerEventData& eventData) {
  if (!isActive_) return;
  startPoint_ = ScreenPoint(eventData);
}

void PlayerInputController::OnBeginDrag(const engine::ui::PointerEventData&) {
  // dragBegin_ stays set after the auto-shot until release, so the OnDrag calls that keep arriving
  // here cannot start a second timer within one drag.
  if (dragBegin_ || !isActive_) return;
  dragBegin_ = true;
  StopDragRoutine();
  dragging_ = true;
  dragCoroutine_ = StartRoutine(ShootAfter(kAutoShotSeconds, dragging_, dragCoroutine_, *this));
}

void PlayerInputController::OnDrag(const engine::ui::PointerEventData& eventData) {
  // A drag that began while inactive starts here once input is active.
  OnBeginDrag(eventData);
  // Once the auto-shot fired, the rest of the drag no longer changes the swipe.
  if (isActive_ && !dragging_) return;
  endPoint_ = ScreenPoint(eventData);
}

void PlayerInputController::OnPointerUp(const engine::ui::PointerEventData& eventData) {
  if (!isActive_) return;
  // Stopping the timer before shooting keeps the auto-shot from firing a second time for the same
  // swipe.
  StopDragRoutine();
  dragBegin_ = false;
  endPoint_ = ScreenPoint(eventData);
  Shoot();
}

void PlayerInputController::StopDragRoutine() {
  if (dragCoroutine_ == 0) return;
  StopRoutine(dragCoroutine_);
  dragCoroutine_ = 0;
}

// Shared by release and auto-shot. It does nothing unless player, area and camera exist and the
// player is ready, so a release that follows an auto-shot is also subject to the readiness check.
void PlayerInputController::Shoot() {
  Behaviours::PlayerBehaviour* player = Player();
  Behaviours::ShootingAreaBehaviour* area = ShootingArea();
  engine::Camera* camera = Camera();
  if (player == nullptr || area == nullptr || camera == nullptr || !player->IsReadyToShoot()) return;

  const auto [goalMin, goalMax] = area->GetGoalMinMax();
  const engine::Vector3 goalMid = (goalMin + goalMax) * 0.5f;
  const float depth = std::fabs(player->GetTransform().Position().z - goalMid.z);
  const engine::Vector3 swipe = endPoint_ - startPoint_;
  const glm::vec2 scale = GetInputScale(goalMid, depth);
  const engine::Vector3 scaled(swipe.x * scale.x, swipe.y * scale.y, 0.0f);
  // The threshold is on the finger's own movement, before the distance scale.
  if (glm::length(swipe) < GameConfig::Instance().InputBlockThreshold) return;
  // A downward swipe makes the player dance instead of shooting; it returns before swiped_ is
  // raised.
  if (scaled.y < 0.0f) {
    player->MacarenaDance();
    return;
  }

  Behaviours::BallBehaviour* ball = player->Ball();
  if (ball == nullptr) {
    engine::Log::Error("PlayerInputController: the human shooter '" + player->GetGameObject().Name() +
                       "' is ready to shoot but has no ball; the swipe is ignored.");
    return;
  }
  const engine::Vector3 ballScreen = camera->WorldToScreenPoint(ball->GetTransform().Position());
  // The swipe is an offset from the ball, wherever the finger started. A ball at (540, 300) and a
  // swipe of (100, 400) at scale 1.5 on both axes aim at (690, 900).
  const engine::Vector3 aimScreen = ballScreen + scaled;
  const engine::Vector3 aimViewport = camera->ScreenToViewportPoint(aimScreen);
  const float goalDistance = glm::distance(camera->GetTransform().Position(), goalMid);
  // The z given to the camera is the depth to unproject at, here the camera's distance to the
  // goal's middle, so the point lands near the goal before it is projected into the area.
  const engine::Vector3 world = camera->ScreenToWorldPoint(engine::Vector3(aimScreen.x, aimScreen.y, goalDistance));
  engine::Vector3 target = area->GetProjection(world);
  const Utility::Bounds box = Utility::ViewportUtility::GetViewportBoundsFromWorld(*camera, goalMin, goalMax);

  // Raised only for swipes that lead to a shot; short, downward and ball-less ones have returned
  // by now.
  swiped_.Raise();
  // An aim that lands inside the goal on screen is pulled onto the most attractive goal target; without any, it
  // keeps the projected point.
  if (box.Contains(aimViewport)) {
    if (Behaviours::TargetBehaviour* best = Utility::TargettingUtility::GetBestTarget(target, area->GetGoalTargets()))
      target = best->GetTransform().Position();
  }
  player->Shoot(target);
}

// Places the distance between the first stage, t = 0 with the closest scale, and the last, t = 1
// with the furthest. With stages 5 and 25 metres from the goal, a distance of 10 gives t = 5 / 20
// = 0.25. The clamp holds distances outside the stages at the nearer end's scale, and the flag
// limits the fallback errors to one log entry per controller.
glm::vec2 PlayerInputController::GetInputScale(const engine::Vector3& goalMidPoint, float distanceToGoal) {
  const GameConfig& config = GameConfig::Instance();
  auto* scene = ::Game::Scripts::Controllers::SceneController::Instance();
  ::Game::Scripts::Behaviours::Field::GameFieldBehaviour* field = scene != nullptr ? scene->GameField() : nullptr;
  const std::vector<Behaviours::ShootingStageBehaviour*> stages =
      field != nullptr ? field->Stages() : std::vector<Behaviours::ShootingStageBehaviour*>{};
  float t = 0.0f;
  if (stages.empty()) {
    if (!scaleFallbackLogged_) engine::Log::Error("PlayerInputController: no field stages; swipes use the closest scale.");
    scaleFallbackLogged_ = true;
  } else {
    const float dLast = glm::distance(goalMidPoint, stages.back()->GetTransform().Position());
    const float dFirst = glm::distance(goalMidPoint, stages.front()->GetTransform().Position());
    const float span = dLast - dFirst;
    // One stage, or stages at one distance, leave nothing to interpolate over.
    if (std::fabs(span) < kMinimumStageSpan) {
      if (!scaleFallbackLogged_)
        engine::Log::Error(
            "PlayerInputController: the first and last stages stand at the same distance from the goal; swipes use "
            "the closest scale.");
      scaleFallbackLogged_ = true;
    } else {
      t = (distanceToGoal - dFirst) / span;
    }
  }
  return glm::mix(config.ClosestScale, config.FurthestScale, glm::clamp(t, 0.0f, 1.0f));
}

void PlayerInputController::OnReadyToPlay() { isActive_ = true; }

void PlayerInputController::OnShooterEnteredStage(const Models::ShooterStageModel& model, bool) {
  Behaviours::PlayerBehaviour* player = Player();
  // Other shooters' stages raise this event too, so only the human player's entry opens the input.
  if (player != nullptr && model.GetPlayer() == player) isActive_ = true;
}

void PlayerInputController::OnStageFinished(const Models::ShooterStageModel& model, bool last) {
  Behaviours::PlayerBehaviour* player = Player();
  // The last stage closes the input whoever was shooting; earlier ones only when they were the
  // player's.
  if (last || (player != nullptr && model.GetPlayer() == player)) isActive_ = false;
}

Behaviours::PlayerBehaviour* PlayerInputController::Player() const { return GameplayStagesController::GetPlayer(); }

Behaviours::ShootingAreaBehaviour* PlayerInputController::ShootingArea() {
  // Searched for again whenever the cached reference is empty, which covers the first use and an
  // area that has since been destroyed.
  if (!shootingArea_)
    shootingArea_ = engine::Engine::Current().GetScene().FindFirstActive<Behaviours::ShootingAreaBehaviour>();
  return shootingArea_.Get();
}

engine::Camera* PlayerInputController::Camera() {
  if (!camera_) camera_ = engine::Camera::Main();
  return camera_.Get();
}

}  // namespace Game::Zintar::Scripts::Controllers
