/*
 * Steps a physics world through simulated frames and compares the resulting positions, velocities
 * and collider counts with values worked out by hand. In the fixture, the world runs on the engine
 * inside sim: a test builds objects, changes them through their transforms or components, steps
 * some frames and reads the outcome back from the objects. Tests that loop over cases destroy
 * their objects and run one more frame before the next case. The last test builds its own worlds
 * instead, to cover the time before, during and after a world's life.
 */
#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsTestScene.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using engine::GameObject;
using engine::Rigidbody;
using engine::RigidbodyDesc;
using engine::Vector3;
using physics_test::kBallRadius;
using physics_test::MakeBall;
using physics_test::MakeGround;

constexpr double kStep = 0.02;  // one frame = exactly one fixed step

class PhysicsWorldTest : public ::testing::Test {
 protected:
  // Must stay declared above world, which is constructed from sim.engine; members are destroyed in
  // reverse order, so the world goes before the engine it runs on.
  testing_support::SimulatedEngine sim;
  engine::PhysicsWorld world{sim.engine};

  static float Height(GameObject* object) { return object->GetTransform().Position().y; }
};

TEST_F(PhysicsWorldTest, ABallUnderGravityFallsAtNineEightOneAndComesToRestOnTheGround) {
  MakeGround();
  GameObject* ball = MakeBall({0.0f, 2.0f, 0.0f});
  sim.StepFrames(10, kStep);  // 0.2 s of free fall, still in the air
  const float fallen = 2.0f - Height(ball);
  // 0.5 * 9.81 * 0.2² is 0.196 m. The tolerance is tight enough to tell integration schemes apart:
  // adding gravity to the velocity and then moving, once per 0.02 s step, would give 0.216 m and
  // fail.
  EXPECT_NEAR(fallen, 0.5f * 9.81f * 0.2f * 0.2f, 0.01f);
  EXPECT_NEAR(ball->GetComponent<Rigidbody>()->Velocity().y, -9.81f * 0.2f, 1e-3f);

  // Two more seconds are ample, since even a full 2 m drop takes about 0.64 s; the rest is for
  // settling.
  sim.StepFrames(100, kStep);
  EXPECT_NEAR(Height(ball), kBallRadius, 0.01f);
  EXPECT_NEAR(ball->GetComponent<Rigidbody>()->Velocity().y, 0.0f, 0.05f);
}

TEST_F(PhysicsWorldTest, ABounceKeepsTheProductOfBothBouncinessesOfTheApproachSpeed) {
  struct Case {
    float ball;
    float ground;
  };
  // The expected rebound speeds are 4.8, 2.4, 4.2 and 0 m/s. Neither factor is always the larger
  // one, and the results also rule out a maximum or an average of the two.
  for (const Case c : {Case{0.8f, 1.0f}, Case{0.8f, 0.5f}, Case{1.0f, 0.7f}, Case{0.8f, 0.0f}}) {
    SCOPED_TRACE("ball " + std::to_string(c.ball) + ", ground " + std::to_string(c.ground));
    GameObject* ground = MakeGround("Ground", c.ground);
    // Without gravity the ball arrives at exactly 6 m/s and keeps its rebound speed afterwards, so
    // the speed read at the end is the one it left the ground with.
    GameObject* ball = MakeBall({0.0f, 1.0f, 0.0f}, {.useGravity = false, .velocity = {0.0f, -6.0f, 0.0f}}, c.ball);
    sim.StepFrames(30, kStep);
    EXPECT_NEAR(ball->GetComponent<Rigidbody>()->Velocity().y, 6.0f * c.ball * c.ground, 0.01f);
    engine::Object::Destroy(ground);
    engine::Object::Destroy(ball);
    // A frame passes before the next case puts a new ground and ball in the same places, so that
    // the old pair cannot take part in it.
    sim.StepFrames(1, kStep);
  }
}

// Moves its object along x at a constant speed in every fixed step, as game code moves a kinematic body.
struct Mover : engine::Component {
  explicit Mover(float speed) : speed(speed) {}
  float speed;
  // Scaling by the fixed step keeps the speed independent of the step length: at 3 m/s and 0.02 s
  // this is 0.06 m per call, or 3 m in 50 steps.
  void OnFixedUpdate() override { GetTransform().Translate({speed * engine::Time::FixedDeltaTime(), 0.0f, 0.0f}); }
};

TEST_F(PhysicsWorldTest, AKinematicBodyMovedByItsTransformPushesADynamicBodyAside) {
  GameObject* pusher = GameObject::Create("Pusher");
  pusher->GetTransform().SetPosition({-1.0f, 0.0f, 0.0f});
  pusher->AddComponent<engine::BoxCollider>(engine::BoxColliderDesc{.size = {0.5f, 1.0f, 1.0f}});
  pusher->AddComponent<Rigidbody>(RigidbodyDesc{.isKinematic = true});
  pusher->AddComponent<Mover>(3.0f);
  GameObject* ball = MakeBall({0.0f, 0.0f, 0.0f}, {.useGravity = false});

  sim.StepFrames(50, kStep);  // the box travels 3 m
  EXPECT_NEAR(pusher->GetTransform().Position().x, 2.0f, 1e-4f) << "the kinematic body goes where it is moved";
  // The box's centre ends at x = 2 and its front face 0.25 m further on, so a ball touching that
  // face has its centre one radius beyond it. The 0.02 m allows for slight overlap.
  EXPECT_GT(ball->GetTransform().Position().x, 2.0f + 0.25f + kBallRadius - 0.02f) << "the ball is in front";
  EXPECT_GE(ball->GetComponent<Rigidbody>()->Velocity().x, 2.9f);
}

TEST_F(PhysicsWorldTest, ADrivenBodySitsExactlyWhereItsVelocityTakesItInEachFixedStep) {
  GameObject* ball = MakeBall({0.0f, 1.0f, 0.0f}, {.useGravity = false});
  auto* body = ball->GetComponent<Rigidbody>();
  for (int step = 1; step <= 50; ++step) {
    const float t = step * 0.02f;
    const Vector3 target(3.0f * t, 1.0f + 2.0f * t - t * t, 12.0f * t);  // a curved flight
    // The velocity is worked out from where the ball really is, so an error in one step is
    // corrected in the next instead of adding up. In step 1 the target is (0.06, 1.0396, 0.24),
    // which gives (3, 1.98, 12) m/s.
    body->SetVelocity((target - ball->GetTransform().Position()) / 0.02f);
    sim.StepFrames(1, kStep);
    const Vector3 reached = ball->GetTransform().Position();
    ASSERT_NEAR(reached.x, target.x, 1e-4f) << "step " << step;
    ASSERT_NEAR(reached.y, target.y, 1e-4f) << "step " << step;
    ASSERT_NEAR(reached.z, target.z, 1e-4f) << "step " << step;
  }
}

// A 40 m/s ball moves 0.8 m per fixed step, far more than a post is thick; it must bounce off whatever the
// offset of its path against the step boundaries.
TEST_F(PhysicsWorldTest, AFortyMetrePerSecondBallBouncesOffAPostAtEveryStartPhase) {
  struct Post {
    const char* name;
    bool capsule;
  };
  constexpr int kPhases = 20;
  for (const Post post : {Post{"capsule post", true}, Post{"box post", false}}) {
    // Both settings have to pass, so the bounce must not depend on the body asking for CCD.
    for (const bool ccd : {false, true}) {
      GameObject* postObject = GameObject::Create(post.name);
      // Half of the 2.44 m height, so the post's foot is at y = 0 and a ball flying at y = 1 meets
      // it well away from both ends.
      postObject->GetTransform().SetPosition({0.0f, 1.22f, 0.0f});
      if (post.capsule) {
        postObject->AddComponent<engine::CapsuleCollider>(
            engine::CapsuleColliderDesc{.radius = 0.06f, .height = 2.44f, .material = {.bounciness = 1.0f}});
      } else {
        postObject->AddComponent<engine::BoxCollider>(
            engine::BoxColliderDesc{.size = {0.12f, 2.44f, 0.12f}, .material = {.bounciness = 1.0f}});
      }
      for (int phase = 0; phase < kPhases; ++phase) {
        SCOPED_TRACE(std::string(post.name) + (ccd ? ", CCD" : ", no CCD") + ", phase " + std::to_string(phase));
        // The 20 starts are 0.04 m apart, from -4.0 to -4.76, and so spread over one whole 0.8 m
        // step. Some of them would let a ball that is only tested at its step ends jump from one
        // side of the post to the other.
        const float start = -4.0f - 0.8f * phase / kPhases;
        GameObject* ball = MakeBall({0.0f, 1.0f, start}, {.useGravity = false, .useCcd = ccd, .velocity = {0, 0, 40}},
                                    0.8f);
        sim.StepFrames(15, kStep);  // 12 m of travel if nothing stopped it
        EXPECT_LT(ball->GetTransform().Position().z, -0.06f - kBallRadius + 0.01f) << "on the near side";
        // With bouncinesses 0.8 and 1.0 the ball should return at about 32 m/s; the looser limit
        // of 20 checks for a real bounce without demanding the exact speed.
        EXPECT_LT(ball->GetComponent<Rigidbody>()->Velocity().z, -20.0f) << "bounced back";
        engine::Object::Destroy(ball);
        sim.StepFrames(1, kStep);
      }
      engine::Object::Destroy(postObject);
      sim.StepFrames(1, kStep);
    }
  }
}

TEST_F(PhysicsWorldTest, ABodyLeavesTheWorldWhileItsObjectIsInactiveAndComesBackWithItsState) {
  MakeGround();
  GameObject* ball = MakeBall({0.0f, 3.0f, 0.0f});
  sim.StepFrames(10, kStep);
  const size_t inWorld = world.ColliderCount();
  const Vector3 before = ball->GetTransform().Position();
  const float velocity = ball->GetComponent<Rigidbody>()->Velocity().y;

  ball->SetActive(false);
  // Read without stepping a frame: the collider leaves the count as soon as the object is
  // deactivated, and comes back just as directly below.
  EXPECT_EQ(world.ColliderCount(), inWorld - 1);
  sim.StepFrames(10, kStep);
  EXPECT_EQ(ball->GetTransform().Position(), before) << "an inactive body does not move";

  ball->SetActive(true);
  EXPECT_EQ(world.ColliderCount(), inWorld);
  sim.StepFrames(1, kStep);
  // One step of gravity adds 0.196 m/s to the speed saved before the pause. A body rebuilt at rest
  // would show only that 0.196 and fail.
  EXPECT_NEAR(ball->GetComponent<Rigidbody>()->Velocity().y, velocity - 9.81f * 0.02f, 1e-3f)
      << "it falls on from where and how fast it was";
  sim.StepFrames(100, kStep);
  EXPECT_NEAR(Height(ball), kBallRadius, 0.01f);
}

TEST_F(PhysicsWorldTest, AKinematicBodyMadeDynamicStartsFallingAndAMovedDynamicBodyJumps) {
  GameObject* ball = MakeBall({0.0f, 5.0f, 0.0f}, {.isKinematic = true});
  sim.StepFrames(10, kStep);
  // Compared exactly, because gravity must not move a kinematic body at all.
  EXPECT_EQ(Height(ball), 5.0f);

  ball->GetComponent<Rigidbody>()->SetIsKinematic(false);
  sim.StepFrames(10, kStep);
  EXPECT_NEAR(Height(ball), 5.0f - 0.5f * 9.81f * 0.2f * 0.2f, 0.01f);

  ball->GetTransform().SetPosition({1.0f, 8.0f, 0.0f});
  // By now the ball falls at about 1.96 m/s, which would carry it another 0.04 m in the next step,
  // far outside the tolerance below. Moving the transform is not relied on to reset the velocity.
  ball->GetComponent<Rigidbody>()->SetVelocity({0.0f, 0.0f, 0.0f});
  sim.StepFrames(1, kStep);
  EXPECT_NEAR(ball->GetTransform().Position().x, 1.0f, 1e-5f);
  EXPECT_NEAR(Height(ball), 8.0f - 9.81f * 0.02f * 0.02f, 2e-3f);
}

TEST_F(PhysicsWorldTest, AStaticColliderFollowsItsTransformAndColliderSettingsApplyAtTheNextStep) {
  GameObject* ground = MakeGround();
  GameObject* ball = MakeBall({0.0f, 1.0f, 0.0f});
  sim.StepFrames(60, kStep);
  EXPECT_NEAR(Height(ball), kBallRadius, 0.01f);

  // The box's top is half a metre above its centre, so a centre at -1.5 puts the floor at y = -1.
  ground->GetTransform().SetPosition({0.0f, -1.5f, 0.0f});  // the floor drops by a metre
  sim.StepFrames(60, kStep);
  EXPECT_NEAR(Height(ball), kBallRadius - 1.0f, 0.01f);

  // Only the object above it moves: the floor follows all the same.
  GameObject* stand = GameObject::Create("stand");
  ground->SetParent(stand, true);
  sim.StepFrames(60, kStep);
  // The ground's own local position is left alone here; the parent's shift takes the floor from -1
  // to -2.
  stand->GetTransform().SetPosition({0.0f, -1.0f, 0.0f});
  sim.StepFrames(60, kStep);
  EXPECT_NEAR(Height(ball), kBallRadius - 2.0f, 0.01f);

  // Changed while the ball is at rest: with the floor at -2, a radius of 0.5 must bring the centre
  // to -1.5.
  ball->GetComponent<engine::SphereCollider>()->SetRadius(0.5f);
  sim.StepFrames(60, kStep);
  EXPECT_NEAR(Height(ball), 0.5f - 2.0f, 0.01f);
}

// A ball resting on the ground has a body built long ago; each change of what that body is made of still reaches
// the simulation at the next step.
TEST_F(PhysicsWorldTest, EverySettingABodyIsBuiltFromAppliesToABodyThatHasLongStoodStill) {
  constexpr int kBallLayer = 8;
  constexpr int kGroundLayer = 9;
  constexpr int kLoneLayer = 10;
  struct Case {
    const char* change;
    std::function<void(GameObject& ground, GameObject& ball)> apply;
    float height;  // where the ball ends up; below -1 it fell through the ground
  };
  // The ground's box starts centred at y = -0.5 with its top at 0. Made 0.2 thick it reaches up to
  // -0.5 + 0.1 = -0.4, which is where the ball then rests. A height of -2 is no exact position but
  // only selects the check for falling through.
  const Case cases[] = {
      {"the ground becomes a trigger",
       [](GameObject& ground, GameObject&) { ground.GetComponent<engine::BoxCollider>()->SetIsTrigger(true); }, -2.0f},
      {"the ground's box moves down a metre in its object",
       [](GameObject& ground, GameObject&) { ground.GetComponent<engine::BoxCollider>()->SetCenter({0, -1, 0}); },
       kBallRadius - 1.0f},
      {"the ground's box gets thinner",
       [](GameObject& ground, GameObject&) { ground.GetComponent<engine::BoxCollider>()->SetSize({40, 0.2f, 40}); },
       kBallRadius - 0.4f},
      {"the two layers stop colliding",
       [](GameObject&, GameObject&) { engine::Physics::IgnoreLayerCollision(kBallLayer, kGroundLayer); }, -2.0f},
      {"the ball moves to a layer that passes through the ground",
       [](GameObject&, GameObject& ball) { ball.SetLayer(kLoneLayer); }, -2.0f},
      {"the ball is scaled up", [](GameObject&, GameObject& ball) { ball.GetTransform().SetLocalScale(Vector3(2.0f)); },
       2.0f * kBallRadius},
      {"the ball turns kinematic and the ground drops away",
       [](GameObject& ground, GameObject& ball) {
         // The ball has to be kinematic before the ground goes, and then stays at its old height
         // with nothing under it.
         ball.GetComponent<Rigidbody>()->SetIsKinematic(true);
         ground.GetTransform().SetPosition({0.0f, -3.0f, 0.0f});
       },
       kBallRadius},
  };
  // Set before any case runs, so that in the layer case the ball's change of layer is the only
  // thing that happens after it has settled.
  engine::Physics::IgnoreLayerCollision(kLoneLayer, kGroundLayer);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    GameObject* ground = MakeGround();
    ground->SetLayer(kGroundLayer);
    GameObject* ball = MakeBall({0.0f, 0.5f, 0.0f});
    ball->SetLayer(kBallLayer);
    sim.StepFrames(60, kStep);
    ASSERT_NEAR(Height(ball), kBallRadius, 0.01f);

    c.apply(*ground, *ball);
    sim.StepFrames(60, kStep);
    if (c.height < -1.0f)
      EXPECT_LT(Height(ball), -1.0f);
    else
      EXPECT_NEAR(Height(ball), c.height, 0.01f);

    // Layer rules are set through static calls and not on the objects, so destroying the ground
    // and ball does not undo them. Resetting the pair in every round keeps one case from leaking
    // into the next.
    engine::Physics::IgnoreLayerCollision(kBallLayer, kGroundLayer, false);
    engine::Object::Destroy(ground);
    engine::Object::Destroy(ball);
    sim.StepFrames(1, kStep);
  }
  engine::Physics::IgnoreLayerCollision(kLoneLayer, kGroundLayer, false);
}

TEST(PhysicsWorldLifetimeTest, AWorldTakesInTheCollidersAlreadyActiveAndLetsGoOfThemWhenDestroyed) {
  testing_support::LogRecorder logs;
  testing_support::SimulatedEngine sim;
  MakeBall({0.0f, 1.0f, 0.0f}, {.useGravity = false});
  // Sits in the same place as the active ball, so the ray cannot tell them apart; the collider
  // count does.
  MakeBall({0.0f, 1.0f, 0.0f})->SetActive(false);
  engine::RaycastHit hit;
  EXPECT_FALSE(engine::Physics::Raycast({0.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, hit));
  EXPECT_TRUE(logs.Contains(engine::LogType::Error, "no physics world runs"));

  // The second round shows that the first world released the ball on destruction, since a new
  // world can take it in again with the same count and the same hit.
  for (int round = 0; round < 2; ++round) {
    engine::PhysicsWorld world(sim.engine);
    EXPECT_EQ(engine::PhysicsWorld::Current(), &world);
    EXPECT_EQ(world.ColliderCount(), 1u) << "the inactive ball stays out";
    EXPECT_TRUE(engine::Physics::Raycast({0.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, hit));
  }
  EXPECT_EQ(engine::PhysicsWorld::Current(), nullptr);
}

}  // namespace
