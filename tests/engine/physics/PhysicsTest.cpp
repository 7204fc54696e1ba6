#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "tests/engine/physics/PhysicsTestScene.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using engine::GameObject;
using engine::Layers;
using engine::Physics;
using engine::RaycastHit;
using engine::Vector3;
using physics_test::ContactRecorder;
using physics_test::kBallRadius;
using physics_test::MakeBall;
using physics_test::MakeGround;

constexpr double kStep = 0.02;

class PhysicsTest : public ::testing::Test {
 protected:
  std::vector<std::string> log;  // outlives the engine
  testing_support::SimulatedEngine sim;
  engine::PhysicsWorld world{sim.engine};

  static GameObject* MakeWall(const std::string& name, float z, int layer, bool trigger = false) {
    GameObject* wall = GameObject::Create(name);
    wall->SetLayer(layer);
    wall->GetTransform().SetPosition({0.0f, 0.0f, z});
    wall->AddComponent<engine::BoxCollider>(engine::BoxColliderDesc{.size = {4.0f, 4.0f, 1.0f}, .isTrigger = trigger});
    return wall;
  }
};

TEST(LayersTest, NamesMapToLayersAndMasksAndUnknownNamesAreLoggedAndLeftOut) {
  testing_support::LogRecorder logs;
  EXPECT_EQ(Layers::NameToLayer("Default"), 0);
  EXPECT_EQ(Layers::NameToLayer("Ball"), 8);
  EXPECT_EQ(Layers::NameToLayer("Field"), 9);
  EXPECT_EQ(Layers::NameToLayer("Nowhere"), -1);
  EXPECT_EQ(Layers::NameToLayer(""), -1) << "unnamed layers are not found by an empty name";
  EXPECT_EQ(Layers::LayerToName(2), "Ignore Raycast");
  EXPECT_EQ(Layers::LayerToName(40), "");
  EXPECT_EQ(Layers::GetMask({"Ball", "Nowhere", "Field"}), (1u << 8) | (1u << 9));
  EXPECT_TRUE(logs.Contains(engine::LogType::Error, "'Nowhere'"));

  EXPECT_TRUE(Layers::Define(12, "Obstacle"));
  EXPECT_EQ(Layers::NameToLayer("Obstacle"), 12);
  EXPECT_FALSE(Layers::Define(13, "Ball")) << "a name belongs to one layer";
  EXPECT_FALSE(Layers::Define(32, "Beyond"));
  EXPECT_FALSE(Layers::Define(14, ""));
  EXPECT_EQ(logs.Count(engine::LogType::Error, "cannot be named"), 3);
}

TEST_F(PhysicsTest, IgnoredLayerPairsPassThroughEachOtherUntilTheMatrixIsRestored) {
  const int ballLayer = Layers::NameToLayer("Ball");
  const int fieldLayer = Layers::NameToLayer("Field");
  Physics::IgnoreLayerCollision(ballLayer, fieldLayer);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(fieldLayer, ballLayer)) << "the matrix is symmetric";
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(ballLayer, ballLayer));

  GameObject* ground = MakeGround();
  ground->SetLayer(fieldLayer);
  ground->AddComponent<ContactRecorder>("ground", log);
  GameObject* ball = MakeBall({0.0f, 1.0f, 0.0f});
  ball->SetLayer(ballLayer);
  GameObject* other = MakeBall({3.0f, 1.0f, 0.0f});  // Default layer: still lands
  sim.StepFrames(40, kStep);
  EXPECT_LT(ball->GetTransform().Position().y, -0.5f) << "fell through the ground";
  EXPECT_NEAR(other->GetTransform().Position().y, kBallRadius, 0.01f);
  EXPECT_EQ(std::count(log.begin(), log.end(), "ground.Enter:Ball"), 1) << "only the Default-layer ball touched";

  Physics::IgnoreLayerCollision(ballLayer, fieldLayer, false);
  ball->GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
  ball->GetComponent<engine::Rigidbody>()->SetVelocity({0.0f, 0.0f, 0.0f});
  sim.StepFrames(40, kStep);
  EXPECT_NEAR(ball->GetTransform().Position().y, kBallRadius, 0.01f) << "lands once the layers collide again";
}

TEST_F(PhysicsTest, ARayCastGivesTheNearestColliderOnTheMaskedLayersWithPointNormalAndDistance) {
  const int ballLayer = Layers::NameToLayer("Ball");
  const int fieldLayer = Layers::NameToLayer("Field");
  GameObject* trigger = MakeWall("Trigger", 2.0f, 0, true);
  GameObject* near = MakeWall("Near", 5.0f, ballLayer);
  GameObject* far = MakeWall("Far", 10.0f, fieldLayer);
  GameObject* hidden = MakeWall("Hidden", 1.0f, 2);  // "Ignore Raycast"

  struct Case {
    const char* name;
    engine::LayerMask mask;
    engine::TriggerQuery triggers;
    GameObject* expected;
    float distance;
  };
  const Case cases[] = {
      {"default layers, triggers seen", Physics::kDefaultRaycastLayers, engine::TriggerQuery::Collide, trigger, 1.5f},
      {"default layers, triggers ignored", Physics::kDefaultRaycastLayers, engine::TriggerQuery::Ignore, near, 4.5f},
      {"field only", Layers::GetMask({"Field"}), engine::TriggerQuery::Collide, far, 9.5f},
      {"everything", Layers::kEverything, engine::TriggerQuery::Collide, hidden, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0.5f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 2.0f), hit, 100.0f, c.mask, c.triggers))
        << "colliders made this frame are seen before any step";
    EXPECT_EQ(&hit.GetCollider()->GetGameObject(), c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
    EXPECT_NEAR(hit.point.x, 0.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
    EXPECT_EQ(hit.GetRigidbody(), nullptr);
  }

  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast(Vector3(0.5f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 1.0f), hit, 4.0f,
                                Layers::GetMask({"Ball", "Field"})))
      << "the near wall starts beyond 4 m";
  EXPECT_FALSE(Physics::Raycast(Vector3(0.5f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, -1.0f), hit)) << "nothing behind";

  near->GetTransform().SetPosition({0.0f, 0.0f, 20.0f});  // moved since the last step: the ray sees it there
  ASSERT_TRUE(Physics::Raycast(Vector3(0.5f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 1.0f), hit, 100.0f,
                               Layers::GetMask({"Ball"})));
  EXPECT_NEAR(hit.distance, 19.5f, 1e-3f);
}

}  // namespace
