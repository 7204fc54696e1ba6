#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsTestScene.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using engine::GameObject;
using engine::Rigidbody;
using engine::RigidbodyDesc;
using engine::Vector3;
using physics_test::ContactRecorder;
using physics_test::kBallRadius;
using physics_test::MakeBall;
using physics_test::MakeGround;
using Log = std::vector<std::string>;

constexpr double kStep = 0.02;

// Contacts are delivered only to components whose type overrides a contact callback, however it does so.
class ExitListener : public engine::Component {
 private:
  void OnTriggerExit(engine::Collider&) override {}
};
class QuietExitListener final : public ExitListener {};
static_assert(engine::HearsContactsOf<ContactRecorder>());
static_assert(engine::HearsContactsOf<QuietExitListener>());
static_assert(!engine::HearsContactsOf<Rigidbody>());

class PhysicsWorldContactTest : public ::testing::Test {
 protected:
  Log log;  // outlives the engine
  testing_support::SimulatedEngine sim;
  engine::PhysicsWorld world{sim.engine};

  int Count(const std::string& entry) const { return static_cast<int>(std::count(log.begin(), log.end(), entry)); }
};

// Collapses runs of the same entry into one, so a log reads as the order of kinds of callbacks.
Log Runs(const Log& log) {
  Log runs;
  for (const std::string& entry : log)
    if (runs.empty() || runs.back() != entry) runs.push_back(entry);
  return runs;
}

TEST_F(PhysicsWorldContactTest, AContactBeginsStaysAndEndsAndBothSidesLearnTheOtherObject) {
  GameObject* ground = MakeGround();
  ground->SetTag("Field");
  ground->SetLayer(engine::Layers::NameToLayer("Field"));
  auto* groundRecorder = ground->AddComponent<ContactRecorder>("ground", log);
  GameObject* ball = MakeBall({0.0f, 0.5f, 0.0f});
  ball->SetTag("Ball");
  auto* ballRecorder = ball->AddComponent<ContactRecorder>("ball", log);

  sim.StepFrames(40, kStep);  // falls, lands, rests
  ball->GetComponent<Rigidbody>()->SetUseGravity(false);
  ball->GetComponent<Rigidbody>()->SetVelocity({0.0f, 0.0f, 0.0f});
  ball->GetTransform().SetPosition({0.0f, 3.0f, 0.0f});  // lifted away
  sim.StepFrames(2, kStep);

  Log ballSide;
  for (const std::string& entry : log)
    if (entry.starts_with("ball.")) ballSide.push_back(entry);
  EXPECT_EQ(Runs(ballSide), (Log{"ball.Enter:Ground", "ball.Stay:Ground", "ball.Exit:Ground"}));
  EXPECT_GT(Count("ball.Stay:Ground"), 10);
  EXPECT_EQ(Count("ground.Enter:Ball"), 1);
  EXPECT_EQ(Count("ground.Exit:Ball"), 1);
  EXPECT_EQ(log.front(), "ground.Enter:Ball") << "each step delivers the pair in the same order";
  EXPECT_EQ(log[1], "ball.Enter:Ground");

  const engine::Collision& landing = ballRecorder->collisions.front();
  EXPECT_EQ(landing.GetGameObject()->Name(), "Ground");
  EXPECT_EQ(landing.GetGameObject()->Tag(), "Field");
  EXPECT_EQ(landing.GetGameObject()->Layer(), engine::Layers::NameToLayer("Field"));
  EXPECT_EQ(landing.GetRigidbody(), nullptr) << "the ground is static";
  ASSERT_FALSE(landing.contacts.empty());
  EXPECT_NEAR(landing.contacts[0].normal.y, 1.0f, 1e-3f) << "points from the ground towards the ball";
  EXPECT_NEAR(landing.contacts[0].point.y, 0.0f, 0.02f);
  const float impactSpeed = std::sqrt(2.0f * 9.81f * (0.5f - kBallRadius));
  EXPECT_NEAR(landing.relativeVelocity.y, impactSpeed, 0.15f) << "the ground's velocity minus the ball's";

  const engine::Collision& seenByGround = groundRecorder->collisions.front();
  EXPECT_EQ(seenByGround.GetGameObject(), ball);
  EXPECT_EQ(seenByGround.GetRigidbody(), ball->GetComponent<Rigidbody>());
  EXPECT_NEAR(seenByGround.contacts[0].normal.y, -1.0f, 1e-3f);
  EXPECT_NEAR(seenByGround.relativeVelocity.y, -impactSpeed, 0.15f);
  EXPECT_TRUE(groundRecorder->collisions.back().contacts.empty()) << "an exit has no contact points";
}

TEST_F(PhysicsWorldContactTest, ABallFlyingThroughATriggerEntersAndExitsOnceOnEachSide) {
  GameObject* goal = GameObject::Create("Goal");
  goal->GetTransform().SetPosition({0.0f, 1.0f, 5.0f});
  goal->AddComponent<engine::BoxCollider>(engine::BoxColliderDesc{.size = {7.3f, 2.4f, 1.0f}, .isTrigger = true});
  goal->AddComponent<ContactRecorder>("goal", log);
  GameObject* ball = MakeBall({0.0f, 1.0f, 0.0f}, {.useGravity = false, .velocity = {0.0f, 0.0f, 10.0f}});
  ball->AddComponent<ContactRecorder>("ball", log);

  sim.StepFrames(100, kStep);
  EXPECT_EQ(log, (Log{"goal.TriggerEnter:Ball", "ball.TriggerEnter:Goal", "goal.TriggerExit:Ball",
                      "ball.TriggerExit:Goal"}));
  EXPECT_NEAR(ball->GetComponent<Rigidbody>()->Velocity().z, 10.0f, 1e-4f) << "a trigger does not slow the ball";
}

TEST_F(PhysicsWorldContactTest, TriggersReportBodiesMovedByARigidbodyButNotStaticColliders) {
  struct Case {
    const char* name;
    bool rigidbody;
    bool kinematic;
    bool reported;
  };
  for (const Case c : {Case{"dynamic", true, false, true}, Case{"kinematic", true, true, true},
                       Case{"static", false, false, false}}) {
    SCOPED_TRACE(c.name);
    log.clear();
    GameObject* zone = GameObject::Create("Zone");
    zone->AddComponent<engine::BoxCollider>(engine::BoxColliderDesc{.size = {2.0f, 2.0f, 2.0f}, .isTrigger = true});
    zone->AddComponent<ContactRecorder>("zone", log);
    GameObject* mover = GameObject::Create("Mover");
    mover->GetTransform().SetPosition({-3.0f, 0.0f, 0.0f});
    mover->AddComponent<engine::BoxCollider>(engine::BoxColliderDesc{.size = {0.5f, 0.5f, 0.5f}});
    if (c.rigidbody) mover->AddComponent<Rigidbody>(RigidbodyDesc{.isKinematic = c.kinematic, .useGravity = false});
    sim.StepFrames(2, kStep);
    mover->GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    sim.StepFrames(2, kStep);
    mover->GetTransform().SetPosition({3.0f, 0.0f, 0.0f});
    sim.StepFrames(2, kStep);
    const Log expected = c.reported ? Log{"zone.TriggerEnter:Mover", "zone.TriggerExit:Mover"} : Log{};
    EXPECT_EQ(log, expected);
    engine::Object::Destroy(zone);
    engine::Object::Destroy(mover);
    sim.StepFrames(1, kStep);
  }
}

TEST_F(PhysicsWorldContactTest, ACollisionReachesTheRigidbodysObjectAsWellAsTheChildCollidersObject) {
  GameObject* keeper = GameObject::Create("Keeper");
  keeper->AddComponent<Rigidbody>(RigidbodyDesc{.isKinematic = true});
  keeper->AddComponent<ContactRecorder>("keeper", log);
  GameObject* hands = GameObject::Create("Hands", keeper);
  hands->GetTransform().SetLocalPosition({0.0f, 1.0f, 0.0f});
  hands->AddComponent<engine::BoxCollider>(engine::BoxColliderDesc{.size = {1.0f, 0.3f, 0.3f}});
  hands->AddComponent<ContactRecorder>("hands", log);
  GameObject* ball = MakeBall({0.0f, 1.0f, -2.0f}, {.useGravity = false, .velocity = {0.0f, 0.0f, 10.0f}});

  sim.StepFrames(20, kStep);
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log[0], "hands.Enter:Ball");
  EXPECT_EQ(log[1], "keeper.Enter:Ball");
  EXPECT_NEAR(ball->GetComponent<Rigidbody>()->Velocity().z, 0.0f, 0.01f) << "the hands stopped the ball";
  EXPECT_LT(ball->GetTransform().Position().z, -0.15f - kBallRadius + 0.01f);
}

// The collider's own object stays as it was; only the object above it gains a working rigidbody, long after the
// collider's body was built. The body must belong to that rigidbody from the next step on.
TEST_F(PhysicsWorldContactTest, ARigidbodySwitchedOnAboveAColliderTakesItOverAtTheNextStep) {
  GameObject* keeper = GameObject::Create("Keeper");
  auto* body = keeper->AddComponent<Rigidbody>(RigidbodyDesc{.isKinematic = true});
  body->SetEnabled(false);
  keeper->AddComponent<ContactRecorder>("keeper", log);
  GameObject* hands = GameObject::Create("Hands", keeper);
  hands->GetTransform().SetLocalPosition({0.0f, 1.0f, 0.0f});
  hands->AddComponent<engine::BoxCollider>(engine::BoxColliderDesc{.size = {1.0f, 0.3f, 0.3f}});
  GameObject* ball = MakeBall({0.0f, 1.0f, -4.0f}, {.useGravity = false, .velocity = {0.0f, 0.0f, 10.0f}});
  auto* ballRecorder = ball->AddComponent<ContactRecorder>("ball", log);
  sim.StepFrames(10, kStep);
  ASSERT_TRUE(log.empty());

  body->SetEnabled(true);
  sim.StepFrames(20, kStep);
  EXPECT_EQ(Count("keeper.Enter:Ball"), 1);
  ASSERT_FALSE(ballRecorder->collisions.empty());
  EXPECT_EQ(ballRecorder->collisions[0].rigidbody.Get(), body);
}

TEST_F(PhysicsWorldContactTest, CallbacksAreSkippedForAnObjectDestroyedInTheSameStepAndDestroysInACallbackWait) {
  GameObject* ground = MakeGround();
  ground->AddComponent<ContactRecorder>("ground", log);
  GameObject* doomed = MakeBall({-1.0f, kBallRadius, 0.0f}, {}, 0.0f, "Doomed");  // touching from the start
  doomed->AddComponent<ContactRecorder>("doomed", log);
  engine::Object::Destroy(doomed);
  sim.StepFrames(1, kStep);
  EXPECT_EQ(log, Log{}) << "its contact in the step before it went is not delivered";

  GameObject* ball = MakeBall({1.0f, kBallRadius, 0.0f});
  ball->AddComponent<ContactRecorder>("ball", log);
  engine::Ref<GameObject> ballRef = ball;
  bool aliveAfterTheStep = false;
  ground->GetComponent<ContactRecorder>()->onEnter = [](const engine::Collision& collision) {
    engine::Object::Destroy(collision.GetGameObject());
  };
  const auto hook = sim.engine.AddHook(engine::FramePhase::Tweens, [&] { aliveAfterTheStep = ballRef.Get() != nullptr; });
  sim.StepFrames(1, kStep);
  sim.engine.RemoveHook(hook);
  EXPECT_EQ(log, Log{"ground.Enter:Ball"}) << "the ball was destroyed by the ground's callback before its own";
  EXPECT_TRUE(aliveAfterTheStep) << "the destroy waited for the end of the frame";
  EXPECT_EQ(ballRef.Get(), nullptr);
}

TEST_F(PhysicsWorldContactTest, ADeactivatedColliderGetsNoExitAndEntersAgainWhenItComesBack) {
  GameObject* zone = GameObject::Create("Zone");
  zone->AddComponent<engine::BoxCollider>(engine::BoxColliderDesc{.size = {2.0f, 2.0f, 2.0f}, .isTrigger = true});
  zone->AddComponent<ContactRecorder>("zone", log);
  GameObject* ball = MakeBall({0.0f, 0.0f, 0.0f}, {.useGravity = false});
  sim.StepFrames(3, kStep);
  ball->SetActive(false);
  sim.StepFrames(3, kStep);
  ball->SetActive(true);
  sim.StepFrames(3, kStep);
  EXPECT_EQ(log, (Log{"zone.TriggerEnter:Ball", "zone.TriggerEnter:Ball"}));
}

TEST_F(PhysicsWorldContactTest, ABallDeepInsideATriggerStaysInUntilItsLastPartLeaves) {
  GameObject* goal = GameObject::Create("Goal");
  goal->AddComponent<engine::BoxCollider>(engine::BoxColliderDesc{.size = {4.0f, 4.0f, 4.0f}, .isTrigger = true});
  goal->AddComponent<ContactRecorder>("goal", log);
  GameObject* ball = MakeBall({0.0f, 0.0f, 0.0f}, {.useGravity = false, .velocity = {1.0f, 0.0f, 0.0f}});

  sim.StepFrames(100, kStep);  // 2 m: its centre reaches the face, most of it still inside
  EXPECT_EQ(log, (Log{"goal.TriggerEnter:Ball"}));
  const float step = 1.0f * static_cast<float>(kStep);
  const int stepsToLeave = static_cast<int>(std::ceil((kBallRadius + engine::PhysicsWorld::kContactDistance) / step));
  sim.StepFrames(stepsToLeave - 1, kStep);
  EXPECT_EQ(log, (Log{"goal.TriggerEnter:Ball"})) << "still touching at " << ball->GetTransform().Position().x;
  sim.StepFrames(2, kStep);
  EXPECT_EQ(log, (Log{"goal.TriggerEnter:Ball", "goal.TriggerExit:Ball"}));
}

// Moves its object along x by a fixed distance in every fixed step.
struct Slider : engine::Component {
  explicit Slider(float perStep) : perStep(perStep) {}
  float perStep;
  void OnFixedUpdate() override { GetTransform().Translate({perStep, 0.0f, 0.0f}); }
};

TEST_F(PhysicsWorldContactTest, StepsInWhichNothingCanMoveIntoContactAreNotSimulatedAndTheirTouchesCarryOver) {
  MakeGround()->AddComponent<ContactRecorder>("ground", log);
  GameObject* ball = MakeBall({0.0f, kBallRadius, 0.0f}, {.useGravity = false});  // resting on the ground
  GameObject* far = GameObject::Create("Far");  // a kinematic box sliding along well away from the ball
  far->GetTransform().SetPosition({20.0f, 3.0f, 0.0f});
  far->AddComponent<engine::BoxCollider>(engine::BoxColliderDesc{.size = {0.5f, 0.5f, 0.5f}});
  far->AddComponent<Rigidbody>(RigidbodyDesc{.isKinematic = true});
  far->AddComponent<Slider>(0.1f);

  sim.StepFrames(5, kStep);
  EXPECT_EQ(world.FixedSteps(), 5);
  EXPECT_EQ(world.SimulatedSteps(), 1) << "only the step that brought the bodies in";
  EXPECT_EQ(Runs(log), (Log{"ground.Enter:Ball", "ground.Stay:Ball"}));
  EXPECT_EQ(Count("ground.Stay:Ball"), 4) << "the resting contact keeps reporting";
  EXPECT_NEAR(far->GetTransform().Position().x, 20.5f, 1e-4f);
  engine::RaycastHit hit;
  EXPECT_TRUE(engine::Physics::Raycast(Vector3(20.5f, 10.0f, 0.0f), Vector3(0.0f, -1.0f, 0.0f), hit, 8.0f))
      << "the kinematic box stands where its Transform is";

  ball->GetComponent<Rigidbody>()->SetVelocity({0.0f, 0.0f, 1.0f});
  sim.StepFrames(2, kStep);
  EXPECT_EQ(world.SimulatedSteps(), 3) << "a moving ball is simulated";
  EXPECT_GT(ball->GetTransform().Position().z, 0.03f);
}

TEST_F(PhysicsWorldContactTest, ABallThatSettledOnTheGroundUnderGravityRestsUntilItIsPushed) {
  MakeGround()->AddComponent<ContactRecorder>("ground", log);
  GameObject* ball = MakeBall({0.0f, 0.5f, 0.0f});  // falls under gravity, lands and settles
  auto* body = ball->GetComponent<Rigidbody>();
  sim.StepFrames(60, kStep);
  const long simulated = world.SimulatedSteps();
  sim.StepFrames(60, kStep);
  EXPECT_EQ(world.SimulatedSteps(), simulated) << "settled: no longer simulated";
  EXPECT_NEAR(ball->GetTransform().Position().y, kBallRadius, 0.01f);
  EXPECT_EQ(body->Velocity(), Vector3(0.0f)) << "a rest stops it for good";
  EXPECT_EQ(Count("ground.Exit:Ball"), 0);
  EXPECT_EQ(log.back(), "ground.Stay:Ball") << "the resting contact keeps reporting";

  body->SetVelocity({2.0f, 0.0f, 0.0f});
  sim.StepFrames(10, kStep);
  EXPECT_EQ(world.SimulatedSteps(), simulated + 10) << "a push wakes it";
  EXPECT_GT(ball->GetTransform().Position().x, 0.2f);
  EXPECT_NEAR(ball->GetTransform().Position().y, kBallRadius, 0.01f) << "it still lies on the ground";
}

TEST_F(PhysicsWorldContactTest, ASettledBallSleepsWhileAnotherBodyFliesAndWakesWhenHitOrPushed) {
  MakeGround()->AddComponent<ContactRecorder>("ground", log);
  GameObject* zone = GameObject::Create("Zone");  // a trigger the resting ball lies in
  zone->GetTransform().SetPosition({0.0f, 0.5f, 0.0f});
  zone->AddComponent<engine::BoxCollider>(engine::BoxColliderDesc{.size = {1.0f, 1.0f, 1.0f}, .isTrigger = true});
  zone->AddComponent<ContactRecorder>("zone", log);
  GameObject* resting = MakeBall({0.0f, 0.3f, 0.0f}, {}, 0.0f, "Resting");
  sim.StepFrames(60, kStep);
  const Vector3 settledAt = resting->GetTransform().Position();
  log.clear();

  GameObject* flier = MakeBall({-10.0f, 2.0f, 5.0f}, {.useGravity = false, .velocity = {2.0f, 0.0f, 0.0f}}, 0.0f,
                               "Flier");
  const long simulated = world.SimulatedSteps();
  sim.StepFrames(30, kStep);
  EXPECT_EQ(world.SimulatedSteps(), simulated + 30) << "the flying ball is simulated";
  EXPECT_EQ(world.SleepingBodyCount(), 1u) << "the settled one sleeps through those steps";
  EXPECT_EQ(resting->GetTransform().Position(), settledAt) << "the settled ball has not moved at all";
  EXPECT_EQ(resting->GetComponent<Rigidbody>()->Velocity(), Vector3(0.0f));
  EXPECT_EQ(Count("ground.Stay:Resting"), 30) << "its resting contact keeps reporting";
  EXPECT_EQ(Count("ground.Exit:Resting") + Count("zone.TriggerExit:Resting"), 0);

  // Hit by the other ball, it wakes and rolls away.
  flier->GetTransform().SetPosition({-1.0f, kBallRadius, 0.0f});
  flier->GetComponent<Rigidbody>()->SetVelocity({5.0f, 0.0f, 0.0f});
  sim.StepFrames(30, kStep);
  EXPECT_GT(resting->GetTransform().Position().x, 0.5f + kBallRadius);
  EXPECT_EQ(Count("zone.TriggerExit:Resting"), 1) << "it rolled out of the zone";
  EXPECT_EQ(world.SleepingBodyCount(), 0u);

  // Settled again while the other ball still moves, then pushed by game code.
  flier->GetComponent<Rigidbody>()->SetUseGravity(false);
  flier->GetTransform().SetPosition({-10.0f, 2.0f, 5.0f});
  resting->GetComponent<Rigidbody>()->SetVelocity(Vector3(0.0f));
  resting->GetComponent<Rigidbody>()->SetAngularVelocity(Vector3(0.0f));
  sim.StepFrames(40, kStep);
  const Vector3 restingAgain = resting->GetTransform().Position();
  sim.StepFrames(5, kStep);
  ASSERT_EQ(resting->GetTransform().Position(), restingAgain);
  ASSERT_EQ(world.SleepingBodyCount(), 1u) << "it sleeps again";
  resting->GetComponent<Rigidbody>()->SetVelocity({0.0f, 0.0f, -2.0f});
  sim.StepFrames(10, kStep);
  EXPECT_LT(resting->GetTransform().Position().z, restingAgain.z - 0.3f) << "a push wakes it";
}

TEST_F(PhysicsWorldContactTest, AKinematicBodyIsSimulatedOnceItsSweepCanReachABodyItPairsWith) {
  GameObject* zone = GameObject::Create("Zone");
  zone->AddComponent<engine::BoxCollider>(engine::BoxColliderDesc{.size = {2.0f, 2.0f, 2.0f}, .isTrigger = true});
  zone->AddComponent<ContactRecorder>("zone", log);
  GameObject* mover = GameObject::Create("Mover");
  mover->GetTransform().SetPosition({-3.0f, 0.0f, 0.0f});
  mover->AddComponent<engine::BoxCollider>(engine::BoxColliderDesc{.size = {0.5f, 0.5f, 0.5f}});
  mover->AddComponent<Rigidbody>(RigidbodyDesc{.isKinematic = true});
  mover->AddComponent<Slider>(0.5f);

  sim.StepFrames(3, kStep);  // in at -2.5, then -2 and -1.5: clear of the zone's face at -1, even when new
  EXPECT_EQ(world.SimulatedSteps(), 0);
  EXPECT_TRUE(log.empty());
  sim.StepFrames(1, kStep);  // sweeps into the zone
  EXPECT_EQ(world.SimulatedSteps(), 1);
  EXPECT_EQ(log, (Log{"zone.TriggerEnter:Mover"}));
  sim.StepFrames(6, kStep);  // through it; out at the step that leaves it behind
  EXPECT_EQ(log, (Log{"zone.TriggerEnter:Mover", "zone.TriggerExit:Mover"}));
  EXPECT_EQ(world.SimulatedSteps(), 7);
  const long simulated = world.SimulatedSteps();
  sim.StepFrames(3, kStep);
  EXPECT_EQ(world.SimulatedSteps(), simulated) << "clear of the zone again";
}

}  // namespace
