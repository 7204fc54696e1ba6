/*
 * Runs the scripted shooter against the touch input of a prepared match and checks when it swipes
 * and where the kick ends. The fixture readies the human before the touch area and the scripted
 * shooter exist, then records the end point of each kick the human reports. The test steps
 * simulated time through three phases: before the touch input is told to play, one full think
 * period after that, and a rest in which nothing re-arms the human.
 */
#include "app/headless/ScriptedShooter.h"

#include <gtest/gtest.h>

#include <vector>

#include "content/MatchScene.h"
#include "engine/core/GameObject.h"
#include "gameplay/ball/BallBehaviour.h"
#include "gameplay/field/GameFieldBehaviour.h"
#include "gameplay/field/ShootingStageBehaviour.h"
#include "gameplay/input/PlayerInputController.h"
#include "gameplay/players/PlayerBehaviour.h"
#include "gameplay/shot/ShootingAreaBehaviour.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/PreparedFieldTest.h"

namespace {

using app::ScriptedShooter;
using Game::Zintar::Scripts::Behaviours::BallBehaviour;
using Game::Zintar::Scripts::Behaviours::PlayerBehaviour;
using Game::Zintar::Scripts::Controllers::PlayerInputController;

/// A prepared match with the human ready on its first-stage spot, the scene's main camera and touch area, and the
/// scripted shooter on the touch area. Kicks of the human are recorded with the path's end.
class ScriptedShooterTest : public testing_support::PreparedFieldTest {
 protected:
  void SetUp() override {
    PrepareMatch();
    auto* first = field->Stages().front();
    first->InitializeShooter(first->GetPlayerPlacementIndex());
    field->Player()->Ball()->Show();
    field->Player()->ReadyToShoot();
    Game::Zintar::Content::CreateMainCamera();
    input = Game::Zintar::Content::CreateTouchArea();
    shooter = input->GetGameObject().AddComponent<ScriptedShooter>(engine::Ref<PlayerInputController>(input));
    kicked = field->Player()->Kicked().Subscribe(
        [this](PlayerBehaviour&, BallBehaviour&, const engine::Vector3& end, float) { kicks.push_back(end); });
  }

  std::vector<engine::Vector3> kicks;
  testing_support::LogRecorder recorder;
  PlayerInputController* input = nullptr;
  ScriptedShooter* shooter = nullptr;
  engine::Subscription kicked;
};

TEST_F(ScriptedShooterTest, ItSwipesOnceEachTimeTheHumanMayShootAndAimsAroundTheGoal) {
  content.run.sim.StepSeconds(3.0);
  EXPECT_EQ(shooter->Swipes(), 0) << "no swipe while the touch aiming is off";
  EXPECT_TRUE(kicks.empty());

  input->OnReadyToPlay();
  // Waiting the longest think time plus 2 seconds covers even the slowest decision, with time left
  // for the drag and the kick it causes.
  content.run.sim.StepSeconds(ScriptedShooter::kMaxThinkSeconds + 2.0);
  EXPECT_EQ(shooter->Swipes(), 1);
  ASSERT_EQ(kicks.size(), 1u) << "the drag went through the touch aiming into a shot";
  const auto [goalMin, goalMax] = field->Player()->ShootingArea()->GetGoalMinMax();
  // The tolerance is one goal width on each side: a mouth from -18 to 18 is 36 wide, so an end x
  // between -54 and 54 passes. Deliberate near misses are therefore accepted.
  const float width = goalMax.x - goalMin.x;
  EXPECT_GT(kicks[0].x, goalMin.x - width) << "aimed around the goal mouth";
  EXPECT_LT(kicks[0].x, goalMax.x + width);
  EXPECT_FALSE(field->Player()->IsReadyToShoot());

  content.run.sim.StepSeconds(3.0);
  EXPECT_EQ(shooter->Swipes(), 1) << "nothing more until the turn gate re-arms the human";
  EXPECT_EQ(kicks.size(), 1u);
}

}  // namespace
