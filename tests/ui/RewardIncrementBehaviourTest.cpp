/*
 * Checks a text that counts from one amount to another, first on an inactive object and then on an
 * active one. The number behind the count does not exist at first, and the tests separate the call
 * that needs it from the call that works without it. Time is stepped by hand to look at the text
 * at the start, midway and after the end.
 */
#include "ui/RewardIncrementBehaviour.h"

#include <gtest/gtest.h>

#include "engine/base/Culture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "framework/number/QelNumber.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using engine::GameObject;
using Game::Scripts::UI::RewardIncrementBehaviour;

/// An earned-amount counter on an object that is still inactive, so the counter is not created yet.
class RewardIncrementBehaviourTest : public ::testing::Test {
 protected:
  RewardIncrementBehaviourTest() {
    // German groups thousands with a point, so the commas expected below show that the text does
    // not follow the device's culture.
    engine::Culture::SetDevice(engine::Culture::FromName("de-DE"));
    object = GameObject::Create("Earned");
    object->SetActive(false);
    text = object->AddComponent<engine::ui::Text>();
    counter = object->AddComponent<RewardIncrementBehaviour>();
    counter->IncrementedRewardText = text;
  }

  testing_support::SimulatedEngine sim;
  GameObject* object = nullptr;
  engine::ui::Text* text = nullptr;
  RewardIncrementBehaviour* counter = nullptr;
};

TEST_F(RewardIncrementBehaviourTest, ACountBeforeTheCounterWasCreatedDoesNothing) {
  counter->UpdateCurrency(0.0f, 500.0f);
  EXPECT_EQ(counter->GetQelNumber(), nullptr);
  // Activating afterwards does not replay the ignored count: the text is still empty after 2 s.
  object->SetActive(true);
  sim.StepSeconds(2.0);
  EXPECT_EQ(text->GetText(), "");
}

TEST_F(RewardIncrementBehaviourTest, TheOwnerShowsAnAmountAndCountsBetweenAmounts) {
  // Works while the object is inactive, and the number exists afterwards.
  counter->SetEarnedCoin(12345.0f);
  EXPECT_EQ(text->GetText(), "12,345");
  ASSERT_NE(counter->GetQelNumber(), nullptr);
  EXPECT_EQ(counter->GetQelNumber()->Target(), 0) << "showing an amount leaves the number's target";

  object->SetActive(true);
  counter->UpdateCurrency(100.0f, 1600.0f);
  EXPECT_EQ(text->GetText(), "100");
  // Halfway through the rise; 0.75 + 0.8 = 1.55 s is past its end. The fall below is over within
  // 0.55 s.
  sim.StepSeconds(0.75);
  EXPECT_NE(text->GetText(), "100");
  EXPECT_NE(text->GetText(), "1,600");
  sim.StepSeconds(0.8);
  EXPECT_EQ(text->GetText(), "1,600");

  counter->UpdateCurrency(1600.0f, 600.0f);
  sim.StepSeconds(0.55);
  EXPECT_EQ(text->GetText(), "600");
}

}  // namespace
