#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "tests/engine/physics/PhysicsTestScene.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using engine::CharacterJoint;
using engine::GameObject;
using engine::Rigidbody;
using engine::Vector3;

constexpr double kStep = 0.02;

// A kinematic hook at y = 5 and a 1 m dynamic box right below it, jointed at the box's top face.
class CharacterJointTest : public ::testing::Test {
 protected:
  CharacterJointTest() {
    hook = MakeBox("Hook", {0.0f, 5.0f, 0.0f}, true);
    limb = MakeBox("Limb", {0.0f, 4.0f, 0.0f}, false);
    joint = limb->AddComponent<CharacterJoint>(engine::CharacterJointDesc{.anchor = {0.0f, 0.5f, 0.0f}});
    joint->SetConnectedBody(hook->GetComponent<Rigidbody>());
  }

  static GameObject* MakeBox(const std::string& name, const Vector3& position, bool kinematic) {
    GameObject* box = GameObject::Create(name);
    box->GetTransform().SetPosition(position);
    box->AddComponent<engine::BoxCollider>(engine::BoxColliderDesc{.size = Vector3(1.0f)});
    box->AddComponent<Rigidbody>(engine::RigidbodyDesc{.isKinematic = kinematic});
    return box;
  }

  float LimbY() const { return limb->GetTransform().Position().y; }
  void Step(int frames) { sim.StepFrames(frames, kStep); }

  std::vector<std::string> log;  // outlives the engine
  testing_support::SimulatedEngine sim;
  engine::PhysicsWorld world{sim.engine};
  GameObject* hook = nullptr;
  GameObject* limb = nullptr;
  CharacterJoint* joint = nullptr;
};

TEST_F(CharacterJointTest, ALimbHangsFromItsBodyUntilItLetsGo) {
  Step(50);
  EXPECT_TRUE(joint->IsHolding());
  EXPECT_NEAR(LimbY(), 4.0f, 0.05f) << "a free box would have fallen 4.9 m in that second";

  joint->SetConnectedBody(nullptr);
  Step(25);
  EXPECT_FALSE(joint->IsHolding());
  EXPECT_EQ(world.JointCount(), 0u);
  EXPECT_LT(LimbY(), 3.0f);
}

TEST_F(CharacterJointTest, JointedBodiesPassThroughEachOtherButStillMeetTheRest) {
  auto* recorder = limb->AddComponent<physics_test::ContactRecorder>("Limb", log);
  limb->GetTransform().SetPosition({0.0f, 4.5f, 0.0f});  // half inside the hook
  physics_test::MakeGround();
  Step(25);
  EXPECT_TRUE(joint->IsHolding());
  for (const std::string& entry : log) EXPECT_EQ(entry.find(":Hook"), std::string::npos) << entry;

  joint->SetEnabled(false);
  limb->GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
  Step(50);
  EXPECT_NE(std::find(log.begin(), log.end(), "Limb.Enter:Ground"), log.end());
  EXPECT_FALSE(recorder->collisions.empty());
}

TEST_F(CharacterJointTest, TheJointWaitsForADynamicBodyAndIsRemadeWhenABodyIsRebuilt) {
  limb->GetComponent<Rigidbody>()->SetIsKinematic(true);
  Step(5);
  EXPECT_FALSE(joint->IsHolding()) << "two kinematic bodies need no joint";

  limb->GetComponent<Rigidbody>()->SetIsKinematic(false);
  Step(1);
  EXPECT_TRUE(joint->IsHolding());
  Step(50);
  EXPECT_NEAR(LimbY(), 4.0f, 0.05f);

  engine::Object::Destroy(hook);
  Step(2);
  EXPECT_FALSE(joint->IsHolding());
  EXPECT_EQ(world.JointCount(), 0u) << "the joint went with its body";
  Step(25);
  EXPECT_LT(LimbY(), 3.0f);
}

TEST_F(CharacterJointTest, ARemovedOrDisabledJointLetsGoInTheSimulation) {
  Step(2);
  ASSERT_EQ(world.JointCount(), 1u);
  joint->SetEnabled(false);
  EXPECT_EQ(world.JointCount(), 0u) << "at once";
  joint->SetEnabled(true);
  Step(1);
  EXPECT_TRUE(joint->IsHolding());

  engine::Object::Destroy(joint);
  Step(1);
  EXPECT_EQ(world.JointCount(), 0u);
  Step(25);
  EXPECT_LT(LimbY(), 3.0f);
}

}  // namespace
