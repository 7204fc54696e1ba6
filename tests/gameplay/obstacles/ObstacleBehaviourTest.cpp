/*
 * Fires simulated balls at a box and follows the short squash that a hit sets off, through the
 * piece's scale and the running flag of its tween. The hits come from the physics world and the
 * scale from the tween manager, both driven by the same stepped engine, so nothing happens until a
 * test calls Step.
 */
#include "gameplay/obstacles/ObstacleBehaviour.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/tween/TweenManager.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using Game::Zintar::Scripts::Behaviours::ObstacleBehaviour;

constexpr double kStep = 0.02;

// A 2 m obstacle piece on a kinematic body at the origin, and balls fired at it along z.
class ObstacleBehaviourTest : public ::testing::Test {
 protected:
  // The kinematic body is on the parent, while the collider and the squash are on the child. The
  // child's scale differs between axes, so a restore that used one size for all of them would
  // show.
  ObstacleBehaviourTest() {
    GameObject* obstacle = GameObject::Create("Obstacle");
    obstacle->AddComponent<engine::Rigidbody>(engine::RigidbodyDesc{.isKinematic = true});
    piece = GameObject::Create("Piece", obstacle);
    piece->GetTransform().SetLocalScale({2.0f, 2.0f, 0.5f});
    piece->AddComponent<engine::BoxCollider>();
    squash = piece->AddComponent<ObstacleBehaviour>();
  }

  // A ball of the layer's name, `distance` m in front of the piece, flying at it at 30 m/s without gravity.
  GameObject* Fire(std::string_view layer, float x = 0.0f, float distance = 3.0f) {
    GameObject* ball = GameObject::Create("Ball");
    ball->SetLayer(engine::Layers::NameToLayer(layer));
    ball->GetTransform().SetPosition({x, 0.0f, -distance});
    ball->AddComponent<engine::SphereCollider>()->SetRadius(0.11f);
    ball->AddComponent<engine::Rigidbody>(
        engine::RigidbodyDesc{.mass = 0.43f, .useGravity = false, .velocity = {0.0f, 0.0f, 30.0f}});
    return ball;
  }

  float ScaleX() const { return piece->GetTransform().LocalScale().x; }
  void Step(int frames = 1) { sim.StepFrames(frames, kStep); }

  testing_support::SimulatedEngine sim;
  // The tween manager and the physics world are built from sim's engine, so sim has to stay
  // declared before them.
  engine::tween::TweenManager tweens{sim.engine};
  engine::PhysicsWorld world{sim.engine};
  GameObject* piece = nullptr;
  ObstacleBehaviour* squash = nullptr;
};

TEST_F(ObstacleBehaviourTest, ABallHitSquashesThePieceAndBringsItBack) {
  Fire("Ball");
  float smallest = ScaleX();
  int frames = 0;
  while (!squash->IsTweenRunning() && frames++ < 20) Step();
  ASSERT_TRUE(squash->IsTweenRunning()) << "the ball reached the piece";
  // The frame of the hit is not fixed, so the loop above waits for it; these ten frames, 0.2 s,
  // then cover twice the length of a squash.
  for (int i = 0; i < 10; ++i) {
    Step();
    smallest = std::min(smallest, ScaleX());
  }
  EXPECT_NEAR(smallest, 1.8f, 0.05f) << "down to 90 % of its 2 m";
  EXPECT_FALSE(squash->IsTweenRunning()) << "0.1 s later the squash is over";
  EXPECT_FLOAT_EQ(ScaleX(), 2.0f);
  EXPECT_FLOAT_EQ(piece->GetTransform().LocalScale().z, 0.5f) << "every axis comes back to its own size";
}

TEST_F(ObstacleBehaviourTest, OnlyBallsSquashIt) {
  Fire("Default");
  // In 0.4 s the ball covers up to 12 m at 30 m/s, far more than the 3 m to the piece, so the
  // check is not made before it gets there.
  Step(20);
  EXPECT_FALSE(squash->IsTweenRunning());
  EXPECT_FLOAT_EQ(ScaleX(), 2.0f);
}

TEST_F(ObstacleBehaviourTest, TwoBallsInOneSquashMakeOneSquash) {
  // Half a metre to either side, both balls meet the 2 m wide piece without touching each other.
  // The second starts 1.2 m further back, which is 0.04 s at 30 m/s, so it arrives while the first
  // squash is running.
  Fire("Ball", -0.5f);
  Fire("Ball", 0.5f, 4.2f);  // hits 0.04 s after the first
  int squashedFrames = 0;
  for (int frame = 0; frame < 30; ++frame) {
    Step();
    // The small margin keeps rounding near full size from counting as a squashed frame.
    if (ScaleX() < 2.0f - 1e-4f) ++squashedFrames;
  }
  // One squash of 0.1 s is five frames small; a second one started by the later ball would add two more.
  EXPECT_GE(squashedFrames, 4);
  EXPECT_LE(squashedFrames, 5);
  EXPECT_FLOAT_EQ(ScaleX(), 2.0f);
}

TEST_F(ObstacleBehaviourTest, ASquashCutShortByADisableLeavesThePieceWhole) {
  Fire("Ball");
  int frames = 0;
  while (!squash->IsTweenRunning() && frames++ < 20) Step();
  Step();
  // Without a piece that is really smaller at this point, the checks after the disable would pass
  // without proving anything.
  ASSERT_LT(ScaleX(), 2.0f);
  piece->SetActive(false);
  piece->SetActive(true);
  // No frame is stepped after the switch off and on, so the full size has to come from the switch
  // itself and not from a tween that runs to its end.
  EXPECT_FLOAT_EQ(ScaleX(), 2.0f);
  EXPECT_FALSE(squash->IsTweenRunning());
}

}  // namespace
