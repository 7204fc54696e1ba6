#include "gameplay/race/GameplayStagesController.h"

#include "gameplay/field/FinalStageBehaviour.h"
#include "gameplay/field/PreparationStageBehaviour.h"
#include "gameplay/field/ShootingStageBehaviour.h"
#include "gameplay/players/PlayerBehaviour.h"

namespace Game::Zintar::Scripts::Controllers {
namespace {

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

void GameplayStagesController::Initialize(Behaviours::PreparationStageBehaviour* preparationStage,
                                          const std::vector<Behaviours::ShootingStageBehaviour*>& stages,
                                          ::Game::Scripts::Behaviours::Field::GameFieldBehaviour*) {
  stages_.assign(stages.begin(), stages.end());
  playerCurrentStages_.emplace();
  for (Behaviours::ShootingStageBehaviour* stage : stages) stage->InitializeStage();
  if (preparationStage != nullptr) preparationStage->InitializeStage();
}

void GameplayStagesController::StartMatch() {}

void GameplayStagesController::Dispose() {
  playerCurrentStages_.reset();
  for (const engine::Ref<Behaviours::ShootingStageBehaviour>& ref : stages_) {
    Behaviours::ShootingStageBehaviour* stage = ref.Get();
    if (stage == nullptr) continue;
    for (Models::ShooterStageModel& placement : stage->ShooterPlacements) placement.Dispose();
  }
}

Behaviours::FinalStageBehaviour* GameplayStagesController::FinalStage() {
  if (stages_.empty()) return nullptr;
  return dynamic_cast<Behaviours::FinalStageBehaviour*>(stages_.back().Get());
}

Behaviours::PlayerBehaviour* GameplayStagesController::GetPlayer() {
  Behaviours::ShootingStageBehaviour* first = stages_.empty() ? nullptr : stages_.front().Get();
  Models::ShooterStageModel* placement = first != nullptr ? first->GetPlayerPlacement() : nullptr;
  return placement != nullptr ? placement->GetPlayer() : nullptr;
}

Models::ShooterStageModel* GameplayStagesController::GetShooterCurrentPlacement(
    const Behaviours::PlayerBehaviour& player) {
  if (!playerCurrentStages_) return nullptr;
  auto found = playerCurrentStages_->find(player.GetInstanceId());
  if (found == playerCurrentStages_->end()) return nullptr;
  Behaviours::ShootingStageBehaviour* stage = found->second.stage.Get();
  return stage != nullptr ? stage->GetShooterPlacement(found->second.index) : nullptr;
}

}  // namespace Game::Zintar::Scripts::Controllers
