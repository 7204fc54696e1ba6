/*
 * Steps a simulated engine frame by frame and checks moving obstacles through two small scenes. In
 * the first, a collider is moved by hand at a known speed and the container that lists it must
 * report that speed, its type and the collider's transform. In the second, a motion component
 * moves its own object, and the local position and angle are read after half a second.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "gameplay/obstacles/ObstacleContainer.h"
#include "gameplay/obstacles/ObstacleMotionBehaviour.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using Game::Zintar::Scripts::Behaviours::ObstacleContainer;
using Game::Zintar::Scripts::Behaviours::ObstacleMotionBehaviour;
using Game::Zintar::Scripts::Behaviours::ObstacleType;

TEST(ObstacleContainerTest, APieceMovingSteadilyIsMeasuredAtItsSpeed) {
  testing_support::SimulatedEngine sim;
  engine::GameObject* root = engine::GameObject::Create("Obstacle");
  // The root stays inactive while the type and the obstacle list are filled in, so the container's
  // first activation already finds its one collider listed.
  root->SetActive(false);
  engine::GameObject* piece = engine::GameObject::Create("Piece", root);
  piece->GetTransform().SetPosition({2.0f, 0.0f, 50.0f});
  auto* container = root->AddComponent<ObstacleContainer>();
  container->MotionType = ObstacleType::RotateAroundGoal;
  container->Obstacles.push_back(piece->AddComponent<engine::BoxCollider>());
  root->SetActive(true);
  ASSERT_EQ(container->ObstacleCount(), 1);
  EXPECT_EQ(container->Type(), ObstacleType::RotateAroundGoal);

  sim.StepFrames(5);  // past the first sample, taken from the zero positions the lists start with
  for (int frame = 0; frame < 30; ++frame) {
    // Each pass moves the piece by 6 times one frame's length and then steps that frame, so
    // distance over time is 6 for whatever frame length the engine uses.
    piece->GetTransform().Translate(
        {6.0f * static_cast<float>(testing_support::SimulatedEngine::kFrameSeconds), 0.0f, 0.0f});
    sim.StepFrames(1);
  }
  const auto obstacle = container->Get(0);
  EXPECT_NEAR(obstacle.Velocity.x, 6.0f, 0.01f) << "6 m/s sideways";
  EXPECT_NEAR(obstacle.Velocity.z, 0.0f, 1e-4f);
  EXPECT_EQ(obstacle.Transform.Get(), &piece->GetTransform());
}

TEST(ObstacleContainerTest, TheMotionSwingsAboutItsStartAndSpinsSteadily) {
  testing_support::SimulatedEngine sim;
  engine::GameObject* mover = engine::GameObject::Create("Mover");
  mover->GetTransform().SetLocalPosition({1.0f, 0.0f, 0.0f});
  auto* motion = mover->AddComponent<ObstacleMotionBehaviour>();
  motion->SwingAmplitude = {4.0f, 0.0f, 0.0f};
  motion->SwingPeriod = 2.0f;
  motion->SpinSpeed = 90.0f;
  mover->SetActive(false);
  mover->SetActive(true);
  sim.StepSeconds(0.5);  // a quarter of the swing: the far end
  // The swing is added to the starting position: 1 + 4 = 5 at the peak. The spin is 90 degrees a
  // second for 0.5 s, so 45.
  EXPECT_NEAR(mover->GetTransform().LocalPosition().x, 5.0f, 0.05f);
  EXPECT_NEAR(mover->GetTransform().LocalEulerAngles().y, 45.0f, 1.0f);
}

}  // namespace
