/*
 * Counts the result screen's coin text to new amounts and checks what a count leaves behind: the
 * figure on screen, the player's shop display figure, the log and two static events. The events
 * carry seconds and land as short strings in one list, so a test compares their order and values
 * together. A count starts from a direct UpdateCurrency call or from a change to the player's
 * coins while the counter is enabled.
 */
#include "ui/DynamicCurrencyBehaviour.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/models/PlayerData.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/PlayerDataRun.h"
#include "ui/GameOverPanelCurrencyElement.h"

namespace {

using engine::GameObject;
using Game::Scripts::Models::PlayerData;
using Game::Scripts::UI::DynamicCurrencyBehaviour;
using Game::Scripts::UI::GameOverPanelCurrencyElement;

/// The result screen's coin counter over a player with 1,000 coins, with both static events recorded.
class DynamicCurrencyBehaviourTest : public ::testing::Test {
 protected:
  DynamicCurrencyBehaviourTest() {
    run.BringUp();
    run.sim.StepSeconds(0.05);
    PlayerData::SetCurrencyAmount(1000.0f);
    GameObject* object = GameObject::Create("Coins");
    // Inactive while it is put together, so CurrencyText is already set when the counter wakes.
    object->SetActive(false);
    text = object->AddComponent<engine::ui::Text>();
    counter = object->AddComponent<GameOverPanelCurrencyElement>();
    counter->CurrencyText = text;
    object->SetActive(true);
    // Subscribed after activation, so nothing raised during waking is recorded. Three characters
    // are kept: 1.5 is printed as 1.500000 and cut to 1.5.
    started = DynamicCurrencyBehaviour::CurrencyChangeStarted().Subscribe(
        [this](float seconds) { events.push_back("started " + std::to_string(seconds).substr(0, 3)); });
    disabled = DynamicCurrencyBehaviour::CurrencyElementDisabled().Subscribe(
        [this](float seconds) { events.push_back("disabled " + std::to_string(seconds).substr(0, 3)); });
  }

  std::vector<std::string> events;
  testing_support::LogRecorder recorder;
  testing_support::PlayerDataRun run;
  engine::ui::Text* text = nullptr;
  GameOverPanelCurrencyElement* counter = nullptr;
  engine::Subscription started;
  engine::Subscription disabled;
};

TEST_F(DynamicCurrencyBehaviourTest, EachCountAnnouncesItsLengthAndBecomesTheShopsFigure) {
  counter->UpdateCurrency(1250.0f);
  EXPECT_EQ(PlayerData::Instance().PremiumShopDisplayCoins(), 1250.0f);
  run.sim.StepSeconds(2.0);
  EXPECT_EQ(text->GetText(), "1,250");
  // The fall from 1,250 to 250 is announced as 0.5 s, the rise before it as 1.5 s.
  counter->UpdateCurrency(250.0f);
  EXPECT_EQ(PlayerData::Instance().PremiumShopDisplayCoins(), 250.0f);
  EXPECT_EQ(events, (std::vector<std::string>{"started 1.5", "started 0.5"}));
  EXPECT_TRUE(recorder.Contains(engine::LogType::Info, "Updating currency on Dynamic Currency Behaviour."));
}

TEST_F(DynamicCurrencyBehaviourTest, CountingToTheAmountShownRaisesNothingAndChangesNothing) {
  // A marker value: a count that wrote the shop figure would replace 77 with 1,000.
  PlayerData::Instance().SetPremiumShopDisplayCoins(77.0f);
  recorder.Clear();
  counter->UpdateCurrency(1000.0f);
  run.sim.StepFrames(5);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(PlayerData::Instance().PremiumShopDisplayCoins(), 77.0f);
  EXPECT_EQ(text->GetText(), "1,000");
  EXPECT_TRUE(recorder.Entries().empty());
}

TEST_F(DynamicCurrencyBehaviourTest, TheCoinsFollowedWhileEnabledAreCountedAndDisablingIsAnnounced) {
  PlayerData::SetCurrencyAmount(1100.0f);
  counter->GetGameObject().SetActive(false);
  // Comes after the disabling and adds no event, so the counter no longer follows the player's
  // coins.
  PlayerData::SetCurrencyAmount(1200.0f);
  EXPECT_EQ(events, (std::vector<std::string>{"started 1.5", "disabled 1.5"}));
}

}  // namespace
