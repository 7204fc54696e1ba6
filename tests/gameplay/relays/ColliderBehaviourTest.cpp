/*
 * Checks that a collision relay passes on enter, stay and exit only when the other object's layer
 * is in its mask. A shared helper builds a ground box and a small sphere carrying the relay, steps
 * the simulated engine through contact and separation, and returns the events as a log. The tests
 * compare whole logs, so the order of events counts too.
 */
#include "gameplay/relays/ColliderBehaviour.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using engine::GameObject;
using engine::LayerMask;
using engine::Layers;
using Game::Scripts::Behaviours::ColliderBehaviour;
using Log = std::vector<std::string>;

class ColliderBehaviourTest : public ::testing::Test {
 protected:
  // A body resting on ground of the layer, lifted away after a few steps; returns what its relay raised.
  Log Touch(int groundLayer, LayerMask mask) {
    Log raised;
    GameObject* ground = GameObject::Create("Ground");
    ground->SetLayer(groundLayer);
    ground->GetTransform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>(engine::BoxColliderDesc{.size = {10, 1, 10}});
    GameObject* body = GameObject::Create("Body");
    // The ground's top face is at y = 0 (centre -0.5, height 1), so a sphere of radius 0.1 centred
    // at 0.1 just touches it; without gravity it stays there.
    body->GetTransform().SetPosition({0, 0.1f, 0});
    body->AddComponent<engine::SphereCollider>(engine::SphereColliderDesc{.radius = 0.1f});
    body->AddComponent<engine::Rigidbody>(engine::RigidbodyDesc{.useGravity = false});
    auto* relay = body->AddComponent<ColliderBehaviour>();
    relay->Mask = mask;
    auto enter = relay->ColliderEnter().Subscribe([&](const engine::Collision& c) {
      raised.push_back("Enter:" + c.GetGameObject()->Name());
    });
    // Stay can be raised on several steps of one contact; consecutive repeats collapse into one
    // entry, so the log doesn't depend on the step count.
    auto stay = relay->ColliderStay().Subscribe([&](const engine::Collision&) {
      if (raised.empty() || raised.back() != "Stay") raised.push_back("Stay");
    });
    auto exit = relay->ColliderExit().Subscribe([&](const engine::Collision&) { raised.push_back("Exit"); });
    sim.StepFrames(3, 0.02);
    body->GetTransform().SetPosition({0, 3, 0});
    sim.StepFrames(2, 0.02);
    engine::Object::Destroy(ground);
    engine::Object::Destroy(body);
    sim.StepFrames(1, 0.02);
    return raised;
  }

  // The world is built from sim.engine, so sim has to be declared first.
  testing_support::SimulatedEngine sim;
  engine::PhysicsWorld world{sim.engine};
};

TEST_F(ColliderBehaviourTest, AMaskHoldingTheOtherLayerRaisesEveryEventOnAnyLayer) {
  for (int layer = 0; layer < Layers::kCount; ++layer) {
    SCOPED_TRACE(layer);
    // The second bit shows that the mask is tested for membership, not for equality with the
    // layer; the modulo keeps its index below kCount.
    EXPECT_EQ(Touch(layer, Layers::MaskOf(layer) | Layers::MaskOf((layer + 5) % Layers::kCount)),
              (Log{"Enter:Ground", "Stay", "Exit"}));
  }
}

TEST_F(ColliderBehaviourTest, AnEmptyMaskOrOneWithoutTheOtherLayerRaisesNothing) {
  const int field = Layers::NameToLayer("Field");
  EXPECT_EQ(Touch(field, 0), Log{});
  EXPECT_EQ(Touch(field, Layers::GetMask({"Ball", "Default"})), Log{});
  EXPECT_EQ(Touch(field, Layers::GetMask({"Field"})), (Log{"Enter:Ground", "Stay", "Exit"}));
}

}  // namespace
