/*
 * Checks that a limb connected through JointUtils hangs from a fixed body, falls once its joint is
 * destroyed, and that connecting an object without a joint only logs a warning.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "gameplay/helpers/JointUtils.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using engine::GameObject;
using engine::Rigidbody;
using Game::Scripts::Helpers::JointUtils;

GameObject* MakeBody(const char* name, float y, bool kinematic) {
  GameObject* object = GameObject::Create(name);
  object->GetTransform().SetPosition({0.0f, y, 0.0f});
  object->AddComponent<engine::BoxCollider>(engine::BoxColliderDesc{.size = engine::Vector3(1.0f)});
  object->AddComponent<Rigidbody>(engine::RigidbodyDesc{.isKinematic = kinematic});
  return object;
}

TEST(JointUtilsTest, ConnectingHangsTheLimbAndDestroyingTheJointDropsIt) {
  testing_support::LogRecorder logs;
  testing_support::SimulatedEngine sim;
  engine::PhysicsWorld world{sim.engine};
  GameObject* body = MakeBody("Body", 5.0f, true);
  GameObject* limb = MakeBody("Limb", 4.0f, false);
  // The anchor is local to the limb: 4.0 + 0.5 puts it at height 4.5, where the two unit boxes
  // meet.
  auto* joint = limb->AddComponent<engine::CharacterJoint>(engine::CharacterJointDesc{.anchor = {0.0f, 0.5f, 0.0f}});

  JointUtils::ConnectJoint(*limb, body->GetComponent<Rigidbody>());
  sim.StepFrames(25, 0.02);
  EXPECT_TRUE(joint->IsHolding());
  EXPECT_NEAR(limb->GetTransform().Position().y, 4.0f, 0.05f);

  JointUtils::DestroyJoint(*joint);
  // These 25 steps of 0.02 s make half a second, in which a free body drops about 1.2 units under
  // normal gravity, well past the 3.5 limit.
  sim.StepFrames(25, 0.02);
  EXPECT_EQ(joint->ConnectedBody(), nullptr);
  EXPECT_LT(limb->GetTransform().Position().y, 3.5f);
  EXPECT_TRUE(logs.Entries().empty());

  // The body carries no joint, so this call takes the warning path, which is why the log is
  // checked for emptiness before it.
  JointUtils::ConnectJoint(*body, limb->GetComponent<Rigidbody>());
  EXPECT_TRUE(logs.Contains(engine::LogType::Warning, "There is no Joint attached to this game object"));
}

}  // namespace
