/*
 * Checks how trigger relays report colliders that cross a volume, both the plain relay and the one
 * that filters by layer mask. A templated helper flies a ball through a trigger box and returns
 * the logged events, so both relay types go through the same scene. A last test fires the masked
 * relay by hand through its base type, without stepping the engine.
 */
#include "gameplay/relays/TriggerBehaviour.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "gameplay/relays/MaskedTriggerBehaviour.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using engine::GameObject;
using engine::Layers;
using Game::Scripts::Behaviours::MaskedTriggerBehaviour;
using Game::Scripts::Behaviours::TriggerBehaviour;
using Log = std::vector<std::string>;

class TriggerBehaviourTest : public ::testing::Test {
 protected:
  // Adds the relay to a trigger box, records its events and sends a ball of the layer through it.
  template <class Relay>
  Log PassThrough(int ballLayer, engine::LayerMask mask = 0) {
    Log raised;
    GameObject* volume = GameObject::Create("Volume");
    volume->AddComponent<engine::BoxCollider>(engine::BoxColliderDesc{.size = {2, 2, 2}, .isTrigger = true});
    auto* relay = volume->AddComponent<Relay>();
    // Only a relay type with a Mask member gets the mask; for the plain relay this line compiles
    // to nothing and the argument is ignored.
    if constexpr (requires { relay->Mask; }) relay->Mask = mask;
    auto enter = relay->TriggerEnter().Subscribe([&](engine::Collider& c) {
      raised.push_back("Enter:" + c.GetGameObject().Name());
    });
    auto exit = relay->TriggerExit().Subscribe([&](engine::Collider& c) {
      raised.push_back("Exit:" + c.GetGameObject().Name());
    });
    GameObject* ball = GameObject::Create("Ball");
    ball->SetLayer(ballLayer);
    ball->GetTransform().SetPosition({0, 0, -3});
    ball->AddComponent<engine::SphereCollider>(engine::SphereColliderDesc{.radius = 0.1f});
    // At 10 units a second the ball moves 0.2 per step, far less than the box's depth of 2, so it
    // can't skip the volume between two steps.
    ball->AddComponent<engine::Rigidbody>(engine::RigidbodyDesc{.useGravity = false, .velocity = {0, 0, 10}});
    // 60 steps of 0.02 s carry the ball about 12 units, from z = -3 to z = 9, well past the box,
    // which spans -1 to 1; a shorter run could end before the exit.
    sim.StepFrames(60, 0.02);
    engine::Object::Destroy(volume);
    engine::Object::Destroy(ball);
    sim.StepFrames(1, 0.02);
    return raised;
  }

  testing_support::SimulatedEngine sim;
  engine::PhysicsWorld world{sim.engine};
};

TEST_F(TriggerBehaviourTest, RelaysEveryColliderThatEntersAndLeaves) {
  EXPECT_EQ(PassThrough<TriggerBehaviour>(Layers::NameToLayer("Ball")), (Log{"Enter:Ball", "Exit:Ball"}));
}

TEST_F(TriggerBehaviourTest, TheMaskedRelayReportsOnlyTheLayersOfItsMask) {
  const int ball = Layers::NameToLayer("Ball");
  EXPECT_EQ(PassThrough<MaskedTriggerBehaviour>(ball, Layers::GetMask({"Ball"})), (Log{"Enter:Ball", "Exit:Ball"}));
  EXPECT_EQ(PassThrough<MaskedTriggerBehaviour>(ball, Layers::GetMask({"Field"})), Log{});
  // An empty mask means no layer, not every layer.
  EXPECT_EQ(PassThrough<MaskedTriggerBehaviour>(ball, 0), Log{});
}

TEST_F(TriggerBehaviourTest, TheMaskedRelayFiltersCallsMadeThroughTheBase) {
  Log raised;
  GameObject* volume = GameObject::Create("Volume");
  auto* relay = volume->AddComponent<MaskedTriggerBehaviour>();
  relay->Mask = Layers::GetMask({"Ball"});
  auto enter = relay->TriggerEnter().Subscribe([&](engine::Collider& c) { raised.push_back(c.GetGameObject().Name()); });
  GameObject* ball = GameObject::Create("Ball");
  ball->SetLayer(Layers::NameToLayer("Ball"));
  auto* ballCollider = ball->AddComponent<engine::SphereCollider>();
  GameObject* ground = GameObject::Create("Ground");
  ground->SetLayer(Layers::NameToLayer("Field"));
  auto* groundCollider = ground->AddComponent<engine::BoxCollider>();

  // Calling through the base reference must still reach the masked relay's filter. The ground is
  // fired first and has to be dropped, which leaves the ball as the sole entry.
  TriggerBehaviour& base = *relay;
  base.FireTriggerEnter(*groundCollider);
  base.FireTriggerEnter(*ballCollider);
  EXPECT_EQ(raised, Log{"Ball"});
}

}  // namespace
