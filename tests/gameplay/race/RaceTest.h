#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "gameplay/ball/BallBehaviour.h"
#include "gameplay/field/GameFieldBehaviour.h"
#include "gameplay/field/PreparationStageBehaviour.h"
#include "gameplay/field/ShootingStageBehaviour.h"
#include "gameplay/keeper/GoalKeeperBehaviour.h"
#include "gameplay/players/PlayerBehaviour.h"
#include "gameplay/race/GameplayStagesController.h"
#include "gameplay/race/TurnController.h"
#include "tests/support/PreparedFieldTest.h"

namespace testing_support {

/// A prepared match whose race events are written into a trace as "<event> <shooter> <stage>" (with " last" when
/// the event says so), plus "end of turn" and "ready". Shooters are named LeftBot, Player and RightBot.
class RaceTest : public PreparedFieldTest {
 protected:
  using GameplayStagesController = Game::Zintar::Scripts::Controllers::GameplayStagesController;
  using TurnController = Game::Zintar::Scripts::Controllers::TurnController;
  using PlayerBehaviour = Game::Zintar::Scripts::Behaviours::PlayerBehaviour;
  using BallBehaviour = Game::Zintar::Scripts::Behaviours::BallBehaviour;

  /// Aim points inside the goal, one per placement index, clear of each other's paths.
  static inline const engine::Vector3 kInGoal[] = {
      {-9.0f, -11.0f, 60.0f}, {0.0f, -11.0f, 60.0f}, {9.0f, -11.0f, 60.0f}};
  /// Aim points wide of the goal, one per placement index.
  static inline const engine::Vector3 kWide[] = {
      {-40.0f, -12.0f, 60.0f}, {-35.0f, -12.0f, 60.0f}, {40.0f, -12.0f, 60.0f}};

  RaceTest() {
    entered = GameplayStagesController::ShooterEnteredStage().Subscribe(Record("entered"));
    retrying = GameplayStagesController::ShooterRetryingStage().Subscribe(Record("retrying"));
    finished = GameplayStagesController::ShooterStageFinished().Subscribe(Record("finished"));
    ready = GameplayStagesController::ReadyToPlay().Subscribe([this] { trace.push_back("ready"); });
    endOfTurn = TurnController::EndOfTurn().Subscribe([this] { trace.push_back("end of turn"); });
  }

  GameplayStagesController::ShooterStateDelegate::Handler Record(const std::string& kind) {
    return [this, kind](const ShooterStageModel& model, bool last) {
      trace.push_back(kind + " " + Describe(model) + (last ? " last" : ""));
    };
  }

  /// "<shooter> <stage>" of a placement.
  std::string Describe(const ShooterStageModel& model) const {
    for (ShootingStageBehaviour* stage : field->Stages())
      for (int i = 0; i < stage->GetShooterCount(); ++i)
        if (stage->GetShooterPlacement(i) == &model)
          return model.GetPlayer()->GetGameObject().Name() + " " + stage->GetGameObject().Name();
    return "unknown placement";
  }

  /// Prepares the match, starts it and lets the walk-in end; the keeper is then taken off the pitch, so that every
  /// shot on goal scores.
  void KickOff() {
    PrepareMatch();
    GameplayStagesController::StartMatch();
    content.run.sim.StepSeconds(field->PreparationStage()->PreparationTime + 0.1);
    field->PreparationStage()->GoalKeeper->GetGameObject().SetActive(false);
  }

  /// The shooter of placement index.
  PlayerBehaviour& Shooter(int index) const {
    return *field->Stages().front()->GetShooterPlacement(index)->GetPlayer();
  }

  /// Steps frames until done holds or seconds of the clock have passed; whether done holds.
  bool StepUntil(const std::function<bool()>& done, double seconds) {
    for (double waited = 0.0; !done(); waited += SimulatedEngine::kFrameSeconds) {
      if (waited > seconds) return false;
      content.run.sim.StepFrames(1);
    }
    return true;
  }

  /// Every shooter shoots into the goal and the turn plays out until its end.
  void EveryoneScores() {
    const size_t before = Count("end of turn");
    for (int i = 0; i < 3; ++i) Shooter(i).Shoot(kInGoal[i]);
    ASSERT_TRUE(StepUntil([&] { return Count("end of turn") > before; }, 6.0));
  }

  size_t Count(const std::string& entry) const {
    size_t count = 0;
    for (const std::string& line : trace) count += line == entry;
    return count;
  }

  std::vector<std::string> trace;
  engine::Subscription entered;
  engine::Subscription retrying;
  engine::Subscription finished;
  engine::Subscription ready;
  engine::Subscription endOfTurn;
};

}  // namespace testing_support
