/*
 * Runs a race of shooters through a row of shooting stages, with static state that holds one race
 * at a time. Initialize must come first, then StartMatch, whose walk-in ends in OnPrepared and
 * puts the shooters into the first stage. From then on goals and misses arrive as stage events: a
 * goal sends the shooter to the same index in the next stage, a miss sends it back to its spot,
 * and the arrival callback readies it and tells the listeners. A goal in the last stage ends the
 * race through FinishFinalStage; Dispose tears it down.
 */
#include "gameplay/race/GameplayStagesController.h"

#include <string>

#include "core/config/GameConfig.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "framework/coroutine/CoroutineController.h"
#include "framework/log/QelLog.h"
#include "gameplay/ball/BallBehaviour.h"
#include "gameplay/field/CelebrationStageBehaviour.h"
#include "gameplay/field/FinalStageBehaviour.h"
#include "gameplay/field/GameFieldBehaviour.h"
#include "gameplay/field/PreparationStageBehaviour.h"
#include "gameplay/field/ShootingStageBehaviour.h"
#include "gameplay/players/PlayerBehaviour.h"
#include "gameplay/race/TurnController.h"

namespace Game::Zintar::Scripts::Controllers {
namespace {

using Qelvane::Plugins::QelCoroutine::CoroutineController;
using Qelvane::Plugins::QelLog::DebugLevels;

struct Events {
  engine::Event<> readyToPlay;
  GameplayStagesController::ShooterStateDelegate shooterEnteredStage;
  GameplayStagesController::ShooterStateDelegate shooterRetryingStage;
  GameplayStagesController::ShooterStateDelegate shooterStageFinished;
};

Events& StaticEvents() {
  static Events events;
  return events;
}

const Qelvane::Plugins::QelLog::QelLog& Log() {
  static const Qelvane::Plugins::QelLog::QelLog log{"GameplayStagesController", DebugLevels::Debug};
  return log;
}

std::string NameOf(const Behaviours::PlayerBehaviour* shooter) {
  return shooter != nullptr ? shooter->GetGameObject().Name() : std::string("?");
}

}  // namespace

engine::EventView<> GameplayStagesController::ReadyToPlay() { return StaticEvents().readyToPlay.View(); }

GameplayStagesController::ShooterStateView GameplayStagesController::ShooterEnteredStage() {
  return StaticEvents().shooterEnteredStage.View();
}

GameplayStagesController::ShooterStateView GameplayStagesController::ShooterRetryingStage() {
  return StaticEvents().shooterRetryingStage.View();
}

GameplayStagesController::ShooterStateView GameplayStagesController::ShooterStageFinished() {
  return StaticEvents().shooterStageFinished.View();
}

// Every pointer in stages must be non-null, as each is called at once; preparationStage and
// gameField may be null.
void GameplayStagesController::Initialize(Behaviours::PreparationStageBehaviour* preparationStage,
                                          const std::vector<Behaviours::ShootingStageBehaviour*>& stages,
                                          ::Game::Scripts::Behaviours::Field::GameFieldBehaviour* gameField) {
  preparationStage_ = preparationStage;
  stages_.assign(stages.begin(), stages.end());
  gameField_ = gameField;
  gameOver_ = false;
  // An engaged map, even an empty one, marks a race as running; Dispose and the winning goal
  // disengage it, and OnPrepared and OnArrivedAfterGoal test for that.
  playerCurrentStages_.emplace();
  for (Behaviours::ShootingStageBehaviour* stage : stages) stage->InitializeStage();
  if (preparationStage != nullptr) preparationStage->InitializeStage();
  // A race built again without its Dispose keeps one subscription each.
  StopListening();
  Behaviours::ShootingStageBehaviour::Scored().Subscribe(&GameplayStagesController::OnScored);
  Behaviours::ShootingStageBehaviour::Missed().Subscribe(&GameplayStagesController::OnMissed);
}

void GameplayStagesController::StartMatch() {
  if (stages_.empty() || stages_.front().Get() == nullptr) {
    engine::Log::Error("GameplayStagesController: the match was started without shooting stages; nothing to play.");
    return;
  }
  stages_.front()->CameraEnabled(true);
  Behaviours::PreparationStageBehaviour* preparation = preparationStage_.Get();
  if (preparation == nullptr) {
    engine::Log::Error("GameplayStagesController: the match has no kick-off stage; the shooters start in place.");
    OnPrepared();
    return;
  }
  preparation->Prepare(&GameplayStagesController::OnPrepared);
}

void GameplayStagesController::OnPrepared() {
  // A walk-in that ends after the race was disposed has no race to start.
  if (!playerCurrentStages_ || stages_.empty()) return;
  Behaviours::ShootingStageBehaviour* first = stages_.front().Get();
  if (first == nullptr) return;
  TurnController::Initialize();
  first->CameraEnabled(true);
  // With three shooters the map gets indices 0, 1 and 2 of the first stage and three entry events
  // go out, then one ReadyToPlay. Each shooter is initialised and recorded before its event, so a
  // listener can already look up its placement.
  for (int i = 0; i < first->GetShooterCount(); ++i) {
    first->InitializeShooter(i);
    Models::ShooterStageModel* placement = first->GetShooterPlacement(i);
    // The map is tested again in each round because a listener of the previous round's event may
    // have called Dispose, which disengages it.
    if (Behaviours::PlayerBehaviour* shooter = placement->GetPlayer(); shooter != nullptr && playerCurrentStages_)
      (*playerCurrentStages_)[shooter->GetInstanceId()] = Placement{first, i};
    StaticEvents().shooterEnteredStage.Raise(*placement, false);
  }
  Log().Debug("Match Started!");
  StaticEvents().readyToPlay.Raise();
}

// Leaves stages_ filled, since FinalStage and the loop below still read it; a walk-in that ends
// later is stopped by the disengaged map instead.
void GameplayStagesController::Dispose() {
  TurnController::Dispose();
  playerCurrentStages_.reset();
  StopListening();
  if (Behaviours::FinalStageBehaviour* finalStage = FinalStage()) finalStage->Dispose();
  for (const engine::Ref<Behaviours::ShootingStageBehaviour>& ref : stages_) {
    Behaviours::ShootingStageBehaviour* stage = ref.Get();
    if (stage == nullptr) continue;
    for (Models::ShooterStageModel& placement : stage->ShooterPlacements) placement.Dispose();
  }
  Log().Debug("Disposed");
}

// Looks at the last stage alone; the cast gives null when that stage is of another type or already
// gone.
Behaviours::FinalStageBehaviour* GameplayStagesController::FinalStage() {
  if (stages_.empty()) return nullptr;
  return dynamic_cast<Behaviours::FinalStageBehaviour*>(stages_.back().Get());
}

Behaviours::PlayerBehaviour* GameplayStagesController::GetPlayer() {
  Behaviours::ShootingStageBehaviour* first = stages_.empty() ? nullptr : stages_.front().Get();
  Models::ShooterStageModel* placement = first != nullptr ? first->GetPlayerPlacement() : nullptr;
  return placement != nullptr ? placement->GetPlayer() : nullptr;
}

// During a run to the next stage this still gives the stage left behind, as OnArrivedAfterGoal
// changes the entry only on arrival. After the winning goal or Dispose there is no map, so the
// answer is null.
Models::ShooterStageModel* GameplayStagesController::GetShooterCurrentPlacement(
    const Behaviours::PlayerBehaviour& player) {
  if (!playerCurrentStages_) return nullptr;
  auto found = playerCurrentStages_->find(player.GetInstanceId());
  if (found == playerCurrentStages_->end()) return nullptr;
  Behaviours::ShootingStageBehaviour* stage = found->second.stage.Get();
  return stage != nullptr ? stage->GetShooterPlacement(found->second.index) : nullptr;
}

// A goal in the last stage closes the race, and one elsewhere starts the run to the next stage.
// With three stages, a goal at index 1 gives next 2 and a run; a goal at index 2 gives next 3,
// equal to the stage count, and ends the race.
void GameplayStagesController::OnScored(int shooterIndex, Models::ShooterStageModel& model,
                                        Behaviours::ShootingStageBehaviour& stage) {
  // The subscriptions last until FinishFinalStage, which may wait for a camera blend, so a goal
  // scored meanwhile must not end the race again.
  if (gameOver_) return;
  const int index = IndexOf(stage);
  if (index < 0) {
    engine::Log::Error("GameplayStagesController: a goal in a stage that is not in the race was ignored.");
    return;
  }
  Behaviours::PlayerBehaviour* shooter = model.GetPlayer();
  Log().Debug("Scored " + NameOf(shooter));
  const Placement left{&stage, shooterIndex};
  // Stage id and index together name one ball, and the dot keeps them apart: stage 4 with shooter
  // 21 and stage 42 with shooter 1 would otherwise both end in 421.
  std::string hideKey = "GameplayStagesController.HideBall.";
  hideKey += std::to_string(stage.GetInstanceId());
  hideKey += '.';
  hideKey += std::to_string(shooterIndex);
  // The callback holds a Placement, not a ball pointer, so HideBall looks up the stage, the model
  // and the ball again after the delay and does nothing if one is missing.
  CoroutineController::DoAfterGivenTime(
      stage.GetHandle(), ::Game::Scripts::Models::GameConfig::Instance().GoalBallHideDelay, [left] { HideBall(left); },
      hideKey, false, true);

  const int next = index + 1;
  if (next == static_cast<int>(stages_.size())) {
    stage.CameraEnabled(false);
    gameOver_ = true;
    playerCurrentStages_.reset();
    ::Game::Scripts::Behaviours::Field::GameFieldBehaviour* field = gameField_.Get();
    Behaviours::CelebrationStageBehaviour* celebration = field != nullptr ? field->CelebrationStage() : nullptr;
    if (celebration != nullptr) celebration->Celebrate();
    Behaviours::FinalStageBehaviour* finalStage = FinalStage();
    // Only a win by the player waits for the follow camera to blend back; another shooter's win,
    // or a last stage that is no FinalStageBehaviour, finishes at once.
    if (!stage.IsPlayer(shooterIndex) || finalStage == nullptr) {
      FinishFinalStage(left);
    } else {
      finalStage->OnFollowCameraBlendedToNormal([left] { FinishFinalStage(left); });
    }
    return;
  }
  Behaviours::ShootingStageBehaviour* nextStage = stages_[static_cast<size_t>(next)].Get();
  Models::ShooterStageModel* target = nextStage != nullptr ? nextStage->GetShooterPlacement(shooterIndex) : nullptr;
  engine::Transform* spot = target != nullptr ? target->GetPlayerPosition() : nullptr;
  // Checked before any camera changes, so the view does not move on without a scorer that has to
  // stay.
  if (shooter == nullptr || spot == nullptr) {
    engine::Log::Error("GameplayStagesController: the next stage has no spot for " + NameOf(shooter) +
                       "; the scorer stays where it is.");
    return;
  }
  if (stage.IsPlayer(shooterIndex)) {
    stage.CameraEnabled(false);
    nextStage->CameraEnabled(true);
  }
  const float duration = Behaviours::PlayerBehaviour::RunDuration(shooter->GetTransform().Position(), spot->Position());
  const Placement entered{nextStage, shooterIndex};
  shooter->MovePlayerFacingForward(*spot, duration, [left, entered] { OnArrivedAfterGoal(left, entered); });
  if (::Game::Scripts::Behaviours::Field::GameFieldBehaviour* field = gameField_.Get()) field->SetBlendTime(duration);
  StaticEvents().shooterStageFinished.Raise(model, false);
}

// When shooter 1 scores in the first stage, left is index 1 there and entered is index 1 in the
// second stage. The old placement is disposed first, then the new one is initialised and the map
// entry moved on; the event comes last, so its listeners see the finished change.
void GameplayStagesController::OnArrivedAfterGoal(const Placement& left, const Placement& entered) {
  if (Behaviours::ShootingStageBehaviour* leftStage = left.stage.Get())
    if (Models::ShooterStageModel* placement = leftStage->GetShooterPlacement(left.index)) placement->Dispose();
  Behaviours::ShootingStageBehaviour* stage = entered.stage.Get();
  if (stage == nullptr) return;
  stage->InitializeShooter(entered.index);
  if (!stages_.empty() && stages_.back().Get() == stage)
    if (auto* finalStage = dynamic_cast<Behaviours::FinalStageBehaviour*>(stage)) finalStage->Setup();
  Models::ShooterStageModel* placement = stage->GetShooterPlacement(entered.index);
  Behaviours::PlayerBehaviour* shooter = placement->GetPlayer();
  if (shooter != nullptr && playerCurrentStages_) {
    auto found = playerCurrentStages_->find(shooter->GetInstanceId());
    if (found != playerCurrentStages_->end()) found->second = entered;
  }
  StaticEvents().shooterEnteredStage.Raise(*placement, false);
}

// Leaves the map alone, since the shooter stays in its stage and jogs back to its own spot. The
// ball is hidden at once, without the delay a goal gets.
void GameplayStagesController::OnMissed(int shooterIndex, Models::ShooterStageModel& model,
                                        Behaviours::ShootingStageBehaviour& stage) {
  Behaviours::PlayerBehaviour* shooter = model.GetPlayer();
  Log().Debug("Missed " + NameOf(shooter));
  if (Behaviours::BallBehaviour* ball = model.GetBall()) ball->Hide();
  engine::Transform* spot = model.GetPlayerPosition();
  if (shooter == nullptr || spot == nullptr) {
    engine::Log::Error("GameplayStagesController: a miss of " + NameOf(shooter) +
                       " has no spot to jog back to; the shooter stays where it is.");
    return;
  }
  const float duration = Behaviours::PlayerBehaviour::JogDuration(shooter->GetTransform().Position(), spot->Position());
  const Placement retried{&stage, shooterIndex};
  shooter->MovePlayerBackwards(*spot, duration, [retried] { OnArrivedAfterMiss(retried); });
}

void GameplayStagesController::OnArrivedAfterMiss(const Placement& placement) {
  Behaviours::ShootingStageBehaviour* stage = placement.stage.Get();
  if (stage == nullptr) return;
  stage->InitializeShooter(placement.index);
  // Compared with the back of stages_, so in a race of one stage every retry counts as last.
  const bool last = !stages_.empty() && stages_.back().Get() == stage;
  StaticEvents().shooterRetryingStage.Raise(*stage->GetShooterPlacement(placement.index), last);
}

// With winner index 1 among three shooters, shooter 1 celebrates while 0 and 2 are sad; confetti
// is added only when the winner is the player.
void GameplayStagesController::FinishFinalStage(const Placement& winner) {
  Behaviours::ShootingStageBehaviour* stage = winner.stage.Get();
  if (stage == nullptr) return;
  Models::ShooterStageModel* won = stage->GetShooterPlacement(winner.index);
  Log().Debug("Won " + NameOf(won->GetPlayer()));
  if (stage->IsPlayer(winner.index)) {
    ::Game::Scripts::Behaviours::Field::GameFieldBehaviour* field = gameField_.Get();
    if (Behaviours::CelebrationStageBehaviour* celebration = field != nullptr ? field->CelebrationStage() : nullptr)
      celebration->BlowCelebrationConfetti();
  }
  for (int i = 0; i < stage->GetShooterCount(); ++i) {
    Behaviours::PlayerBehaviour* shooter = stage->GetShooterPlacement(i)->GetPlayer();
    if (shooter == nullptr) continue;
    if (i == winner.index) {
      shooter->Celebrate();
    } else {
      shooter->Sad();
    }
  }
  // Done before the event: a listener that builds the next race with Initialize would otherwise
  // lose its new subscriptions here.
  StopListening();
  StaticEvents().shooterStageFinished.Raise(*won, true);
}

void GameplayStagesController::HideBall(const Placement& placement) {
  Behaviours::ShootingStageBehaviour* stage = placement.stage.Get();
  Models::ShooterStageModel* model = stage != nullptr ? stage->GetShooterPlacement(placement.index) : nullptr;
  Behaviours::BallBehaviour* ball = model != nullptr ? model->GetBall() : nullptr;
  if (ball == nullptr) return;
  Log().Debug("Hiding Ball");
  ball->Hide();
}

void GameplayStagesController::StopListening() {
  Behaviours::ShootingStageBehaviour::Scored().Unsubscribe(&GameplayStagesController::OnScored);
  Behaviours::ShootingStageBehaviour::Missed().Unsubscribe(&GameplayStagesController::OnMissed);
}

// Compares addresses, so a stage that is not in the current race gives -1, which OnScored reports
// as an error.
int GameplayStagesController::IndexOf(const Behaviours::ShootingStageBehaviour& stage) {
  for (size_t i = 0; i < stages_.size(); ++i)
    if (stages_[i].Get() == &stage) return static_cast<int>(i);
  return -1;
}

}  // namespace Game::Zintar::Scripts::Controllers
