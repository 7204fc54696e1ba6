/*
 * Plays an opening that grows from 0.6 past full size to an enlarged scale and comes back to the
 * default, followed by a plain closing. One counter receives both end callbacks, so it shows that
 * each animation ends exactly once and when.
 */
#include "ui/animations/ActivationScaleExaggeratedAnimationBehaviour.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using Game::Scripts::Behaviours::ActivationScaleExaggeratedAnimationBehaviour;

TEST(ActivationScaleExaggeratedAnimationBehaviourTest, TheOpeningGrowsPastFullSizeAndEndsOnItAfterTwoHalves) {
  int ended = 0;
  testing_support::SimulatedEngine sim;
  engine::tween::TweenManager tweens{sim.engine};
  engine::GameObject* object = engine::GameObject::Create("reward");
  auto* animation = object->AddComponent<ActivationScaleExaggeratedAnimationBehaviour>();
  animation->AnimationTarget = &engine::ui::RectTransform::Of(*object);
  animation->ScaleIncreased = {1.3f, 1.3f, 1.0f};
  animation->DefaultScale = {1.0f, 1.0f, 1.0f};
  const engine::Transform& transform = object->GetTransform();

  animation->Animate(true, [&ended] { ++ended; });
  EXPECT_FLOAT_EQ(transform.LocalScale().x, 0.6f);
  float largest = 0.0f;
  for (int frame = 0; frame < 20; ++frame) {  // 0.33 s
    sim.StepFrames(1);
    largest = std::max(largest, transform.LocalScale().x);
  }
  // The halves take 0.36 s together: 20 frames reach 0.33 s, and the extra 0.05 s passes the end.
  EXPECT_EQ(ended, 0) << "two halves of 0.18 s each";
  EXPECT_GE(largest, 1.3f);
  sim.StepSeconds(0.05);
  EXPECT_EQ(ended, 1);
  EXPECT_FLOAT_EQ(transform.LocalScale().x, 1.0f);

  // The closing skips the enlarged scale: it starts at 1.0 and is back at 0.6 within 0.32 s.
  animation->Animate(false, [&ended] { ++ended; });
  EXPECT_FLOAT_EQ(transform.LocalScale().x, 1.0f);
  sim.StepSeconds(0.32);
  EXPECT_EQ(ended, 2);
  EXPECT_FLOAT_EQ(transform.LocalScale().x, 0.6f);
}

}  // namespace
