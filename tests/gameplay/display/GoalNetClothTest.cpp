/*
 * Shoots a real ball into the goal and measures how far the simulated net gives way. After every
 * step the cloth's nodes are compared with their rest positions, which yields the largest bulge
 * anywhere and the largest shift among the pinned border nodes. The test needs a counted goal and
 * a clear bulge, with the border unmoved.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/Cloth.h"
#include "gameplay/display/GoalNetBehaviour.h"
#include "gameplay/field/GameFieldBehaviour.h"
#include "gameplay/ball/BallBehaviour.h"
#include "gameplay/field/ShootingStageBehaviour.h"
#include "gameplay/players/PlayerBehaviour.h"
#include "tests/gameplay/race/RaceTest.h"
#include "tests/support/ClothWatcher.h"

namespace {

using Game::Scripts::Behaviours::GoalNetBehaviour;

class GoalNetClothTest : public testing_support::RaceTest {};

TEST_F(GoalNetClothTest, TheHumansGoalBulgesTheBackNetAndItsFrameHolds) {
  KickOff();
  auto* net = field->GetGameObject().GetComponentInChildren<GoalNetBehaviour>(true);
  ASSERT_NE(net, nullptr);
  BallBehaviour* ball = field->Stages().front()->GetShooterPlacement(1)->GetBall();
  // The ball is handed to the net directly, before the shot, so that the cloth reacts to it.
  net->OnBallActivated(*ball, true);
  const engine::Cloth* cloth = net->Net->GetComponent<engine::Cloth>();
  ASSERT_NE(cloth, nullptr);
  net->Net->AddComponent<testing_support::ClothWatcher>();
  EXPECT_TRUE(cloth->IsResting()) << "untouched at kick-off";
  bool scored = false;
  auto goal = ShootingStageBehaviour::Scored().Subscribe(
      [&](int, ShooterStageModel&, ShootingStageBehaviour&) { scored = true; });
  Shooter(1).Shoot(kInGoal[1]);
  float bulge = 0.0f;
  float drift = 0.0f;
  ASSERT_TRUE(StepUntil(
      [&] {
        for (int row = 0; row < cloth->Rows(); ++row)
          for (int column = 0; column < cloth->Columns(); ++column) {
            const float moved = glm::distance(cloth->NodePosition(column, row), cloth->RestPosition(column, row));
            // Both maxima are kept across steps: a node that moves 0.1, then 0.35, then back to
            // 0.2 m leaves a bulge of 0.35, so the peak need not coincide with the goal.
            bulge = std::max(bulge, moved);
            if (cloth->IsPinned(column, row)) drift = std::max(drift, moved);
          }
        return scored && bulge > 0.3f;
      },
      5.0))
      << "scored: " << scored << ", the net bulged " << bulge << " m";
  // Exactly zero, with no tolerance: a pinned node may not move at all in any sampled step.
  EXPECT_EQ(drift, 0.0f) << "the frame holds the net's border";
}

}  // namespace
