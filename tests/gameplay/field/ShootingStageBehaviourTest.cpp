/*
 * Checks how a shooting stage answers for its own balls and how it shares its placements between
 * the human and the bots. The inherited fixture prepares the match and supplies the field and the
 * report list. The miss event is static, so a single subscription hears whichever stage raises it,
 * and the report's placement and stage pointers tell which one did.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "flow/SceneController.h"
#include "gameplay/ball/BallBehaviour.h"
#include "gameplay/field/GameFieldBehaviour.h"
#include "gameplay/field/ShootingStageBehaviour.h"
#include "gameplay/players/PlayerBehaviour.h"
#include "tests/support/PreparedFieldTest.h"

namespace {

using Game::Scripts::Behaviours::Field::GameFieldBehaviour;
using Game::Zintar::Scripts::Behaviours::BallBehaviour;
using Game::Zintar::Scripts::Behaviours::PlayerBehaviour;

class ShootingStageBehaviourTest : public testing_support::PreparedFieldTest {};

TEST_F(ShootingStageBehaviourTest, AMissReachesOnlyTheStageThatOwnsTheBall) {
  PrepareMatch();
  auto missed = ShootingStageBehaviour::Missed().Subscribe(
      [&](int index, ShooterStageModel& placement, ShootingStageBehaviour& stage) {
        reports.push_back({"missed", index, &placement, &stage});
      });
  ShootingStageBehaviour* second = field->Stages()[1];
  BallBehaviour* ball = second->GetShooterPlacement(2)->GetBall();
  ball->Miss();
  EXPECT_EQ(reports, (std::vector<Report>{{"missed", 2, second->GetShooterPlacement(2), second}}));

  reports.clear();
  auto* stray = engine::GameObject::Create("Stray")->AddComponent<BallBehaviour>();
  stray->Miss();
  EXPECT_TRUE(reports.empty()) << "a ball no placement owns is ignored";
}

TEST_F(ShootingStageBehaviourTest, BotPlacementsAreThePlacementsOtherThanTheHumansInOrder) {
  PrepareMatch();
  ShootingStageBehaviour* stage = field->Stages()[2];
  // With the human on placement 1, bot numbers skip that index: bot 0 gets placement 0, bot 1 gets
  // placement 2, and bot 2 has nothing left and gets null.
  ASSERT_EQ(stage->GetPlayerPlacementIndex(), 1);
  EXPECT_EQ(stage->GetBotPlacement(0), stage->GetShooterPlacement(0));
  EXPECT_EQ(stage->GetBotPlacement(1), stage->GetShooterPlacement(2));
  EXPECT_EQ(stage->GetBotPlacement(2), nullptr);
  EXPECT_TRUE(stage->IsPlayer(1));
  EXPECT_EQ(stage->GetBotPlacement(0)->GetPlayer(), field->BotPlayers()[0]);
}

}  // namespace
