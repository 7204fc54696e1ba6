/*
 * Checks notification badges that pulse in turn under a shared controller. Setting a badge's
 * condition shows or hides it, which adds it to or removes it from the rotation. The controller
 * lets one shown badge pulse at a time for a set number of pulses, then waits before the next.
 * Every pulse is logged by name, so a test steps simulated time and reads the order as a string
 * such as CCAABB.
 */
#include "ui/elements/NotificationElementsAnimationController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "tests/support/SimulatedEngine.h"
#include "ui/animations/PulseAnimationBehaviour.h"
#include "ui/elements/NotificationElement.h"

namespace {

using Game::Scripts::Behaviours::PulseAnimationBehaviour;
using Game::Scripts::Views::Elements::NotificationElement;
using Game::Scripts::Views::Elements::NotificationElementsAnimationController;

/// A badge whose condition the test sets.
class ScriptedBadge : public NotificationElement {
 public:
  // The condition is stored before it is applied, because CheckCondition answers from this field.
  void Set(bool condition) {
    condition_ = condition;
    ApplyCondition("Scripted");
  }

 protected:
  // Applies the condition on enabling too, after the base class has done its own part.
  void OnEnable() override {
    NotificationElement::OnEnable();
    ApplyCondition("Scripted");
  }
  bool CheckCondition() override { return condition_; }

 private:
  bool condition_ = false;
};

// Pulses of 0.25 s each way: one full pulse per half second; two pulses a turn, one second between turns.
constexpr float kDirection = 0.25f;
// Five frames make one direction and ten a full pulse, so a turn of two pulses takes 1 s and a new
// turn starts every 2 s.
constexpr double kFrame = 0.05;

/// Three hidden badges A, B and C, each with its dot and pulse, under one round-robin controller. Every full
/// pulse is logged with the badge's name.
class NotificationElementsAnimationControllerTest : public ::testing::Test {
 protected:
  // The whole menu is inactive while it is built, so the controller first becomes active with its
  // badges, step count and delay set.
  NotificationElementsAnimationControllerTest() {
    engine::GameObject* menu = engine::GameObject::Create("Menu");
    menu->SetActive(false);
    auto* controller = menu->AddComponent<NotificationElementsAnimationController>();
    for (const char* name : {"A", "B", "C"}) {
      engine::GameObject* object = engine::GameObject::Create(name, menu);
      auto* pulse = object->AddComponent<PulseAnimationBehaviour>();
      pulse->AnimationTarget = &object->GetTransform();
      pulse->AnimationDuration = kDirection;
      auto* badge = object->AddComponent<ScriptedBadge>();
      badge->Animator = pulse;
      badge->NotificationImage = object->AddComponent<engine::ui::Image>();
      // The name is captured by value because the loop variable ends with each pass; it points to
      // a string literal, which outlives the handler.
      tokens.push_back(pulse->AnimationStepCompleted().Subscribe(
          [this, name](PulseAnimationBehaviour*) { pulses.push_back(name); }));
      badges.push_back(badge);
      controller->NotificationElements.emplace_back(badge);
    }
    controller->StepCount = 2;
    controller->SwitchAnimationDelay = 1.0f;
    menu->SetActive(true);
    this->controller = controller;
  }

  /// The badges' pulses over the given seconds.
  std::string PulsesOver(double seconds) {
    // Cleared first, so each call returns only the pulses of its own time window.
    pulses.clear();
    sim.StepSeconds(seconds, kFrame);
    std::string order;
    for (const std::string& name : pulses) order += name;
    return order;
  }
  ScriptedBadge& Badge(int index) { return *badges[static_cast<size_t>(index)]; }

  // Declared before the tokens, so the log outlives the subscriptions that write to it.
  std::vector<std::string> pulses;
  testing_support::SimulatedEngine sim;
  engine::tween::TweenManager tweens{sim.engine};
  std::vector<engine::Subscription> tokens;
  std::vector<ScriptedBadge*> badges;
  NotificationElementsAnimationController* controller = nullptr;
};

TEST_F(NotificationElementsAnimationControllerTest, HiddenBadgesNeitherShowTheirDotNorPulse) {
  EXPECT_FALSE(Badge(0).IsShown());
  EXPECT_FALSE(Badge(0).NotificationImage.Get()->Enabled());
  // -1 means that no badge has the turn.
  EXPECT_EQ(controller->Turn(), -1);
  EXPECT_EQ(PulsesOver(5.0), "");
}

TEST_F(NotificationElementsAnimationControllerTest, ABadgeShowsWithItsConditionAndHidesWhenItEnds) {
  Badge(1).Set(true);
  EXPECT_TRUE(Badge(1).IsShown());
  EXPECT_TRUE(Badge(1).NotificationImage.Get()->Enabled());
  EXPECT_TRUE(Badge(1).Animator.Get()->IsPulsing());
  Badge(1).Set(false);
  EXPECT_FALSE(Badge(1).NotificationImage.Get()->Enabled());
  EXPECT_FALSE(Badge(1).Animator.Get()->IsPulsing());
  EXPECT_EQ(controller->Turn(), -1);
}

TEST_F(NotificationElementsAnimationControllerTest, ASingleBadgePulsesItsStepsPausesAndPulsesAgain) {
  Badge(0).Set(true);
  // Pulses end at 0.5 s and 1.0 s. The next window closes at 1.9 s, still inside the pause, and
  // the last one runs to 3.2 s and catches the pulses at 2.5 s and 3.0 s.
  EXPECT_EQ(PulsesOver(1.1), "AA");
  EXPECT_FALSE(Badge(0).Animator.Get()->IsPulsing());
  EXPECT_EQ(PulsesOver(0.8), "");
  EXPECT_EQ(PulsesOver(1.3), "AA");
}

TEST_F(NotificationElementsAnimationControllerTest, ShownBadgesTakeTurnsInTheOrderTheyAppeared) {
  Badge(2).Set(true);
  Badge(0).Set(true);
  Badge(1).Set(true);
  EXPECT_TRUE(Badge(2).Animator.Get()->IsPulsing());
  EXPECT_FALSE(Badge(0).Animator.Get()->IsPulsing());
  // Turns start at 0, 2, 4 and 6 s, so the fourth turn, C's second, is over at 7.0 s.
  EXPECT_EQ(PulsesOver(7.5), "CCAABBCC");
}

TEST_F(NotificationElementsAnimationControllerTest, HidingTheBadgeWithTheTurnGivesItToTheIndexAfterIt) {
  for (int i = 0; i < 3; ++i) Badge(i).Set(true);
  EXPECT_EQ(PulsesOver(2.1), "AA");
  EXPECT_EQ(controller->Turn(), 1);
  // Turn counts among the shown badges. The index after 1 is 2, past the end of the two that
  // remain, so the turn goes to 0, which is A and not C.
  Badge(1).Set(false);
  EXPECT_EQ(controller->Turn(), 0);
  EXPECT_TRUE(Badge(0).Animator.Get()->IsPulsing());
}

TEST_F(NotificationElementsAnimationControllerTest, HidingABadgeBeforeTheTurnKeepsEveryBadgeTakingTurns) {
  for (int i = 0; i < 3; ++i) Badge(i).Set(true);
  EXPECT_EQ(PulsesOver(2.1), "AA");
  ASSERT_TRUE(Badge(1).Animator.Get()->IsPulsing());
  // A stood before B, so B moves from index 1 to 0 and the turn must move with it while B keeps
  // pulsing.
  Badge(0).Set(false);
  EXPECT_EQ(controller->Turn(), 0);
  // B finishes its turn, then C and B alternate; neither is locked out.
  EXPECT_EQ(PulsesOver(6.1), "BBCCBB");
  // The badge whose turn it was is hidden after one before it left: the rest still take turns.
  Badge(0).Set(true);
  Badge(1).Set(false);
  // Only the first four turns are compared, so a further pulse at the end of the window would not
  // matter.
  EXPECT_EQ(PulsesOver(8.0).substr(0, 8), "CCAACCAA");
}

TEST_F(NotificationElementsAnimationControllerTest, DisablingAPulseStopsItUntilItIsEnabledAgain) {
  Badge(0).Set(true);
  PulseAnimationBehaviour& pulse = *Badge(0).Animator.Get();
  pulse.SetEnabled(false);
  EXPECT_FALSE(pulse.IsPulsing());
  // Stopping puts the scale back to 1 instead of leaving the target at a size from the middle of a
  // pulse.
  EXPECT_FLOAT_EQ(pulse.GetGameObject().GetTransform().LocalScale().x, 1.0f);
  EXPECT_EQ(PulsesOver(2.0), "");
  pulse.SetEnabled(true);
  EXPECT_EQ(PulsesOver(0.6), "A");
}

}  // namespace
