/*
 * Follows the ball of a single shooter placement through its three possible sources: an item
 * passed to Initialize, the shooter's own item, and a random one from the catalogue. The pool is
 * asked whether the former ball was handed back and the new one is in use. The match has to be
 * prepared first, as it supplies the field and the placement under test.
 */
#include <gtest/gtest.h>

#include "economy/CustomizationController.h"
#include "economy/CustomizationItemData.h"
#include "engine/core/GameObject.h"
#include "flow/SceneController.h"
#include "framework/pool/QelObjectPoolManager.h"
#include "gameplay/ball/BallBehaviour.h"
#include "gameplay/field/GameFieldBehaviour.h"
#include "gameplay/field/ShooterStageModel.h"
#include "gameplay/field/ShootingStageBehaviour.h"
#include "gameplay/players/PlayerBehaviour.h"
#include "tests/support/ContentScene.h"

namespace {

using Game::Scripts::Behaviours::Field::GameFieldBehaviour;
using Game::Zintar::Scripts::Behaviours::BallBehaviour;
using Game::Zintar::Scripts::Behaviours::PlayerBehaviour;
using Game::Zintar::Scripts::Models::ShooterStageModel;

class ShooterStageModelTest : public ::testing::Test {
 protected:
  void PrepareMatch() {
    content.scene->PrepareForMatch(content.Team("Human", 0, 1, 0), content.Team("Bot1", 1, 2, 1),
                                   content.Team("Bot2", 2, 0, 0));
    field = content.scene->GameField();
  }

  testing_support::ContentScene content;
  GameFieldBehaviour* field = nullptr;
};

TEST_F(ShooterStageModelTest, APlacementsBallIsTheGivenItemElseTheShootersElseARandomOne) {
  PrepareMatch();
  ShooterStageModel& placement = *field->Stages()[3]->GetShooterPlacement(0);
  const auto* catalogues = content.customization;
  // The ball from the shooter's own record is checked first, on a placement that the match
  // preparation has already initialized.
  auto comet = catalogues->GetCustomizationItem<Game::Scripts::Models::BallItemData>(1);
  EXPECT_EQ(placement.GetPlayer()->Data().BallData, comet) << "bot 1 kicks the Comet";
  // Kept so that its object can be looked up in the pool after the placement has dropped it.
  BallBehaviour* before = placement.GetBall();
  ASSERT_NE(before, nullptr);

  auto classic = catalogues->GetCustomizationItem<Game::Scripts::Models::BallItemData>(0);
  // A given item wins over the shooter's own: bot 1's record still names the Comet, yet the
  // placement now holds the Classic.
  placement.Initialize(classic);
  BallBehaviour* given = placement.GetBall();
  EXPECT_FALSE(Qelvane::Plugins::QelObjectPool::QelObjectPoolManager::IsSpawned(&before->GetGameObject()))
      << "the old ball went back to the pool";
  EXPECT_TRUE(Qelvane::Plugins::QelObjectPool::QelObjectPoolManager::IsSpawned(&given->GetGameObject()));
  EXPECT_EQ(given->Speed, 45.0f);
  // The new ball starts hidden and at the same scale as any placement ball, so replacing it does
  // not make it appear early.
  EXPECT_FALSE(given->GetGameObject().ActiveSelf());
  EXPECT_EQ(given->GetTransform().LocalScale(), engine::Vector3(1.75f));

  auto* stranger = engine::GameObject::Create("Stranger")->AddComponent<PlayerBehaviour>();
  engine::GameObject* spot = engine::GameObject::Create("Spot");
  // Built by hand around a shooter that never received a team record, with one spot serving as
  // both transforms, so that neither of the first two sources can supply a ball.
  ShooterStageModel ballless(stranger, &spot->GetTransform(), &spot->GetTransform());
  ballless.Initialize(nullptr);
  EXPECT_NE(ballless.GetBall(), nullptr) << "a shooter without a ball gets a random catalogue ball";
  // Dispose lets go of the ball, and GetBall gives null from then on.
  ballless.Dispose();
  EXPECT_EQ(ballless.GetBall(), nullptr);
}

}  // namespace
