/*
 * Plays a popup's opening and closing scale animations on a simulated clock and reads the
 * transform between steps. Both run on the same target, so the main concern is what happens when
 * one starts before the other has ended: the new one takes over and only its end callback runs.
 * The tween manager is built on the simulated engine, so stepping that engine moves the
 * animations.
 */
#include "ui/animations/ActivationScaleAnimationBehaviour.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using Game::Scripts::Behaviours::ActivationScaleAnimationBehaviour;

class ActivationScaleAnimationBehaviourTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::GameObject* object = engine::GameObject::Create("popup");
    animation = object->AddComponent<ActivationScaleAnimationBehaviour>();
    animation->AnimationTarget = &engine::ui::RectTransform::Of(*object);
    animation->DefaultScale = {1.0f, 1.0f, 1.0f};
    transform = &object->GetTransform();
  }

  // Declared before the engine and the tweens, so it is destroyed after them and outlives the
  // callbacks that write to it.
  std::vector<std::string> ended;
  testing_support::SimulatedEngine sim;
  engine::tween::TweenManager tweens{sim.engine};
  ActivationScaleAnimationBehaviour* animation = nullptr;
  engine::Transform* transform = nullptr;
};

TEST_F(ActivationScaleAnimationBehaviourTest, ClosingDuringTheOpeningSnapsToFullSizeAndRunsOnlyTheClosingEnd) {
  animation->Animate(true, [this] { ended.push_back("opened"); });
  EXPECT_FLOAT_EQ(transform->LocalScale().x, 0.6f);
  sim.StepSeconds(0.1);

  // Arrives 0.1 s into the opening. The scale jumps to 1.0 instead of continuing from its current
  // value, then shrinks to 0.6 and ends between 0.25 and 0.31 s later.
  animation->Animate(false, [this] { ended.push_back("closed"); });
  EXPECT_FLOAT_EQ(transform->LocalScale().x, 1.0f) << "the closing starts from its own fixed start";
  sim.StepSeconds(0.25);
  EXPECT_TRUE(ended.empty());
  sim.StepSeconds(0.06);
  EXPECT_EQ(ended, std::vector<std::string>{"closed"});
  EXPECT_FLOAT_EQ(transform->LocalScale().x, 0.6f);
  // The shrink leaves z at its full value.
  EXPECT_FLOAT_EQ(transform->LocalScale().z, 1.0f);
  sim.StepSeconds(0.5);
  EXPECT_EQ(ended, std::vector<std::string>{"closed"}) << "the dropped opening never ends";
}

TEST_F(ActivationScaleAnimationBehaviourTest, TheOpeningOvershootsAndSettlesOnTheFullSize) {
  animation->DefaultScale = {2.0f, 2.0f, 1.0f};
  animation->OnActivate({});
  float largest = 0.0f;
  // The overshoot is over by the last frame, so the largest scale is tracked on each of the 30
  // frames.
  for (int frame = 0; frame < 30; ++frame) {
    sim.StepFrames(1);
    largest = std::max(largest, transform->LocalScale().x);
  }
  EXPECT_GT(largest, 2.0f);
  EXPECT_FLOAT_EQ(transform->LocalScale().x, 2.0f);
}

}  // namespace
