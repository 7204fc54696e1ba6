/*
 * Checks that the counters built from templates show and count amounts in the text of their Amount
 * child. The fixture brings up the player data first, then sets a balance of 2,500 and makes a
 * canvas to hold the counters. Each test builds a counter there, gives it a new amount and lets
 * simulated time pass before it reads the text again.
 */
#include "content/CounterTemplates.h"

#include <gtest/gtest.h>

#include "core/models/PlayerData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "framework/number/QelNumber.h"
#include "tests/support/PlayerDataRun.h"
#include "ui/DynamicCurrencyBehaviour.h"
#include "ui/GameOverPanelCurrencyElement.h"
#include "ui/RewardIncrementBehaviour.h"

namespace {

using engine::GameObject;
using Game::Scripts::Models::PlayerData;

class CounterTemplatesTest : public ::testing::Test {
 protected:
  CounterTemplatesTest() {
    run.BringUp();
    PlayerData::SetCurrencyAmount(2500.0f);
    screen = GameObject::Create("Screen");
    screen->AddComponent<engine::ui::Canvas>();
  }

  static std::string Amount(const GameObject& counter) {
    return counter.FindChild("Amount")->GetComponent<engine::ui::Text>()->GetText();
  }

  testing_support::PlayerDataRun run;
  GameObject* screen = nullptr;
};

TEST_F(CounterTemplatesTest, TheCoinCountersShowTheBalanceAndCountToANewOne) {
  for (const auto& make :
       {&Game::Zintar::Content::MakeCoinCounterTemplate, &Game::Zintar::Content::MakeResultCoinCounterTemplate}) {
    GameObject* counter = make()->Instantiate(screen);
    ASSERT_NE(counter->GetComponent<Game::Scripts::UI::DynamicCurrencyBehaviour>(), nullptr);
    EXPECT_EQ(Amount(*counter), "2,500");
    PlayerData::SetCurrencyAmount(3000.0f);
    // The text counts up over time, so it is read only after 1.6 simulated seconds, when the count
    // has ended.
    run.sim.StepSeconds(1.6);
    EXPECT_EQ(Amount(*counter), "3,000");
    // Puts the balance back so that the second template also starts from 2,500.
    PlayerData::SetCurrencyAmount(2500.0f);
    engine::Object::Destroy(counter);
    run.sim.StepFrames(1);
  }
}

TEST_F(CounterTemplatesTest, TheEarnedAmountCountsWhatTheScreenAsks) {
  GameObject* earned = Game::Zintar::Content::MakeEarnedAmountTemplate()->Instantiate(screen);
  auto* counter = earned->GetComponent<Game::Scripts::UI::RewardIncrementBehaviour>();
  ASSERT_NE(counter, nullptr);
  ASSERT_NE(counter->GetQelNumber(), nullptr);
  // The count ends at the second argument, 150, whatever the balance of 2,500 is.
  counter->UpdateCurrency(0.0f, 150.0f);
  run.sim.StepSeconds(1.6);
  EXPECT_EQ(Amount(*earned), "150");
}

}  // namespace
