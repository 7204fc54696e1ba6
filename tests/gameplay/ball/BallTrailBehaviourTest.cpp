/*
 * Checks which of a trail object's two renderers shows as the object is switched on and off, and
 * that a second activation starts with an empty trail.
 */
#include "gameplay/ball/BallTrailBehaviour.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using engine::GameObject;
using Game::Zintar::Scripts::Behaviours::BallTrailBehaviour;

class BallTrailBehaviourTest : public ::testing::Test {
 protected:
  BallTrailBehaviourTest() {
    object = GameObject::Create("Trail");
    // Inactive while it is put together, so both renderer fields are already set when a test
    // activates the object for the first time.
    object->SetActive(false);
    trail = object->AddComponent<BallTrailBehaviour>();
    trail->Trail = renderer = object->AddComponent<engine::TrailRenderer>();
    trail->RibbonTrail = ribbon = object->AddComponent<engine::MeshRenderer>();
  }

  testing_support::SimulatedEngine sim;
  GameObject* object = nullptr;
  BallTrailBehaviour* trail = nullptr;
  engine::TrailRenderer* renderer = nullptr;
  engine::MeshRenderer* ribbon = nullptr;
};

TEST_F(BallTrailBehaviourTest, OnlyTheTrailRendererEverShows) {
  object->SetActive(true);
  EXPECT_TRUE(renderer->Enabled());
  EXPECT_FALSE(ribbon->Enabled());
  trail->SetRendererState(true);
  EXPECT_FALSE(ribbon->Enabled());
  object->SetActive(false);
  EXPECT_FALSE(renderer->Enabled());
  EXPECT_FALSE(ribbon->Enabled());
}

TEST_F(BallTrailBehaviourTest, SwitchedOnAgainTheTrailHasNoPointsOfItsEarlierFlight) {
  object->SetActive(true);
  for (int frame = 0; frame < 10; ++frame) {
    object->GetTransform().Translate({0, 0, 1});
    sim.StepFrames(1);
  }
  // Ten frames of one unit each must have left points behind, or the zero at the end would prove
  // nothing.
  ASSERT_GT(renderer->PositionCount(), 5u);
  object->SetActive(false);
  object->GetTransform().SetPosition({0, 0, 0});
  object->SetActive(true);
  // Read straight after the activation with no frame between, so the old points must be gone at
  // once.
  EXPECT_EQ(renderer->PositionCount(), 0u);
}

}  // namespace
