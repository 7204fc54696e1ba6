/*
 * Checks the geometry a shooting area derives from its marker transforms: projecting a point onto
 * the goal plane, the box that targets lie in, and the goal's corners. The fixture places a goal
 * plane at z = 20 with markers parented to the area, and each test reads results back through the
 * area's getters. Tests that turn or remove a marker do so on the area itself before calling them.
 */
#include "gameplay/shot/ShootingAreaBehaviour.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "gameplay/shot/Bounds.h"
#include "gameplay/shot/TargetBehaviour.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using Game::Zintar::Scripts::Behaviours::ShootingAreaBehaviour;
using Game::Zintar::Scripts::Behaviours::TargetBehaviour;
using Game::Zintar::Scripts::Utility::Bounds;

constexpr float kTolerance = 1e-4f;

void ExpectNear(const Vector3& actual, const Vector3& expected) {
  EXPECT_NEAR(actual.x, expected.x, kTolerance);
  EXPECT_NEAR(actual.y, expected.y, kTolerance);
  EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

class ShootingAreaBehaviourTest : public ::testing::Test {
 protected:
  // The area must exist before the first Marker call, because each marker is created as a child of
  // the area's object.
  ShootingAreaBehaviourTest() {
    area = GameObject::Create("ShootingArea")->AddComponent<ShootingAreaBehaviour>();
    area->LookNormal = &Marker("LookNormal", {0, 1, 20});
    area->Min = &Marker("Min", {-3.6f, 0, 20});
    area->Max = &Marker("Max", {3.6f, 2.4f, 20});
    area->TargetAreaMin = &Marker("TargetAreaMin", {-3, 0.5f, 19.5f});
    area->TargetAreaMax = &Marker("TargetAreaMax", {3, 2, 20.5f});
  }

  engine::Transform& Marker(const std::string& name, const Vector3& position) {
    GameObject* marker = GameObject::Create(name, &area->GetGameObject());
    marker->GetTransform().SetPosition(position);
    return marker->GetTransform();
  }

  // Declared before sim, so the recorder is constructed before the engine and destroyed after it.
  testing_support::LogRecorder recorder;
  testing_support::SimulatedEngine sim;
  ShootingAreaBehaviour* area = nullptr;
};

TEST_F(ShootingAreaBehaviourTest, ANormalAlongZKeepsXAndYAndTakesThePlanesDepth) {
  // With the normal along z the projection drops z, giving (1.5, 2, 0), and the marker's depth of
  // 20 then replaces that zero.
  ExpectNear(area->GetProjection({1.5f, 2, -7}), {1.5f, 2, 20});
  ExpectNear(area->GetProjection({-40, 0.2f, 300}), {-40, 0.2f, 20});
}

TEST_F(ShootingAreaBehaviourTest, ATurnedNormalProjectsThroughTheOriginThenTakesThePlanesDepth) {
  // Turned 90 degrees about y, the normal points along x: the point loses its x.
  area->LookNormal->SetEulerAngles({0, 90, 0});
  ExpectNear(area->GetProjection({5, 2, 8}), {0, 2, 20});
  // Tilted 45 degrees down towards the goal, the normal is (0, -0.707, 0.707).
  area->LookNormal->SetEulerAngles({45, 0, 0});
  // The point's dot product with the normal is (-2 + 4) * 0.707 = 1.414. Taking that much of the
  // normal away, (0, -1, 1), leaves (1, 3, 3), and the depth then becomes 20.
  ExpectNear(area->GetProjection({1, 2, 4}), {1, 3, 20});
}

TEST_F(ShootingAreaBehaviourTest, TheTargetBoxSpansItsCornersWithItsFacesInside) {
  // The centre is the midpoint of the two markers and the extents are half their distance: in y,
  // (0.5 + 2) / 2 = 1.25 and (2 - 0.5) / 2 = 0.75. These values are exact in binary floating
  // point, so the corner checks below need no tolerance.
  const Bounds bounds = area->GetTargetBounds();
  ExpectNear(bounds.Center, {0, 1.25f, 20});
  ExpectNear(bounds.Extents, {3, 0.75f, 0.5f});
  EXPECT_TRUE(bounds.Contains({3, 2, 20.5f})) << "the upper corner itself";
  EXPECT_TRUE(bounds.Contains({-3, 0.5f, 19.5f})) << "the lower corner itself";
  EXPECT_TRUE(bounds.Contains({0, 1, 20}));
  EXPECT_FALSE(bounds.Contains({3.01f, 1, 20}));
  EXPECT_FALSE(bounds.Contains({0, 2.01f, 20}));
  EXPECT_FALSE(bounds.Contains({0, 1, 20.6f}));
}

TEST_F(ShootingAreaBehaviourTest, GoalCornersAndTargetsAreTheAuthoredOnes) {
  const auto [min, max] = area->GetGoalMinMax();
  ExpectNear(min, {-3.6f, 0, 20});
  ExpectNear(max, {3.6f, 2.4f, 20});

  auto* left = GameObject::Create("Left")->AddComponent<TargetBehaviour>(0.5f, 2.0f);
  auto* right = GameObject::Create("Right")->AddComponent<TargetBehaviour>(0.8f, 1.0f);
  area->GoalTargets = {left, right};
  ASSERT_EQ(area->GetGoalTargets().size(), 2u);
  EXPECT_EQ(area->GetGoalTargets()[0].Get(), left);
  EXPECT_FLOAT_EQ(area->GetGoalTargets()[0]->GetRange(), 0.5f);
  EXPECT_FLOAT_EQ(area->GetGoalTargets()[0]->GetWeight(), 2.0f);
  EXPECT_EQ(area->GetGoalTargets()[1].Get(), right);
}

// A missing look normal returns the point unprojected, and a missing goal corner reads as zero;
// both log an error instead of dereferencing null.
TEST_F(ShootingAreaBehaviourTest, MissingMarkersAreLoggedAndReadAsSafeValues) {
  area->LookNormal = nullptr;
  area->Max = nullptr;
  ExpectNear(area->GetProjection({1, 2, 3}), {1, 2, 3});
  ExpectNear(area->GetGoalMinMax().second, {0, 0, 0});
  EXPECT_TRUE(recorder.Contains(engine::LogType::Error, "has no look normal"));
  EXPECT_TRUE(recorder.Contains(engine::LogType::Error, "has no goal max transform"));
}

}  // namespace
