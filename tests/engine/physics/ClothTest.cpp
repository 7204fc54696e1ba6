#include "engine/physics/Cloth.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/ClothWatcher.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using engine::Cloth;
using engine::GameObject;
using engine::Vector3;

constexpr double kStep = 0.02;
/// The reference ball flies this far to the side of the one aimed at the cloth, well clear of it.
constexpr float kReferenceX = 100.0f;

// A 6 m square cloth hanging at z = 10, pinned all round, and balls without gravity flying along z through its
// middle: one aimed at it, one far to the side as the path it would fly untouched.
class ClothTest : public ::testing::Test {
 protected:
  ClothTest() {
    net = GameObject::Create("Net");
    net->GetTransform().SetPosition({0.0f, 0.0f, 10.0f});
    cloth = net->AddComponent<Cloth>(engine::ClothDesc{
        .width = 6.0f, .profile = {Vector3(0.0f, 3.0f, 0.0f), Vector3(0.0f, -3.0f, 0.0f)}, .cellSize = 0.5f});
    watcher = net->AddComponent<testing_support::ClothWatcher>();
  }

  GameObject* Fire(float x) {
    GameObject* ball = GameObject::Create("Ball");
    ball->GetTransform().SetPosition({x, 0.0f, 0.0f});
    ball->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
    ball->AddComponent<engine::Rigidbody>(
        engine::RigidbodyDesc{.mass = 0.43f, .useGravity = false, .velocity = {0.0f, 0.0f, 15.0f}});
    return ball;
  }

  /// The furthest any node is from its rest position, metres.
  float Bulge() const {
    float furthest = 0.0f;
    for (int row = 0; row < cloth->Rows(); ++row)
      for (int column = 0; column < cloth->Columns(); ++column)
        furthest = std::max(furthest, glm::distance(cloth->NodePosition(column, row), cloth->RestPosition(column, row)));
    return furthest;
  }

  /// The furthest a border node is from its rest position, metres.
  float PinDrift() const {
    float furthest = 0.0f;
    for (int row = 0; row < cloth->Rows(); ++row)
      for (int column = 0; column < cloth->Columns(); ++column)
        if (cloth->IsPinned(column, row))
          furthest =
              std::max(furthest, glm::distance(cloth->NodePosition(column, row), cloth->RestPosition(column, row)));
    return furthest;
  }

  void Step(int frames = 1) { sim.StepFrames(frames, kStep); }

  testing_support::SimulatedEngine sim;
  engine::PhysicsWorld world{sim.engine};
  GameObject* net = nullptr;
  Cloth* cloth = nullptr;
  testing_support::ClothWatcher* watcher = nullptr;
};

TEST_F(ClothTest, TheGridSpansTheWidthAndProfileWithItsBorderPinned) {
  EXPECT_EQ(cloth->Columns(), 13);
  EXPECT_EQ(cloth->Rows(), 13);
  EXPECT_EQ(cloth->RestPosition(0, 0), Vector3(-3.0f, 3.0f, 10.0f));
  EXPECT_EQ(cloth->RestPosition(12, 12), Vector3(3.0f, -3.0f, 10.0f));
  EXPECT_TRUE(cloth->IsPinned(0, 5));
  EXPECT_TRUE(cloth->IsPinned(5, 12));
  EXPECT_FALSE(cloth->IsPinned(6, 6));
}

TEST_F(ClothTest, ABallFlyingThroughBulgesTheClothWithoutBeingSlowedAndTheBorderStaysPut) {
  GameObject* ball = Fire(0.0f);
  GameObject* reference = Fire(kReferenceX);
  cloth->SetSphereColliders({ball->GetComponent<engine::SphereCollider>(),
                             reference->GetComponent<engine::SphereCollider>()});
  Step(20);
  EXPECT_EQ(cloth->SimulatedSteps(), 0) << "nothing near: the cloth rests";
  EXPECT_TRUE(cloth->IsResting());

  float bulge = 0.0f;
  float drift = 0.0f;
  for (int frame = 0; frame < 40; ++frame) {
    Step();
    bulge = std::max(bulge, Bulge());
    drift = std::max(drift, PinDrift());
    const Vector3 aimed = ball->GetTransform().Position();
    const Vector3 untouched = reference->GetTransform().Position() - Vector3(kReferenceX, 0.0f, 0.0f);
    ASSERT_NEAR(glm::distance(aimed, untouched), 0.0f, 1e-4f) << "frame " << frame << ": the cloth pushed the ball";
  }
  EXPECT_GT(bulge, 0.3f) << "the cloth followed the ball";
  EXPECT_GT(cloth->SimulatedSteps(), 0);
  EXPECT_EQ(drift, 0.0f) << "pinned nodes never move";
  EXPECT_GT(ball->GetTransform().Position().z, 15.0f) << "the ball went on through";
}

TEST_F(ClothTest, OnceTheBallIsGoneTheClothSettlesBackToRestAndStopsSimulating) {
  GameObject* ball = Fire(0.0f);
  cloth->SetSphereColliders({ball->GetComponent<engine::SphereCollider>()});
  Step(45);
  ASSERT_FALSE(cloth->IsResting());
  int frames = 0;
  while (!cloth->IsResting() && frames++ < 500) Step();
  EXPECT_TRUE(cloth->IsResting()) << "still after ten seconds";
  EXPECT_EQ(Bulge(), 0.0f) << "back in its rest shape";
  const long simulated = cloth->SimulatedSteps();
  Step(20);
  EXPECT_EQ(cloth->SimulatedSteps(), simulated);
}

TEST_F(ClothTest, SwitchingTheClothOffAndOnStartsItAfreshAndDestroyedSpheresAreSkipped) {
  GameObject* ball = Fire(0.0f);
  cloth->SetSphereColliders({ball->GetComponent<engine::SphereCollider>()});
  Step(36);
  ASSERT_GT(Bulge(), 0.1f);
  engine::Object::Destroy(ball);
  Step();
  net->SetActive(false);
  net->SetActive(true);
  EXPECT_EQ(Bulge(), 0.0f);
  EXPECT_TRUE(cloth->IsResting());

  // A live ball in the cloth wakes it: the gone one pushes nothing.
  Step(5);
  EXPECT_TRUE(cloth->IsResting()) << "a destroyed sphere pushes nothing";
  GameObject* another = Fire(0.0f);
  another->GetTransform().SetPosition({0.0f, 0.0f, 10.0f});
  cloth->SetSphereColliders({another->GetComponent<engine::SphereCollider>()});
  Step();
  EXPECT_FALSE(cloth->IsResting());
}

TEST_F(ClothTest, AClothNothingDrawsIsNotSimulatedAndTakesTheSpheresUpFromWhereTheyAreWhenSeenAgain) {
  engine::Object::Destroy(watcher);
  GameObject* ball = Fire(0.0f);
  cloth->SetSphereColliders({ball->GetComponent<engine::SphereCollider>()});
  Step(40);
  EXPECT_EQ(cloth->SimulatedSteps(), 0) << "a ball flew through a net nobody sees";
  EXPECT_EQ(Bulge(), 0.0f);
  EXPECT_FALSE(cloth->DrawnLately());

  // Drawn again with the ball far beyond it: the ball is taken up where it is, not swept back through the net.
  net->AddComponent<testing_support::ClothWatcher>();
  Step(3);
  EXPECT_TRUE(cloth->DrawnLately());
  EXPECT_EQ(Bulge(), 0.0f);
  EXPECT_TRUE(cloth->IsResting());
}

}  // namespace
