#include "app/headless/MatchTally.h"

#include <gtest/gtest.h>

#include <optional>

#include "app/headless/MatchLine.h"
#include "core/config/GameConfig.h"
#include "core/models/PlayerData.h"
#include "engine/core/GameObject.h"
#include "gameplay/ball/BallBehaviour.h"
#include "gameplay/field/GameFieldBehaviour.h"
#include "gameplay/field/PreparationStageBehaviour.h"
#include "gameplay/field/ShootingStageBehaviour.h"
#include "gameplay/keeper/GoalKeeperBehaviour.h"
#include "gameplay/players/PlayerBehaviour.h"
#include "tests/support/PreparedFieldTest.h"

namespace {

using app::MatchTally;
using app::Side;
using Game::Zintar::Scripts::Behaviours::PlayerBehaviour;

// The content's goal mouth spans x in [-18, 18] and y in [-16.3, -2.4] on the line z = 60; its posts are 1 m thick.
constexpr float kGoalLineZ = 60.0f;

/// A prepared match with every shooter on its first-stage spot and its ball shown; the tally counts from the start.
class MatchTallyTest : public testing_support::PreparedFieldTest {
 protected:
  void SetUp() override {
    Game::Scripts::Models::PlayerData::SetWorld(2);
    Game::Scripts::Models::GameConfig::Instance().HardGoalKeeperMode = true;
    PrepareMatch();
    auto* first = field->Stages().front();
    for (int i = 0; i < first->GetShooterCount(); ++i) first->InitializeShooter(i);
    auto* keeper = field->PreparationStage()->GoalKeeper.Get();
    keeper->Initialize(*field->PreparationStage()->GoalKeeperPreparedPosition.Get());
    human = field->Player();
    left = field->BotPlayers()[0];
    right = field->BotPlayers()[1];
    tally.emplace(*human, *left, *right);
  }

  void ShootAt(PlayerBehaviour& shooter, float x, float y) {
    shooter.Ball()->Show();
    shooter.ReadyToShoot();
    shooter.Shoot({x, y, kGoalLineZ});
  }

  PlayerBehaviour* human = nullptr;
  PlayerBehaviour* left = nullptr;
  PlayerBehaviour* right = nullptr;
  std::optional<MatchTally> tally;
};

TEST_F(MatchTallyTest, EveryShotEndsInOneOutcomeOfItsShooter) {
  ShootAt(*human, 45.0f, -10.0f);  // far wide: no keeper reaction
  content.run.sim.StepSeconds(6.0);
  EXPECT_EQ(tally->Of(Side::Player).Misses, 1);

  ShootAt(*left, 6.0f, -8.0f);  // a bot's ball within reach of the hard keeper's dive
  content.run.sim.StepSeconds(6.0);
  EXPECT_EQ(tally->Of(Side::Left).Saves, 1);
  EXPECT_EQ(tally->Of(Side::Left).Misses, 0) << "the save's miss is not counted again";

  for (const Side side : {Side::Player, Side::Left, Side::Right}) {
    const app::ShooterTally& shooter = tally->Of(side);
    EXPECT_EQ(shooter.Goals + shooter.Saves + shooter.Posts + shooter.Misses, side == Side::Right ? 0 : 1);
    EXPECT_EQ(shooter.Stages, 0);
  }
  EXPECT_FALSE(tally->Winner());
  EXPECT_EQ(app::MatchLine(3, 2, *tally, 4, 250.0f).rfind("MATCH match=3 world=2 winner=none turns=0 seconds=12.", 0), 0u)
      << app::MatchLine(3, 2, *tally, 4, 250.0f);
  const std::string line = app::MatchLine(3, 2, *tally, 4, 250.4f);
  EXPECT_EQ(line.substr(line.size() - 18), " level=4 coins=250") << "the saved level and coins come last";
}

}  // namespace
