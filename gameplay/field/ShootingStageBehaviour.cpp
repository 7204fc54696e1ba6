/*
 * Turns goals and misses of single balls into events that name the shooter. While enabled, a stage
 * listens to the goal and miss events of balls, looks for the ball among its placements and raises
 * Scored or Missed with the index, the placement and itself. InitializeStage must run before
 * InitializeShooter, since it spawns the ball that the latter hands to the shooter. Both events
 * are shared by all stages, so listeners tell stages apart by the last argument.
 */
#include "gameplay/field/ShootingStageBehaviour.h"

#include "engine/physics/Rigidbody.h"
#include "gameplay/ball/BallBehaviour.h"
#include "gameplay/ball/GoalTrigger.h"
#include "gameplay/players/PlayerBehaviour.h"

namespace Game::Zintar::Scripts::Behaviours {
namespace {

struct Events {
  ShootingStageBehaviour::ShooterDelegate scored;
  ShootingStageBehaviour::ShooterDelegate missed;
};

// The pair is built on the first call, so a subscriber that runs during static initialisation
// still finds it ready.
Events& StaticEvents() {
  static Events events;
  return events;
}

}  // namespace

engine::EventView<int, Models::ShooterStageModel&, ShootingStageBehaviour&> ShootingStageBehaviour::Scored() {
  return StaticEvents().scored.View();
}

engine::EventView<int, Models::ShooterStageModel&, ShootingStageBehaviour&> ShootingStageBehaviour::Missed() {
  return StaticEvents().missed.View();
}

void ShootingStageBehaviour::InitializeStage() {
  for (Models::ShooterStageModel& placement : ShooterPlacements) placement.Initialize(nullptr);
}

void ShootingStageBehaviour::InitializeShooter(int index) {
  Models::ShooterStageModel* placement = GetShooterPlacement(index);
  if (placement == nullptr) return;
  PlayerBehaviour* player = placement->GetPlayer();
  BallBehaviour* ball = placement->GetBall();
  if (player != nullptr) {
    player->Initialize(placement->GetPlayerPosition());
    player->SetStage(*this);
    player->SetBall(ball);
  }
  if (ball == nullptr) return;
  // The ball may still carry speed or spin from earlier use; both are cleared so that it does not
  // roll off the spot it is put on.
  if (engine::Rigidbody* body = ball->GetBody()) {
    body->SetVelocity(engine::Vector3(0.0f));
    body->SetAngularVelocity(engine::Vector3(0.0f));
  }
  if (engine::Transform* spot = placement->GetBallPosition()) ball->GetTransform().SetPosition(spot->Position());
}

void ShootingStageBehaviour::AllowCurve(bool curve, bool elevation) {
  allowCurve_ = curve;
  allowElevationCurve_ = elevation;
}

void ShootingStageBehaviour::CameraEnabled(bool state) {
  if (engine::GameObject* camera = StageCamera()) camera->SetActive(state);
}

Models::ShooterStageModel* ShootingStageBehaviour::GetShooterPlacement(int index) {
  if (index < 0 || index >= GetShooterCount()) return nullptr;
  return &ShooterPlacements[static_cast<size_t>(index)];
}

Models::ShooterStageModel* ShootingStageBehaviour::GetBotPlacement(int index) {
  // The list is built once, on the first call, so later changes to the placements or to
  // PlayerPlacementIndex do not reach it. With three placements and the human at 1 it holds 0 and
  // 2: bot index 1 gives placement 2, and bot index 2 gives null.
  if (!botPlacementsBuilt_) {
    for (int i = 0; i < GetShooterCount(); ++i)
      if (i != PlayerPlacementIndex) botPlacements_.push_back(i);
    botPlacementsBuilt_ = true;
  }
  if (index < 0 || index >= static_cast<int>(botPlacements_.size())) return nullptr;
  return GetShooterPlacement(botPlacements_[static_cast<size_t>(index)]);
}

void ShootingStageBehaviour::OnEnable() {
  BallBehaviour::Missed().Subscribe(this, &ShootingStageBehaviour::OnOut);
  GoalTrigger::Goal().Subscribe(this, &ShootingStageBehaviour::OnGoal);
}

void ShootingStageBehaviour::OnDisable() {
  BallBehaviour::Missed().Unsubscribe(this, &ShootingStageBehaviour::OnOut);
  GoalTrigger::Goal().Unsubscribe(this, &ShootingStageBehaviour::OnGoal);
}

void ShootingStageBehaviour::OnGoal(BallBehaviour& ball) { Report(StaticEvents().scored, ball); }

void ShootingStageBehaviour::OnOut(BallBehaviour& ball) { Report(StaticEvents().missed, ball); }

void ShootingStageBehaviour::Report(const ShooterDelegate& event, const BallBehaviour& ball) {
  for (int i = 0; i < GetShooterCount(); ++i) {
    Models::ShooterStageModel& placement = ShooterPlacements[static_cast<size_t>(i)];
    // Balls are matched by address. A ball from another stage matches no placement here, so this
    // stage stays silent about it.
    if (placement.GetBall() == &ball) event.Raise(i, placement, *this);
  }
}

}  // namespace Game::Zintar::Scripts::Behaviours
