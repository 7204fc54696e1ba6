/*
 * Checks that enabling an entry plays its opening scale animation and that its button cannot be
 * used until the animation ends. One test assembles the animation, the button and the element on
 * an inactive object, then activates it and steps simulated time.
 */
#include "ui/buttons/ViewTriggerAnimationElement.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/SimulatedEngine.h"
#include "ui/animations/ActivationScaleAnimationBehaviour.h"

namespace {

using Game::Scripts::Behaviours::ActivationScaleAnimationBehaviour;
using Game::Scripts::Views::Elements::ViewTriggerAnimationElement;

TEST(ViewTriggerAnimationElementTest, EveryEnableReplaysTheOpeningAndHoldsTheButtonUntilItEnds) {
  testing_support::SimulatedEngine sim;
  engine::tween::TweenManager tweens{sim.engine};
  engine::GameObject* object = engine::GameObject::Create("ShopEntry");
  object->SetActive(false);
  auto* animation = object->AddComponent<ActivationScaleAnimationBehaviour>();
  animation->AnimationTarget = &engine::ui::RectTransform::Of(*object);
  auto* button = object->AddComponent<engine::ui::Button>();
  object->AddComponent<ViewTriggerAnimationElement>();
  const engine::Transform& transform = object->GetTransform();

  // The second pass shows that the opening is replayed on a later enable, not just on the first.
  for (int showing = 0; showing < 2; ++showing) {
    SCOPED_TRACE(showing);
    object->SetActive(true);
    EXPECT_FALSE(button->Interactable());
    // Read before any time is stepped: the scale must already be reduced on enable, so the entry
    // does not appear at full size first.
    EXPECT_LT(transform.LocalScale().x, 1.0f);
    sim.StepSeconds(0.2);
    EXPECT_FALSE(button->Interactable());
    // The total is now 0.35 s, so the opening has to end between 0.2 s and 0.35 s after the
    // enable.
    sim.StepSeconds(0.15);
    EXPECT_TRUE(button->Interactable());
    EXPECT_FLOAT_EQ(transform.LocalScale().x, 1.0f);
    object->SetActive(false);
  }
}

}  // namespace
