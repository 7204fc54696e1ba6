/*
 * Holds shooters back until the whole turn has resolved, by counting distinct shooters from the
 * stages controller's entered and retrying events. Initialize sets the count and subscribes; both
 * handlers feed Collect, which calls InvokeEndOfTurn once enough shooters are in, and that empties
 * the list for the next turn. The state is static, so there is a single gate, and Dispose has to
 * run to detach its handlers.
 */
#include "gameplay/race/TurnController.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "flow/SceneController.h"
#include "framework/log/QelLog.h"
#include "gameplay/ball/BallBehaviour.h"
#include "gameplay/field/GameFieldBehaviour.h"
#include "gameplay/field/ShooterStageModel.h"
#include "gameplay/field/ShootingStageBehaviour.h"
#include "gameplay/players/PlayerBehaviour.h"
#include "gameplay/race/GameplayStagesController.h"

namespace Game::Zintar::Scripts::Controllers {
namespace {

using Qelvane::Plugins::QelLog::DebugLevels;

// Built on the first call, so a subscriber can reach it whatever the order of static
// initialisation.
engine::Event<>& EndOfTurnEvent() {
  static engine::Event<> event;
  return event;
}

const Qelvane::Plugins::QelLog::QelLog& Log() {
  static const Qelvane::Plugins::QelLog::QelLog log{"TurnController", DebugLevels::Debug};
  return log;
}

std::string NameOf(const Behaviours::PlayerBehaviour* shooter) {
  return shooter != nullptr ? shooter->GetGameObject().Name() : std::string("?");
}

std::string Flag(bool value) { return value ? "True" : "False"; }

}  // namespace

engine::EventView<> TurnController::EndOfTurn() { return EndOfTurnEvent().View(); }

// Must run before the shooters are placed in the first stage: those entries are counted too, and
// the end of that count readies the first shots.
void TurnController::Initialize() {
  Log().Debug("Initialize Turn Controller");
  ::Game::Scripts::Controllers::SceneController* scene = ::Game::Scripts::Controllers::SceneController::Instance();
  ::Game::Scripts::Behaviours::Field::GameFieldBehaviour* field = scene != nullptr ? scene->GameField() : nullptr;
  const std::vector<Behaviours::ShootingStageBehaviour*> stages =
      field != nullptr ? field->Stages() : std::vector<Behaviours::ShootingStageBehaviour*>{};
  // Read once and kept until the next Initialize, so a later stage with fewer placements does not
  // lower it.
  shotsPerTurn_ = stages.empty() ? 0 : stages.front()->GetShooterCount();
  if (shotsPerTurn_ <= 0) {
    // Without a count every entry ends a turn, so no shooter is ever held back for good.
    engine::Log::Error(
        "TurnController: the current field has no first stage with placements; every entry ends a turn.");
    shotsPerTurn_ = 1;
  }
  players_.clear();
  // Unsubscribing first keeps a repeated Initialize from attaching the handlers twice.
  GameplayStagesController::ShooterRetryingStage().Unsubscribe(&TurnController::OnShooterRetryingStage);
  GameplayStagesController::ShooterEnteredStage().Unsubscribe(&TurnController::ShooterEnteredStage);
  GameplayStagesController::ShooterRetryingStage().Subscribe(&TurnController::OnShooterRetryingStage);
  GameplayStagesController::ShooterEnteredStage().Subscribe(&TurnController::ShooterEnteredStage);
}

void TurnController::Dispose() {
  GameplayStagesController::ShooterRetryingStage().Unsubscribe(&TurnController::OnShooterRetryingStage);
  GameplayStagesController::ShooterEnteredStage().Unsubscribe(&TurnController::ShooterEnteredStage);
  players_.clear();
  Log().Debug("Dispose Turn Controller");
}

void TurnController::ShooterEnteredStage(const Models::ShooterStageModel& model, bool last) {
  Log().Debug(NameOf(model.GetPlayer()) + " entered stage... (last: " + Flag(last) + ")");
  Collect(model);
}

void TurnController::OnShooterRetryingStage(const Models::ShooterStageModel& model, bool last) {
  Log().Debug(NameOf(model.GetPlayer()) + " is retrying stage... (last: " + Flag(last) + ")");
  Collect(model);
}

// Only the shooter is kept, not the model. With shotsPerTurn_ 3, the arrivals A, A, B, C end the
// turn at C, because the second A is already in the list.
void TurnController::Collect(const Models::ShooterStageModel& model) {
  Behaviours::PlayerBehaviour* shooter = model.GetPlayer();
  if (shooter == nullptr) return;
  const bool counted =
      std::any_of(players_.begin(), players_.end(),
                  [shooter](const engine::Ref<Behaviours::PlayerBehaviour>& p) { return p.Get() == shooter; });
  if (!counted) players_.emplace_back(shooter);
  if (static_cast<int>(players_.size()) >= shotsPerTurn_) InvokeEndOfTurn();
}

void TurnController::InvokeEndOfTurn() {
  // Listeners run before any shooter is readied and while players_ still holds the finished turn.
  EndOfTurnEvent().Raise();
  Log().Debug("End of turn!");
  // Taken first: showing a ball may reach code that starts the next turn's count.
  const std::vector<engine::Ref<Behaviours::PlayerBehaviour>> resolved = std::exchange(players_, {});
  for (const engine::Ref<Behaviours::PlayerBehaviour>& ref : resolved) {
    Behaviours::PlayerBehaviour* shooter = ref.Get();
    if (shooter == nullptr) continue;
    // Looked up now rather than remembered from the event, since the shooter may have changed
    // placement or left the race since it was counted.
    Models::ShooterStageModel* placement = GameplayStagesController::GetShooterCurrentPlacement(*shooter);
    // A placement whose ball is not active gets neither the ready call nor a shown ball.
    if (placement == nullptr || !placement->ShooterBallActive()) continue;
    Behaviours::BallBehaviour* ball = placement->GetBall();
    Log().Info("Will activate ball: " + (ball != nullptr ? ball->GetGameObject().Name() : std::string("none")) +
               " for player " + shooter->GetGameObject().Name());
    shooter->ReadyToShoot();
    if (ball != nullptr) ball->Show();
  }
}

}  // namespace Game::Zintar::Scripts::Controllers
