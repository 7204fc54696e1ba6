/*
 * Covers how renderers share materials, how the list of renderers to draw is kept, and how a trail
 * grows and fades. The list follows enabling, activation and destruction without being told by the
 * tests. Trails depend on simulated time, so that test passes its own frame length.
 */
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::MeshRenderer;

class RendererTest : public ::testing::Test {
 protected:
  testing_support::SimulatedEngine sim;
};

TEST_F(RendererTest, ASharedMaterialChangesEveryRendererUntilOneTakesItsOwnCopy) {
  auto kit = std::make_shared<Material>(Material{"Kit", Color{1, 0, 0, 1}, "jersey_red"});
  auto* first = GameObject::Create("A")->AddComponent<MeshRenderer>(engine::PrimitiveMesh::Capsule, kit);
  auto* second = GameObject::Create("B")->AddComponent<MeshRenderer>(engine::PrimitiveMesh::Capsule, kit);
  // The colour changes before the first GetMaterial call, so the copy made there has to start out
  // blue and not red.
  kit->color = Color{0, 0, 1, 1};
  EXPECT_EQ(second->SharedMaterial()->color, (Color{0, 0, 1, 1}));

  // GetMaterial is what separates a renderer from the others: it puts a private copy in place of
  // the shared material, and later calls return that same copy. Reading through SharedMaterial
  // makes no copy.
  first->GetMaterial().textureName = "jersey_gold";
  EXPECT_EQ(first->GetMaterial().color, (Color{0, 0, 1, 1})) << "the copy starts as the shared one was";
  EXPECT_EQ(kit->textureName, "jersey_red") << "the shared material is untouched";
  EXPECT_NE(first->SharedMaterial(), kit);
  EXPECT_EQ(&first->GetMaterial(), first->SharedMaterial().get()) << "one copy, made once";

  // A renderer without a material reports null as its shared one, but GetMaterial still gives a
  // white one to work with.
  auto* plain = GameObject::Create("C")->AddComponent<MeshRenderer>();
  EXPECT_EQ(plain->SharedMaterial(), nullptr);
  EXPECT_EQ(plain->GetMaterial().color, (Color{1, 1, 1, 1}));
}

TEST_F(RendererTest, OnlyActiveEnabledRenderersAreListedForDrawingInTheOrderTheyWereEnabled) {
  auto* box = GameObject::Create("Box")->AddComponent<MeshRenderer>();
  GameObject* ball = GameObject::Create("Ball");
  auto* trail = ball->AddComponent<engine::TrailRenderer>();
  using List = std::vector<engine::Renderer*>;
  EXPECT_EQ(engine::Renderer::AllEnabled(), (List{box, trail}));

  box->SetEnabled(false);
  ball->SetActive(false);
  EXPECT_TRUE(engine::Renderer::AllEnabled().empty());
  // Enabling again adds a renderer at the end, so the box has to come back before the ball for the
  // order to match.
  box->SetEnabled(true);
  ball->SetActive(true);
  EXPECT_EQ(engine::Renderer::AllEnabled(), (List{box, trail}));

  engine::Object::Destroy(ball);
  sim.StepFrames(1);
  EXPECT_EQ(engine::Renderer::AllEnabled(), (List{box})) << "a destroyed renderer leaves the list";
}

TEST_F(RendererTest, ATrailLaysPointsWhileEmittingAndTheyFadeAfterItsTime) {
  GameObject* ball = GameObject::Create("Trail");
  auto* trail = ball->AddComponent<engine::TrailRenderer>();
  trail->SetTime(0.5f);
  for (int frame = 0; frame < 30; ++frame) {
    ball->GetTransform().Translate({0.0f, 0.0f, 0.5f});
    sim.StepFrames(1, 0.05);
  }
  // Thirty frames of 0.05 s last 1.5 s, but points live 0.5 s, so 0.5 / 0.05 = 10 remain. The
  // newest is last.
  EXPECT_EQ(trail->PositionCount(), 10u) << "half a second of points, one per frame";
  EXPECT_EQ(trail->GetPosition(trail->PositionCount() - 1), ball->GetTransform().Position());

  trail->SetEmitting(false);
  // Five frames take 0.25 s, which ages out half of the ten points while no new ones are laid.
  sim.StepFrames(5, 0.05);
  EXPECT_EQ(trail->PositionCount(), 5u);
  trail->Clear();
  EXPECT_EQ(trail->PositionCount(), 0u);
}

}  // namespace
