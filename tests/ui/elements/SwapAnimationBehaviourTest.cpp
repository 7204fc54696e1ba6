/*
 * Checks an animation that moves two images along by the distance between them and then swaps
 * which one is primary. The test runs it twice and reads positions halfway and at the end, so the
 * second run must undo the first.
 */
#include "ui/elements/SwapAnimationBehaviour.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using Game::Scripts::Behaviours::SwapImageAnimationBehaviour;

TEST(SwapAnimationBehaviourTest, TwoRunsRotateTheElementsAndSwapTheirRoles) {
  testing_support::SimulatedEngine sim;
  engine::tween::TweenManager tweens{sim.engine};
  engine::GameObject* canvas = ui_test::MakeCanvas();
  auto* first = ui_test::MakeImage("first", canvas, 0, 0, 50, 50)->GetComponent<engine::ui::Image>();
  auto* second = ui_test::MakeImage("second", canvas, 0, 0, 50, 50)->GetComponent<engine::ui::Image>();
  first->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
  second->GetTransform().SetLocalPosition({100.0f, 0.0f, 0.0f});
  engine::GameObject* holder = engine::GameObject::Create("swap", canvas);
  // Kept inactive until both elements are assigned, so the component is not enabled without them.
  holder->SetActive(false);
  auto* swap = holder->AddComponent<SwapImageAnimationBehaviour>();
  swap->PrimaryElement = first;
  swap->SecondaryElement = second;
  holder->SetActive(true);

  int completed = 0;
  swap->Run(0.2f, [&completed] { ++completed; }, false);
  // Halfway through 0.2 s, both have moved 50 of the 100 units between them: the primary from 0 to
  // -50, the secondary from 100 to 50.
  sim.StepSeconds(0.1);
  EXPECT_FLOAT_EQ(first->GetTransform().LocalPosition().x, -50.0f) << "the primary moves on by the distance";
  EXPECT_FLOAT_EQ(second->GetTransform().LocalPosition().x, 50.0f);
  // Brings the total to 0.25 s, past the end of the run.
  sim.StepSeconds(0.15);
  EXPECT_EQ(completed, 1);
  EXPECT_FLOAT_EQ(first->GetTransform().LocalPosition().x, 100.0f) << "then jumps to the secondary's start";
  EXPECT_FLOAT_EQ(second->GetTransform().LocalPosition().x, 0.0f);
  EXPECT_EQ(swap->PrimaryElement.Get(), second);
  EXPECT_EQ(swap->SecondaryElement.Get(), first);

  // The roles are now reversed, so second moves away and first comes back to 0. The last argument
  // differs from the first run, yet the end state follows the same rule.
  swap->Run(0.2f, [&completed] { ++completed; }, true);
  sim.StepSeconds(0.25);
  EXPECT_EQ(completed, 2);
  EXPECT_FLOAT_EQ(first->GetTransform().LocalPosition().x, 0.0f);
  EXPECT_FLOAT_EQ(second->GetTransform().LocalPosition().x, 100.0f);
  EXPECT_EQ(swap->PrimaryElement.Get(), first);
}

}  // namespace
