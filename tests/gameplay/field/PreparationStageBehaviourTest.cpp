/*
 * Checks the moments before the first shot: where everyone stands on a freshly prepared field, and
 * how the walk-in takes them to their places. The fixture prepares a match and keeps its
 * preparation stage. Prepare starts the walk of three shooters and the keeper and calls back once
 * when all four have arrived. The kick-off ball belongs to this phase alone and is back in the
 * pool when it ends.
 */
#include <gtest/gtest.h>

#include <vector>

#include "economy/CustomizationItemData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "flow/SceneController.h"
#include "framework/pool/QelObjectPoolManager.h"
#include "gameplay/ball/BallBehaviour.h"
#include "gameplay/field/GameFieldBehaviour.h"
#include "gameplay/field/PreparationStageBehaviour.h"
#include "gameplay/field/ShootingStageBehaviour.h"
#include "gameplay/keeper/GoalKeeperBehaviour.h"
#include "gameplay/players/PlayerBehaviour.h"
#include "tests/support/ContentScene.h"

namespace {

using Game::Zintar::Scripts::Behaviours::GoalKeeperBehaviour;
using Game::Zintar::Scripts::Behaviours::PlayerBehaviour;
using Game::Zintar::Scripts::Behaviours::PreparationStageBehaviour;
using Game::Zintar::Scripts::Behaviours::ShootingStageBehaviour;

/// A match prepared on the content's first field.
class PreparationStageBehaviourTest : public ::testing::Test {
 protected:
  // Every test starts from a prepared match that has not kicked off, so the stage's spots and
  // shooters are already filled in here.
  PreparationStageBehaviourTest() {
    content.scene->PrepareForMatch(content.Team("Human", 0, 1, 0), content.Team("Bot1", 1, 2, 1),
                                   content.Team("Bot2", 2, 0, 0));
    field = content.scene->GameField();
    stage = field->PreparationStage();
  }

  /// The walkers with their initial and prepared spots: left bot, human, right bot.
  struct Walker {
    PlayerBehaviour* shooter;
    engine::Transform* initial;
    engine::Transform* prepared;
  };
  // Built anew on each call, so a test sees the shooters the stage refers to at that moment. The
  // keeper is not among them and has to be checked separately.
  std::vector<Walker> Walkers() const {
    return {{stage->LeftBot.Get(), stage->LeftBotInitialPosition.Get(), stage->LeftBotPreparedPosition.Get()},
            {stage->Player.Get(), stage->PlayerInitialPosition.Get(), stage->PlayerPreparedPosition.Get()},
            {stage->RightBot.Get(), stage->RightBotInitialPosition.Get(), stage->RightBotPreparedPosition.Get()}};
  }

  testing_support::ContentScene content;
  Game::Scripts::Behaviours::Field::GameFieldBehaviour* field = nullptr;
  PreparationStageBehaviour* stage = nullptr;
};

TEST_F(PreparationStageBehaviourTest, APreparedFieldWaitsAtKickOffWithOnlyTheHumansBallInSight) {
  for (const Walker& walker : Walkers()) {
    EXPECT_EQ(walker.shooter->GetTransform().Position(), walker.initial->Position())
        << walker.shooter->GetGameObject().Name();
    EXPECT_NE(walker.shooter->Body(), nullptr) << "dressed in its team record";
  }
  EXPECT_EQ(stage->GoalKeeper->GetTransform().Position(), stage->GoalKeeperInitialPosition->Position());
  // The stage and the field must agree on the bots' order, left first, since both refer to the
  // same two players.
  EXPECT_EQ(stage->LeftBot.Get(), field->BotPlayers()[0]);
  EXPECT_EQ(stage->RightBot.Get(), field->BotPlayers()[1]);

  auto* kickOffBall = stage->Ball();
  ASSERT_NE(kickOffBall, nullptr);
  EXPECT_TRUE(kickOffBall->GetGameObject().ActiveInHierarchy());
  EXPECT_EQ(kickOffBall->GetTransform().Position(), stage->PlayerBallPosition->Position());
  EXPECT_EQ(kickOffBall->GetTransform().LocalScale(), engine::Vector3(1.75f));
  for (ShootingStageBehaviour* shootingStage : field->Stages()) {
    for (int i = 0; i < shootingStage->GetShooterCount(); ++i) {
      auto* ball = shootingStage->GetShooterPlacement(i)->GetBall();
      ASSERT_NE(ball, nullptr);
      // Hidden but already on their spots, so the kick-off ball is the only one in sight until a
      // placement shows its own.
      EXPECT_FALSE(ball->GetGameObject().ActiveSelf()) << "placement balls wait hidden";
      EXPECT_EQ(ball->GetTransform().Position(), shootingStage->GetShooterPlacement(i)->GetBallPosition()->Position());
    }
  }
}

TEST_F(PreparationStageBehaviourTest, TheWalkInBringsTheThreeShootersAndTheKeeperToTheirPlacesThenReportsOnce) {
  // Fetched by way of the player's team record, as the stage no longer has a ball to ask once the
  // walk-in is over.
  const engine::Template* kickOffBall = field->Player()->Data().BallData->BallObject().get();
  int prepared = 0;
  stage->Prepare([&] { ++prepared; });
  EXPECT_FALSE(stage->StageCamera()->ActiveSelf()) << "the kick-off camera hands over at once";
  // Halfway through the preparation time nobody may have been reported; the second half plus 0.1 s
  // then goes just past the end, so the result does not hang on the last step.
  content.run.sim.StepSeconds(stage->PreparationTime * 0.5);
  EXPECT_EQ(prepared, 0);
  content.run.sim.StepSeconds(stage->PreparationTime * 0.5 + 0.1);
  EXPECT_EQ(prepared, 1);
  for (const Walker& walker : Walkers())
    EXPECT_EQ(walker.shooter->GetTransform().Position(), walker.prepared->Position())
        << walker.shooter->GetGameObject().Name();
  EXPECT_EQ(stage->GoalKeeper->GetTransform().Position(), stage->GoalKeeperPreparedPosition->Position());
  EXPECT_EQ(stage->Ball(), nullptr) << "the kick-off ball went back to the pool";
  // At least one, because the pool may hold other balls made from the same template.
  EXPECT_GE(Qelvane::Plugins::QelObjectPool::QelObjectPoolManager::CountPooled(*kickOffBall), 1);
  // A callback that fired per walker or on every later step would raise the count above one here.
  content.run.sim.StepSeconds(1.0);
  EXPECT_EQ(prepared, 1);
}

TEST_F(PreparationStageBehaviourTest, WalkersAlreadyOnTheirPreparedSpotsCountAtOnce) {
  // The three shooters and the keeper are put on their targets before Prepare, so none has any way
  // to go.
  for (const Walker& walker : Walkers()) walker.shooter->Initialize(walker.prepared);
  stage->GoalKeeper->Initialize(*stage->GoalKeeperPreparedPosition);
  int prepared = 0;
  stage->Prepare([&] { ++prepared; });
  // No time is stepped, so the callback must have come before Prepare returned. Callers have to be
  // ready for that and finish their own setup before the call.
  EXPECT_EQ(prepared, 1) << "all four arrived inside Prepare";
}

}  // namespace
