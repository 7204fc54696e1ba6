/*
 * Takes real shots at the first stage of a prepared field and checks who is credited with the goal
 * and whether the field's confetti plays. The shooter is put on its placement, its ball is shown,
 * it is made ready and then shoots, in that order. A separate test builds a field longer than the
 * configured permission lists and reads what each stage allows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/config/GameConfig.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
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

class GameFieldBehaviourTest : public testing_support::PreparedFieldTest {};

/// A seed after which the keeper does not stop the bot's shot below.
constexpr uint64_t kScoringSeed = 5;

TEST_F(GameFieldBehaviourTest, AHumansGoalIsScoredForItsPlacementAndBlowsTheFieldsConfetti) {
  PrepareMatch();
  // The report keeps the index, placement and stage, so the comparison below shows that all three
  // belong to the human's shot.
  auto scored = ShootingStageBehaviour::Scored().Subscribe(
      [&](int index, ShooterStageModel& placement, ShootingStageBehaviour& stage) {
        reports.push_back({"scored", index, &placement, &stage});
      });
  ShootingStageBehaviour* first = field->Stages().front();
  const int human = first->GetPlayerPlacementIndex();
  // Places the shooter on this stage's spot and gives it the placement's ball, which the two
  // checks below confirm before anything is shot.
  first->InitializeShooter(human);
  PlayerBehaviour& shooter = *field->Player();
  EXPECT_EQ(shooter.GetTransform().Position(), first->GetPlayerPlacement()->GetPlayerPosition()->Position());
  EXPECT_EQ(shooter.Ball(), first->GetPlayerPlacement()->GetBall());
  shooter.Ball()->Show();
  shooter.ReadyToShoot();
  shooter.Shoot({-9.0f, -11.0f, 60.0f});
  // Time for the ball to fly and be judged; exactly one report by then also rules out a goal
  // counted twice.
  content.run.sim.StepSeconds(2.0);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports.front(), (Report{"scored", human, first->GetPlayerPlacement(), first}));
  for (const auto& confetti : field->ConfettiParticles) EXPECT_TRUE(confetti->IsPlaying());
}

TEST_F(GameFieldBehaviourTest, ABotsGoalLeavesTheConfettiAlone) {
  // The keeper's dive is drawn; a sequence in which it misses, whatever the bring-up drew before.
  engine::Random::Global().InitState(kScoringSeed);
  PrepareMatch();
  ShootingStageBehaviour* first = field->Stages().front();
  first->InitializeShooter(0);
  PlayerBehaviour& bot = *first->GetShooterPlacement(0)->GetPlayer();
  int goals = 0;
  auto scored =
      ShootingStageBehaviour::Scored().Subscribe([&](int, ShooterStageModel&, ShootingStageBehaviour&) { ++goals; });
  bot.Ball()->Show();
  bot.ReadyToShoot();
  bot.Shoot({-9.0f, -11.0f, 60.0f});
  content.run.sim.StepSeconds(2.0);
  // Without this goal, the quiet confetti below would prove nothing.
  EXPECT_EQ(goals, 1);
  for (const auto& confetti : field->ConfettiParticles) EXPECT_FALSE(confetti->IsPlaying());
}

TEST_F(GameFieldBehaviourTest, StagesPastTheConfigurationsEntriesTakeTheLastEntrysPermissions) {
  auto& config = Game::Scripts::Models::GameConfig::Instance();
  // The last entry differs from the first, so stage 5 tells the two possible rules apart:
  // repeating the last entry gives true, while starting over at entry 0 would give false.
  config.AllowCurveEntries = {false, true, false, false, true};
  engine::GameObject* root = engine::GameObject::Create("LongField");
  // The field stays off while its stages are created and listed, so that switching it on finds the
  // list complete.
  root->SetActive(false);
  auto* longField = root->AddComponent<GameFieldBehaviour>();
  std::vector<ShootingStageBehaviour*> stages;
  for (int i = 0; i < 7; ++i) {
    stages.push_back(
        engine::GameObject::Create("Stage" + std::to_string(i), root)->AddComponent<ShootingStageBehaviour>());
    longField->ShootingStages.push_back(stages.back());
  }
  root->SetActive(true);
  std::vector<bool> curve, elevation;
  for (ShootingStageBehaviour* stage : stages) {
    curve.push_back(stage->CurveAllowed());
    elevation.push_back(stage->ElevationCurveAllowed());
  }
  // Stages 0 to 4 use their own entries; stages 5 and 6 both take entry 4, which is true.
  EXPECT_EQ(curve, (std::vector<bool>{false, true, false, false, true, true, true}));
  EXPECT_EQ(elevation, (std::vector<bool>{false, true, true, true, true, true, true})) << "the built-in entries";
}

}  // namespace
