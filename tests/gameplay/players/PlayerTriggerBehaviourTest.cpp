/*
 * Sends a ball through a shooter's trigger box in a simulated physics world and checks that
 * entering and leaving are each reported once, in that order. The trigger component passes on the
 * collider that touched it, and the test logs that collider's name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "gameplay/players/PlayerTriggerBehaviour.h"
#include "tests/engine/physics/PhysicsTestScene.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using Game::Scripts::Behaviours::Players::PlayerTriggerBehaviour;

TEST(PlayerTriggerBehaviourTest, ABallPassingThroughTheShootersTriggerIsReportedInAndOut) {
  testing_support::SimulatedEngine sim;
  engine::PhysicsWorld world{sim.engine};
  engine::GameObject* shooter = engine::GameObject::Create("Shooter");
  shooter->GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
  shooter->AddComponent<engine::BoxCollider>(engine::BoxColliderDesc{.size = engine::Vector3(1.0f), .isTrigger = true});
  shooter->AddComponent<engine::Rigidbody>(engine::RigidbodyDesc{.isKinematic = true});
  auto* trigger = shooter->AddComponent<PlayerTriggerBehaviour>();
  std::vector<std::string> log;
  auto in = trigger->TriggerEnter().Subscribe(
      [&](engine::Collider& other) { log.push_back("in:" + other.GetGameObject().Name()); });
  auto out = trigger->TriggerExit().Subscribe(
      [&](engine::Collider& other) { log.push_back("out:" + other.GetGameObject().Name()); });

  // The ball starts 3 m before the box's centre at the same height and, without gravity, stays
  // level. In 60 frames of 0.02 s it covers 6 * 1.2 = 7.2 m and ends near z = 4.2, well beyond the
  // box's far face at 0.5.
  physics_test::MakeBall({0.0f, 1.0f, -3.0f},
                         engine::RigidbodyDesc{.useGravity = false, .velocity = {0.0f, 0.0f, 6.0f}});
  sim.StepFrames(60, 0.02);
  EXPECT_EQ(log, (std::vector<std::string>{"in:Ball", "out:Ball"}));
}

}  // namespace
