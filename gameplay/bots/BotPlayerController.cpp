/*
 * Runs a bot's shooting as a chain of events. Ready-to-play leads to a subscription to the human's
 * kick, the first kick starts a timed wait and the end-of-turn subscription, and each turn's end
 * schedules the next shot. When a wait runs out, a dice walk picks the kind of shot, with an
 * in-goal target as the fallback. botShotCoroutine_ holds the id of the pending wait, and scored_
 * carries a goal over to the end of the turn.
 */
#include "gameplay/bots/BotPlayerController.h"

#include <string>

#include "core/config/GameConfig.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/routine/Routine.h"
#include "flow/SceneController.h"
#include "framework/coroutine/CoroutineController.h"
#include "gameplay/ball/BallBehaviour.h"
#include "gameplay/ball/GoalTrigger.h"
#include "gameplay/field/ShooterStageModel.h"
#include "gameplay/obstacles/ObstacleContainer.h"
#include "gameplay/players/PlayerBehaviour.h"
#include "gameplay/race/GameplayStagesController.h"
#include "gameplay/race/TurnController.h"
#include "gameplay/shot/ShootingAreaBehaviour.h"

namespace Game::Zintar::Scripts::Controllers {
namespace {

using ::Game::Scripts::Models::GameConfig;
using Qelvane::Plugins::QelCoroutine::CoroutineController;

// pending refers to the controller's botShotCoroutine_. It is cleared before the shot, so code
// that runs during the shot can already start a new wait.
engine::Routine WaitThenShoot(BotPlayerController& controller, float seconds, engine::RoutineId& pending) {
  co_yield engine::WaitForSeconds(seconds);
  pending = 0;
  controller.ShootAtRandomTarget();
}

}  // namespace

void BotPlayerController::OnEnable() {
  goalSubscription_ =
      Behaviours::GoalTrigger::Goal().Subscribe([this](Behaviours::BallBehaviour& ball) { OnGoal(ball); });
  stageFinishedSubscription_ = GameplayStagesController::ShooterStageFinished().Subscribe(
      [this](const Models::ShooterStageModel& model, bool last) { OnStageFinished(model, last); });
  readyToPlaySubscription_ = GameplayStagesController::ReadyToPlay().Subscribe([this] { OnReadyToPlay(); });
}

void BotPlayerController::OnDisable() {
  // A disabled bot takes no waiting shot, and a later enable may start a new wait.
  if (botShotCoroutine_ != 0) StopRoutine(botShotCoroutine_);
  botShotCoroutine_ = 0;
  endOfTurnSubscription_ = {};
  readyToPlaySubscription_ = {};
  stageFinishedSubscription_ = {};
  goalSubscription_ = {};
  firstShotSubscription_ = {};
}

void BotPlayerController::OnStart() {
  shootingArea_ = engine::Ref<Behaviours::ShootingAreaBehaviour>(
      engine::Engine::Current().GetScene().FindFirstActive<Behaviours::ShootingAreaBehaviour>());
  const GameConfig& config = GameConfig::Instance();
  // The sort below is stable, so entries whose rounded chances are equal keep this order: out,
  // post, obstacle. The obstacle entry exists only when the scene has an obstacle object.
  probabilityActions_.push_back({config.OutChance, [this] { return ShootOut(); }});
  probabilityActions_.push_back({config.PostChance, [this] { return ShootPost(); }});
  auto* scene = ::Game::Scripts::Controllers::SceneController::Instance();
  if (engine::GameObject* obstacle = scene != nullptr ? scene->Obstacle() : nullptr) {
    obstacleContainer_ =
        engine::Ref<Behaviours::ObstacleContainer>(obstacle->GetComponent<Behaviours::ObstacleContainer>());
    probabilityActions_.push_back({config.ObstacleChance, [this] { return ShootObstacle(); }});
  }
  SortByPriority(probabilityActions_);
}

void BotPlayerController::StartShootingRoutine() {
  // One wait at a time: a second request while one is pending is dropped and does not restart the
  // clock.
  if (botShotCoroutine_ != 0) return;
  const GameConfig& config = GameConfig::Instance();
  const float wait = engine::Random::Global().Range(config.MinBotWaitTime, config.MaxBotWaitTime);
  // The field goes in by reference so that the routine itself can clear it once the wait is over.
  botShotCoroutine_ = StartRoutine(WaitThenShoot(*this, wait, botShotCoroutine_));
}

void BotPlayerController::ShootAtRandomTarget() {
  const GameConfig& config = GameConfig::Instance();
  // The range of the roll decides how often the bot aims into the goal. With just out 10 and post
  // 20, a roll of 50 falls to 40 and then 20, no entry takes it, and the in-goal fallback shoots;
  // a roll below 30 goes wide or to a post.
  const float r = engine::Random::Global().Range(static_cast<float>(config.MinBotOutChance),
                                                 static_cast<float>(config.MaxBotOutChance));
  if (WalkDice(probabilityActions_, r)) return;
  ShootAtRandomOf(InGoalTargets, "in-goal");
}

void BotPlayerController::OnReadyToPlay() {
  // Only the first ready signal after enabling counts; without this a repeated one would set up
  // the kick subscription again.
  readyToPlaySubscription_ = {};
  auto* scene = ::Game::Scripts::Controllers::SceneController::Instance();
  Behaviours::PlayerBehaviour* human = scene != nullptr ? scene->Player() : nullptr;
  if (human == nullptr) return;
  firstShotSubscription_ = human->Kicked().Subscribe(
      [this](Behaviours::PlayerBehaviour& shooter, Behaviours::BallBehaviour& ball, const engine::Vector3& target,
             float travel) { OnPlayerFirstShot(shooter, ball, target, travel); });
}

void BotPlayerController::OnPlayerFirstShot(Behaviours::PlayerBehaviour&, Behaviours::BallBehaviour&,
                                            const engine::Vector3&, float) {
  // Later kicks by the human must not start waits of their own; from here on the end of a turn
  // sets the pace.
  firstShotSubscription_ = {};
  StartShootingRoutine();
  endOfTurnSubscription_ = TurnController::EndOfTurn().Subscribe([this] { OnEndOfTurn(); });
}

void BotPlayerController::OnEndOfTurn() {
  // The flag is used up below, so one goal buys one quick follow-up and the next turn without a
  // goal goes back to the random wait.
  if (!scored_) {
    StartShootingRoutine();
    return;
  }
  CoroutineController::DoAfterGivenTime(
      GetHandle(), GameConfig::Instance().FollowUpShootDelay, [this] { ShootAtRandomTarget(); }, std::nullopt, false,
      true);
  scored_ = false;
}

void BotPlayerController::OnGoal(Behaviours::BallBehaviour& ballBehaviour) {
  Behaviours::PlayerBehaviour* bot = BotPlayer.Get();
  // Balls are compared by address, so a goal by another shooter leaves the flag alone.
  if (bot != nullptr && bot->Ball() == &ballBehaviour) scored_ = true;
}

void BotPlayerController::OnStageFinished(const Models::ShooterStageModel& model, bool) {
  // The null test comes first because a model without a player would otherwise equal a bot
  // reference that is empty.
  if (model.GetPlayer() == nullptr || model.GetPlayer() != BotPlayer.Get()) return;
  if (botShotCoroutine_ != 0) StopRoutine(botShotCoroutine_);
  botShotCoroutine_ = 0;
}

bool BotPlayerController::ShootOut() {
  ShootAtRandomOf(OutTargets, "out");
  return true;
}

bool BotPlayerController::ShootPost() {
  ShootAtRandomOf(PostTargets, "post");
  return true;
}

bool BotPlayerController::ShootObstacle() {
  Behaviours::ObstacleContainer* container = obstacleContainer_.Get();
  Behaviours::PlayerBehaviour* bot = BotPlayer.Get();
  Behaviours::ShootingAreaBehaviour* area = shootingArea_.Get();
  // Each pointer is tested before it is used further along the condition. Returning false makes
  // the dice walk go on to its remaining entries, and then to the in-goal shot.
  if (container == nullptr || container->ObstacleCount() == 0 || bot == nullptr || bot->Ball() == nullptr ||
      area == nullptr || InGoalTargets.empty() || InGoalTargets.front().Get() == nullptr) {
    return false;
  }
  const Behaviours::Obstacle piece = container->Get(engine::Random::Global().Range(0, container->ObstacleCount()));
  engine::Transform* pieceTransform = piece.Transform.Get();
  if (pieceTransform == nullptr) return false;
  // Adding the velocity once moves the piece by one second: at x 1 with a speed of 2 it is
  // expected at x 3.
  const engine::Vector3 predicted = pieceTransform->Position() + piece.Velocity;
  const auto [goalMin, goalMax] = area->GetGoalMinMax();
  const std::optional<engine::Vector3> aim =
      AimThroughObstacle(bot->Ball()->GetTransform().Position(), predicted, InGoalTargets.front()->Position().z,
                         container->Type() == Behaviours::ObstacleType::RotateAroundGoal, goalMin, goalMax);
  if (!aim) return false;
  Shoot(*aim);
  return true;
}

void BotPlayerController::ShootAtRandomOf(const std::vector<engine::Ref<engine::Transform>>& targets,
                                          const char* listName) {
  const int count = static_cast<int>(targets.size());
  // The count is tested before the draw because an empty list has no valid index. An empty list
  // and an entry whose transform is gone both end as null and share the fallback.
  engine::Transform* target =
      count > 0 ? targets[static_cast<size_t>(engine::Random::Global().Range(0, count))].Get() : nullptr;
  if (target == nullptr) {
    std::string message = "BotPlayerController: no ";
    message += listName;
    message += " target; shooting at the goal's centre";
    engine::Log::Error(message);
    Shoot(GoalCentre());
    return;
  }
  Shoot(target->Position());
}

engine::Vector3 BotPlayerController::GoalCentre() const {
  if (Behaviours::ShootingAreaBehaviour* area = shootingArea_.Get()) {
    const auto [goalMin, goalMax] = area->GetGoalMinMax();
    // The midpoint is the same whichever corner comes first: (-3, 0, 10) and (3, 2, 10) give (0,
    // 1, 10).
    return (goalMin + goalMax) * 0.5f;
  }
  return engine::Vector3(0.0f);
}

void BotPlayerController::Shoot(const engine::Vector3& point) {
  // Without a live bot the shot is dropped silently, yet the callers above still count it as
  // taken.
  if (Behaviours::PlayerBehaviour* bot = BotPlayer.Get()) bot->Shoot(point);
}

}  // namespace Game::Zintar::Scripts::Controllers
