/*
 * Checks how an element's keyed locks decide whether it is shown and enabled, and when its status
 * events fire. Make builds one element, with or without an animation, and subscribes to its
 * activation event; each test then sends lock calls and compares the state read at once with the
 * list of reports. The animated case also steps simulated time, since there the state and the
 * report change at different moments.
 */
#include "ui/elements/ElementBehaviour.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/support/SimulatedEngine.h"
#include "ui/animations/ActivationScaleAnimationBehaviour.h"

namespace {

using Game::Scripts::Behaviours::ActivationScaleAnimationBehaviour;
using Game::Scripts::Views::Elements::ElementBehaviour;

/// An element with a container and, optionally, a scale show/hide animation of 0.3 s.
class ElementBehaviourTest : public ::testing::Test {
 protected:
  // The object stays inactive while its components are added and wired, so it first turns active
  // with the container and animation target already set. The subscription comes last, which keeps
  // that first activation out of the reports.
  void Make(bool animated) {
    engine::GameObject* object = ui_test::MakeImage("element", ui_test::MakeCanvas(), 0, 0, 100, 100);
    container = ui_test::MakeRect("container", object, 0, 0, 100, 100);
    object->SetActive(false);
    if (animated) {
      auto* animation = object->AddComponent<ActivationScaleAnimationBehaviour>();
      animation->AnimationTarget = &engine::ui::RectTransform::Of(*container);
    }
    element = object->AddComponent<ElementBehaviour>();
    element->SetContainer(container);
    object->SetActive(true);
    token = element->ActivationStatusChanged().Subscribe([this](bool shown) { reports.push_back(shown); });
  }

  std::vector<bool> reports;
  // Declared before the tween manager, which is built from its engine, and destroyed after it.
  testing_support::SimulatedEngine sim;
  engine::tween::TweenManager tweens{sim.engine};
  engine::GameObject* container = nullptr;
  ElementBehaviour* element = nullptr;
  engine::Subscription token;
};

TEST_F(ElementBehaviourTest, AKeyedHideHoldsUntilThatKeyShows) {
  Make(false);
  // The unkeyed show that follows neither releases K nor adds a report, so the list holds one
  // false and one true.
  element->SetActive(false, "K");
  EXPECT_FALSE(element->IsActive());
  element->SetActive(true);
  EXPECT_FALSE(element->IsActive()) << "K still holds";
  element->SetActive(true, "K");
  EXPECT_TRUE(element->IsActive());
  EXPECT_EQ(reports, (std::vector<bool>{false, true}));
}

TEST_F(ElementBehaviourTest, AnAnimatedShowReportsWhenTheAnimationEnds) {
  Make(true);
  element->SetActive(false, "K", false);
  EXPECT_FALSE(element->IsActive());
  element->SetActive(true, "K", true);
  EXPECT_TRUE(element->IsActive()) << "shown first, then animated";
  EXPECT_EQ(reports, std::vector<bool>{false});
  // 0.4 s outlasts the 0.3 s animation. A show is active at once but reported at the end; a hide
  // stays active until the end.
  sim.StepSeconds(0.4);
  EXPECT_EQ(reports, (std::vector<bool>{false, true}));

  element->SetActive(false, "K", true);
  EXPECT_TRUE(element->IsActive()) << "hidden once the animation ends";
  sim.StepSeconds(0.4);
  EXPECT_FALSE(element->IsActive());
  element->ClearActiveLocks();
  EXPECT_TRUE(element->IsActive()) << "clearing shows at once";
}

TEST_F(ElementBehaviourTest, EnableLocksDisableTheComponentUntilTheLastKeyGoes) {
  Make(false);
  std::vector<bool> enables;
  engine::Subscription enableToken =
      element->EnableStatusChanged().Subscribe([&enables](bool enabled) { enables.push_back(enabled); });
  element->SetEnable(false, "A");
  // B adds no second report, and releasing A leaves B holding. Clearing drops B, which gives the
  // single true.
  element->SetEnable(false, "B");
  element->SetEnable(true, "A");
  EXPECT_FALSE(element->IsEnabled());
  element->ClearEnableLocks();
  EXPECT_TRUE(element->IsEnabled());
  EXPECT_EQ(enables, (std::vector<bool>{false, true}));
}

}  // namespace
