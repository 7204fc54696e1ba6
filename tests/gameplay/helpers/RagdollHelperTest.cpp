/*
 * Drives a RagdollHelper on a small two-part rig through its whole cycle: inert under the
 * animation, limp under physics, blending back, and animated again. The fixture builds ground, rig
 * and physics world, and steps once so that the helper has started before a test body runs. The
 * tests then switch the ragdoll on and off and watch the bodies, colliders, animator and the
 * helper's static events. Stepped time matters throughout, because falling and blending both need
 * frames to finish.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "gameplay/helpers/RagdollHelper.h"
#include "gameplay/relays/ColliderBehaviour.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using engine::GameObject;
using engine::Rigidbody;
using engine::Vector3;
using Game::Scripts::Helpers::RagdollHelper;
using Game::Scripts::Helpers::RagdollState;

// At this step 50 frames make one second and 100 frames make two.
constexpr double kStep = 0.02;

// The controller has one idle state and the two float parameters the helper sets when a get-up
// starts; the tests read them back through the animator.
std::shared_ptr<const engine::AnimatorController> GetUpController() {
  auto controller = std::make_shared<engine::AnimatorController>();
  for (const char* name : {"GetUpFromBack", "GetUpFromBelly"}) {
    engine::AnimatorParameter parameter;
    parameter.name = name;
    parameter.type = engine::AnimatorParameterType::Float;
    controller->parameters.push_back(parameter);
  }
  engine::AnimatorState idle;
  idle.name = "Idle";
  controller->states.push_back(idle);
  return controller;
}

/// Plays the animation's part while enabled: every frame it puts the hips back on their animated pose above the root.
class AnimatedHips : public engine::Component {
 public:
  explicit AnimatedHips(GameObject& hips) : hips_(&hips.GetTransform()) {}

 protected:
  // The pose is local to the rig, so the hips end up one unit above wherever the root has been
  // moved.
  void OnUpdate() override {
    hips_->SetLocalPosition({0.0f, 1.0f, 0.0f});
    hips_->SetLocalRotation(engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
  }

 private:
  engine::Transform* hips_;
};

// A rig standing on a "Field" ground at y = 0: hips (a 4 kg box) with a head (a 1 kg ball) jointed above, and toe
// markers under the hips.
class RagdollHelperTest : public ::testing::Test {
 protected:
  RagdollHelperTest() {
    GameObject* ground = GameObject::Create("Ground");
    ground->SetLayer(engine::Layers::NameToLayer("Field"));
    // The box is one unit high, so a centre at -0.5 puts its top face at y = 0.
    ground->GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    ground->AddComponent<engine::BoxCollider>(engine::BoxColliderDesc{.size = {40.0f, 1.0f, 40.0f}});

    rig = GameObject::Create("Rig");
    rig->GetTransform().SetPosition({2.0f, 0.0f, 0.0f});
    animator = rig->AddComponent<engine::Animator>(GetUpController());
    hips = Part("Hips", rig, {2.0f, 1.0f, 0.0f}, 4.0f);
    hips->AddComponent<engine::BoxCollider>(engine::BoxColliderDesc{.size = {0.6f, 0.4f, 0.3f}});
    head = Part("Head", hips, {2.0f, 1.6f, 0.0f}, 1.0f);
    head->AddComponent<engine::SphereCollider>(engine::SphereColliderDesc{.radius = 0.15f});
    // The anchor lies 0.3 below the head's centre, at height 1.3, which is also 0.3 above the
    // hips' centre.
    head->AddComponent<engine::CharacterJoint>(engine::CharacterJointDesc{.anchor = {0.0f, -0.3f, 0.0f}})
        ->SetConnectedBody(hips->GetComponent<Rigidbody>());
    for (auto [name, x] : {std::pair{"LeftToes", 1.9f}, std::pair{"RightToes", 2.1f}})
      GameObject::Create(name, hips)->GetTransform().SetPosition({x, 0.05f, 0.1f});
    // The helper goes on last, when the bodies, colliders, joint and toe markers are already there
    // for it to find, and the single step lets it start.
    ragdoll = rig->AddComponent<RagdollHelper>();
    Step(1);
  }

  // Positions are given in world space after parenting, so a part's local offset follows from its
  // parent: hips at (2, 1, 0) under a rig at (2, 0, 0) sit at local (0, 1, 0). The body is created
  // non-kinematic; making it kinematic is left to the helper.
  static GameObject* Part(const char* name, GameObject* parent, const Vector3& position, float mass) {
    GameObject* part = GameObject::Create(name, parent);
    part->GetTransform().SetPosition(position);
    part->AddComponent<Rigidbody>(engine::RigidbodyDesc{.mass = mass});
    return part;
  }

  void Step(int frames) { sim.StepFrames(frames, kStep); }

  testing_support::LogRecorder logs;
  // The world is built from this engine, so the engine has to be declared before it and is
  // destroyed after it.
  testing_support::SimulatedEngine sim;
  engine::PhysicsWorld world{sim.engine};
  GameObject* rig = nullptr;
  engine::Animator* animator = nullptr;
  GameObject* hips = nullptr;
  GameObject* head = nullptr;
  RagdollHelper* ragdoll = nullptr;
};

TEST_F(RagdollHelperTest, AtStartTheRagdollIsInertAndEveryPartReportsTheField) {
  for (GameObject* part : {hips, head}) {
    EXPECT_TRUE(part->GetComponent<Rigidbody>()->IsKinematic()) << part->Name();
    EXPECT_FALSE(part->GetComponent<engine::Collider>()->Enabled()) << part->Name();
    // The fixture adds no relay, so finding one here shows that the helper attached it.
    auto* relay = part->GetComponent<Game::Scripts::Behaviours::ColliderBehaviour>();
    ASSERT_NE(relay, nullptr) << part->Name();
    EXPECT_EQ(relay->Mask, engine::Layers::GetMask({"Field"}));
  }
  // The sum of both parts: 4 kg of hips and 1 kg of head.
  EXPECT_FLOAT_EQ(ragdoll->Mass(), 5.0f);
  // A free body would fall visibly within this second, so an unchanged position shows that gravity
  // has no hold on the parts.
  Step(50);
  EXPECT_EQ(hips->GetTransform().Position(), Vector3(2.0f, 1.0f, 0.0f)) << "the animation holds it";
  EXPECT_EQ(ragdoll->State(), RagdollState::Animated);
  EXPECT_FALSE(ragdoll->IsGrounded());
}

TEST_F(RagdollHelperTest, EnablingHandsTheBodyToPhysicsUntilItLiesOnTheField) {
  int ragdolled = 0;
  // The event is shared by all ragdolls, so the comparison adds one only when the sender is this
  // rig's helper.
  auto limp = RagdollHelper::Ragdolled().Subscribe([&](RagdollHelper& which) { ragdolled += &which == ragdoll; });
  ragdoll->SetRagdollEnabled(true);
  // Enabling an already limp ragdoll must not raise the event again, hence the count of one.
  ragdoll->SetRagdollEnabled(true);
  EXPECT_EQ(ragdolled, 1);
  EXPECT_TRUE(ragdoll->RagdollEnabled());
  EXPECT_FALSE(animator->Enabled());
  for (GameObject* part : {hips, head}) {
    EXPECT_FALSE(part->GetComponent<Rigidbody>()->IsKinematic()) << part->Name();
    EXPECT_TRUE(part->GetComponent<engine::Collider>()->Enabled()) << part->Name();
  }
  Step(100);
  EXPECT_TRUE(ragdoll->IsGrounded());
  EXPECT_LT(hips->GetTransform().Position().y, 0.5f);
  // Both lever arms are 0.3 long, so an intact joint keeps the centres at most 0.6 apart; the rest
  // of the 0.75 is room for the solver to give a little.
  EXPECT_LT(glm::distance(head->GetTransform().Position(), hips->GetTransform().Position()), 0.75f)
      << "the head stays on its joint";
}

TEST_F(RagdollHelperTest, DisablingBlendsBackWithTheRootUnderTheFallenHipsAndTheGetUpStarted) {
  int back = 0;
  auto recovered = RagdollHelper::RagdollDisabled().Subscribe([&](RagdollHelper& which) { back += &which == ragdoll; });
  ragdoll->SetRagdollEnabled(false);
  EXPECT_EQ(ragdoll->State(), RagdollState::Animated) << "nothing to blend back from";

  ragdoll->SetRagdollEnabled(true);
  // The sideways push carries the hips away from the root's x of 2, so that the root's later move
  // under them can be told from standing still.
  hips->GetComponent<Rigidbody>()->SetVelocity({3.0f, 0.0f, 0.0f});
  Step(100);
  const Vector3 fallenHips = hips->GetTransform().Position();
  ragdoll->SetRagdollEnabled(false);
  rig->AddComponent<AnimatedHips>(*hips);
  EXPECT_EQ(ragdoll->State(), RagdollState::BlendToAnim);
  EXPECT_TRUE(animator->Enabled());
  EXPECT_TRUE(hips->GetComponent<Rigidbody>()->IsKinematic());
  // Hips whose forward axis points upwards belong to a body lying on its back. The fall may end
  // either way, so the expected parameter is chosen from the pose, and the other one must be zero.
  const bool onBack = hips->GetTransform().Forward().y > 0.0f;
  EXPECT_EQ(animator->GetFloat(onBack ? "GetUpFromBack" : "GetUpFromBelly"), 1.0f);
  EXPECT_EQ(animator->GetFloat(onBack ? "GetUpFromBelly" : "GetUpFromBack"), 0.0f);

  // In this frame AnimatedHips writes the upright pose, yet the hips must still be seen where they
  // fell, so the blend has to start from the fallen pose and not from the animated one.
  Step(1);
  EXPECT_NEAR(rig->GetTransform().Position().x, fallenHips.x, 1e-3f) << "the root follows the fallen hips";
  EXPECT_NEAR(rig->GetTransform().Position().z, fallenHips.z, 1e-3f);
  EXPECT_NEAR(rig->GetTransform().Position().y, 0.0f, 1e-3f) << "standing on the field, not on its own parts";
  EXPECT_LT(glm::distance(hips->GetTransform().Position(), fallenHips), 1e-3f) << "the hips still lie where they fell";
  // Together with the step above this gives 0.62 s, enough for the blend to run out.
  Step(30);
  EXPECT_EQ(ragdoll->State(), RagdollState::Animated);
  // The subscription was there from the start, so the count also covers the first disable, which
  // had nothing to blend.
  EXPECT_EQ(back, 1);
  EXPECT_FALSE(ragdoll->IsGrounded()) << "the contacts are forgotten";
}

TEST_F(RagdollHelperTest, ResetReturnsALimpBodyToTheAnimationAtOnce) {
  ragdoll->SetRagdollEnabled(true);
  Step(100);
  ragdoll->Reset();
  // No frame is stepped after the reset, so the state, animator, bodies and contacts must all be
  // back when the call returns; there is no blend on this path.
  EXPECT_EQ(ragdoll->State(), RagdollState::Animated);
  EXPECT_TRUE(animator->Enabled());
  EXPECT_TRUE(hips->GetComponent<Rigidbody>()->IsKinematic());
  EXPECT_FALSE(ragdoll->IsGrounded());
  ragdoll->SetRagdollEnabled(true);
  EXPECT_TRUE(ragdoll->RagdollEnabled()) << "it can go limp again";
}

}  // namespace
