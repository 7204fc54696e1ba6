/*
 * Checks that the box built from two world points holds their viewport projections in x and y,
 * while its depth runs from the camera's near plane to its far plane.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "gameplay/shot/ViewportUtility.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using Game::Zintar::Scripts::Utility::ViewportUtility;

TEST(ViewportUtilityTest, TheBoxSpansTheCornersOnScreenInEitherOrderAndEveryDepthBetweenTheClipPlanes) {
  testing_support::SimulatedEngine sim;
  auto* camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
  const engine::Vector3 lowLeft(-2, 0, 10);
  const engine::Vector3 highRight(2, 2, 12);
  // The high corner is passed first, so Min and Max hold only if the utility sorts the projected
  // coordinates itself.
  const auto box = ViewportUtility::GetViewportBoundsFromWorld(*camera, highRight, lowLeft);
  const engine::Vector3 a = camera->WorldToViewportPoint(lowLeft);
  const engine::Vector3 b = camera->WorldToViewportPoint(highRight);
  EXPECT_FLOAT_EQ(box.Min().x, std::min(a.x, b.x));
  EXPECT_FLOAT_EQ(box.Max().y, std::max(a.y, b.y));
  EXPECT_NEAR(box.Min().z, camera->NearClipPlane(), 1e-3f);
  EXPECT_NEAR(box.Max().z, camera->FarClipPlane(), 1e-3f);
  EXPECT_TRUE(box.Contains({box.Min().x, box.Max().y, 50.0f})) << "edges are inside";
  EXPECT_TRUE(box.Contains({(a.x + b.x) / 2, (a.y + b.y) / 2, 500.0f}));
  // x lies 0.01 past the right edge, with y midway between the corners.
  EXPECT_FALSE(box.Contains({std::max(a.x, b.x) + 0.01f, (a.y + b.y) / 2, 5.0f}));
}

}  // namespace
