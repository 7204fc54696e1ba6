/*
 * Plays the upgrade screen as a whole: the game is brought up offline, the real screens are
 * installed, and buttons are pressed while coins, saved levels and row contents are watched. A
 * test brings the game up first, then sets coins and levels, then opens the screen, because rows
 * are built from the offers passed at opening. Texts and button states are expected to change at
 * once, whereas bars, screen changes and popups need simulated time to be stepped.
 */
#include "economy/UpgradePanel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/ScreenManagers.h"
#include "core/config/GameConfig.h"
#include "core/models/PlayerData.h"
#include "economy/NotEnoughCoinsPopupParams.h"
#include "economy/PremiumShopController.h"
#include "economy/UpgradeController.h"
#include "economy/UpgradeItemListElement.h"
#include "economy/UpgradeMenuItemElement.h"
#include "economy/UpgradePanelParams.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/localization/ContentFolder.h"
#include "engine/localization/Localization.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "flow/MainMenuPanel.h"
#include "flow/MainMenuPanelParams.h"
#include "framework/navigation/PanelManager.h"
#include "framework/navigation/PopupManager.h"
#include "framework/navigation/models/PopupView.h"
#include "framework/stats/SaveBatch.h"
#include "tests/support/PlayerDataRun.h"
#include "ui/buttons/ButtonElement.h"

namespace {

using Game::Scripts::Controllers::PremiumShopController;
using Game::Scripts::Controllers::UpgradeController;
using Game::Scripts::Models::GameConfig;
using Game::Scripts::Models::MainMenuPanelParams;
using Game::Scripts::Models::NotEnoughCoinsPopupParams;
using Game::Scripts::Models::PlayerData;
using Game::Scripts::Models::UpgradeData;
using Game::Scripts::Models::UpgradePanelParams;
using Game::Scripts::Views::Elements::ButtonElement;
using Game::Scripts::Views::Elements::UpgradeMenuItemElement;
using Game::Scripts::Views::Panels::MainMenuPanel;
using Game::Scripts::Views::Panels::UpgradePanel;

// Requires the object and all its parents to be active, and treats a missing object as hidden.
bool Shown(const engine::GameObject* object) { return object != nullptr && object->ActiveInHierarchy(); }

// Sends both halves of a tap, press and release, with no time between them. It does not look at
// the button's state, so tests can also tap a disabled one and check that nothing happens.
void Click(ButtonElement& button) {
  const engine::ui::PointerEventData pointer;
  button.OnPointerDown(pointer);
  button.OnPointerUp(pointer);
}

/// The authored screens over a game brought up offline with the upgrades flag as given, for a player at the upgrade
/// level requirement, in English.
class UpgradePanelTest : public ::testing::Test {
 protected:
  // The level and the flag are set before the start, and the screens are installed before time is
  // stepped. The main menu is then made the active panel, which is where the upgrade screen is
  // opened from and where its home button leads back to.
  void BringUp(bool upgrades = true) {
    run.store->SetInt("Level", 5);
    GameConfig::Instance().UpgradesEnabled = upgrades;
    run.BringUp();
    managers = Game::Zintar::Content::InstallScreenManagers();
    run.sim.StepSeconds(0.5);
    ASSERT_EQ(UpgradeController::Initialized(), upgrades);
    // The cast gives null both for an absent panel and for one of another type, so the two
    // assertions below cover either case.
    menu = dynamic_cast<MainMenuPanel*>(managers.Panels->GetPanelView("MainMenuPanel"));
    panel = dynamic_cast<UpgradePanel*>(managers.Panels->GetPanelView("UpgradePanel"));
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(panel, nullptr);
    managers.Panels->ChangePanel(std::make_shared<MainMenuPanelParams>(5, 0));
    run.sim.StepSeconds(0.5);
  }

  /// The main menu's upgrades button, as the player taps it.
  void OpenFromMenu() {
    menu->OnUpgradeButtonClicked();
    run.sim.StepSeconds(0.5);
    ASSERT_TRUE(managers.Panels->CompareActiveContentType("UpgradePanel"));
  }
  // Opens the screen with any offers, without the menu. This is needed when the menu hides its
  // button or when a test makes up its own prices.
  void Open(std::vector<UpgradeData> offers) {
    managers.Panels->ChangePanel(std::make_shared<UpgradePanelParams>(std::move(offers)));
    run.sim.StepSeconds(0.5);
    ASSERT_TRUE(managers.Panels->CompareActiveContentType("UpgradePanel"));
  }

  // The index must name an existing row. GoogleTest's ASSERT macros cannot be used in a function
  // that returns a value, so a missing row is reported by EXPECT and the pointer is dereferenced
  // all the same.
  UpgradeMenuItemElement& Row(int index) const {
    auto* row = dynamic_cast<UpgradeMenuItemElement*>(panel->UpgradeItemList->Row(index));
    EXPECT_NE(row, nullptr) << "row " << index;
    return *row;
  }
  int RowCount() const {
    int count = 0;
    while (panel->UpgradeItemList->Row(count) != nullptr) ++count;
    return count;
  }
  static float BarWidth(const UpgradeMenuItemElement& row) {
    return engine::ui::RectTransform::Of(row.ProgressBar->GetGameObject()).SizeDelta().x;
  }
  static float ButtonScaleX(const UpgradeMenuItemElement& row) {
    return row.BuyButton->Container()->GetTransform().LocalScale().x;
  }

  // The order of the members matters: the tween manager is constructed from the engine inside run,
  // so run must come first. It is also destroyed after everything declared below it.
  testing_support::PlayerDataRun run;
  engine::Localization localization{engine::ContentFolder() / "localization", "en"};
  engine::tween::TweenManager tweens{run.sim.engine};
  Game::Zintar::Content::ScreenManagers managers;
  MainMenuPanel* menu = nullptr;
  UpgradePanel* panel = nullptr;
};

TEST_F(UpgradePanelTest, TheMenuOpensTheFiveOffersAndABuyPaysAndRaisesTheLevelInOneSave) {
  BringUp();
  // Enough for the first level of any upgrade at 1000, so all five buttons are expected to be
  // enabled.
  PlayerData::SetCurrencyAmount(5000.0f);
  EXPECT_TRUE(Shown(menu->UpgradeButtonContainer.Get())) << "the upgrades are on";
  OpenFromMenu();
  ASSERT_EQ(RowCount(), 5);
  const std::vector<std::string> ids{"Speed", "ShootingPower", "Agility", "Strength", "Income"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(Row(i).Data().UpgradeId(), ids[static_cast<size_t>(i)]);
    EXPECT_EQ(Row(i).ProgressText->GetText(), "0/10");
    EXPECT_EQ(Row(i).PriceText->GetText(), "1,000");
    EXPECT_TRUE(Shown(Row(i).PriceTextContainer.Get()));
    EXPECT_FALSE(Shown(Row(i).FreeTextContainer.Get()));
    EXPECT_TRUE(Row(i).BuyButton->IsActive() && Row(i).BuyButton->IsEnabled());
  }
  EXPECT_EQ(Row(1).Title->GetText(), "Shooting power");
  EXPECT_EQ(Row(1).Description->GetText(), "Harder, faster shots");

  // Writes out what is still pending, such as the 5000 coins just set, so the flush counted below
  // belongs to the buy alone.
  Qelvane::Plugins::QelStats::SaveBatch::SaveNow();
  const int flushes = run.store->FlushCount();
  Click(*Row(1).BuyButton);
  EXPECT_FLOAT_EQ(PlayerData::CurrencyAmount(), 4000.0f);
  EXPECT_EQ(PlayerData::ShootingPowerUpgradeLevel(), 1);
  EXPECT_EQ(run.store->FlushCount(), flushes + 1) << "the coins and the level in one save";
  EXPECT_FALSE(run.store->HasPendingChanges());
  EXPECT_EQ(run.store->GetInt("ShootingPowerUpgradeLevel"), 1);
  EXPECT_FLOAT_EQ(run.store->GetFloat("CurrencyAmount"), 4000.0f);

  EXPECT_EQ(Row(1).ProgressText->GetText(), "1/10");
  EXPECT_EQ(Row(1).PriceText->GetText(), "3,000");
  // The text jumps to the new level at once while the bar is animated towards it, so its value is
  // read once before and once after stepping time.
  EXPECT_FLOAT_EQ(Row(1).ProgressBar->Value(), 0.0f) << "the bar starts from the old level";
  run.sim.StepSeconds(0.3);
  EXPECT_FLOAT_EQ(Row(1).ProgressBar->Value(), 1.0f);
  EXPECT_FLOAT_EQ(Row(0).ProgressBar->Value(), 0.0f) << "only the bought row moves";
}

TEST_F(UpgradePanelTest, RowsFollowTheCoinsWhileTheScreenIsOpen) {
  BringUp();
  PlayerData::SetCurrencyAmount(500.0f);
  OpenFromMenu();
  EXPECT_FALSE(Row(0).BuyButton->IsEnabled()) << "short of coins, with no coin shop to sell the rest";
  Click(*Row(0).BuyButton);
  EXPECT_EQ(PlayerData::SpeedUpgradeLevel(), 0);
  // No time is stepped before the next check: the row has to react to the change of coins itself.
  PlayerData::SetCurrencyAmount(1000.0f);
  EXPECT_TRUE(Row(0).BuyButton->IsEnabled()) << "at once when the coins cover the price";

  PlayerData::SetCurrencyAmount(0.0f);
  PremiumShopController::IsInitialized = true;
  // The coins are changed again after the shop flag is set, so the rows judge their buttons anew
  // with the shop available. With 10 coins the price of 1000 is still not covered, so the enabled
  // button can come just from the shop.
  PlayerData::SetCurrencyAmount(10.0f);
  EXPECT_TRUE(Row(0).BuyButton->IsEnabled()) << "the coin shop can sell what is missing";
  Click(*Row(0).BuyButton);
  run.sim.StepSeconds(1.0);
  EXPECT_EQ(PlayerData::SpeedUpgradeLevel(), 0);
  EXPECT_FLOAT_EQ(PlayerData::CurrencyAmount(), 10.0f);
  ASSERT_NE(managers.Popups->ActivePopupView(), nullptr) << "the not-enough-coins popup opens";
  EXPECT_EQ(managers.Popups->ActivePopupView()->ContentType, NotEnoughCoinsPopupParams::kPlainContentType);
}

TEST_F(UpgradePanelTest, ARowAtTheLastLevelButOneBuysWithExactCoinsThenFillsWidensAndHidesItsButton) {
  BringUp();
  // Level 9 of 10 is the last that can be bought, at 300000. Level and coins are set before
  // opening so the row is built with them.
  PlayerData::SetSpeedUpgradeLevel(9);
  PlayerData::SetCurrencyAmount(300000.0f);
  OpenFromMenu();
  // The reference is used throughout the test, across the buy: the row is updated in place and not
  // replaced by a new one.
  UpgradeMenuItemElement& row = Row(0);
  EXPECT_EQ(row.ProgressText->GetText(), "9/10");
  EXPECT_EQ(row.PriceText->GetText(), "300,000");
  const float initialWidth = BarWidth(row);
  // The bar must have room to grow, or the comparison during the animation would prove nothing.
  ASSERT_LT(initialWidth, row.SliderMaxSize);

  Click(*row.BuyButton);
  EXPECT_FLOAT_EQ(PlayerData::CurrencyAmount(), 0.0f);
  EXPECT_EQ(PlayerData::SpeedUpgradeLevel(), 10);
  EXPECT_EQ(row.ProgressText->GetText(), "10/10");
  EXPECT_TRUE(row.Maxed());
  // Catches the widening part way, strictly between the starting width and 353. The next step
  // brings the total to 0.45 seconds, by which time the bar has its full width and the button has
  // shrunk to nothing and been switched off.
  run.sim.StepSeconds(0.15);
  EXPECT_GT(BarWidth(row), initialWidth);
  EXPECT_LT(BarWidth(row), 353.0f);
  run.sim.StepSeconds(0.3);
  EXPECT_FLOAT_EQ(row.ProgressBar->Value(), 10.0f);
  EXPECT_FLOAT_EQ(BarWidth(row), 353.0f);
  EXPECT_FLOAT_EQ(ButtonScaleX(row), 0.0f);
  EXPECT_FALSE(row.BuyButton->IsActive());

  PlayerData::SetCurrencyAmount(500000.0f);
  EXPECT_FALSE(row.BuyButton->IsActive()) << "coins do not bring back a maxed row's button";
  EXPECT_TRUE(Row(1).BuyButton->IsActive());
}

TEST_F(UpgradePanelTest, WithUpgradesOffTheMenuHasNoUpgradesButtonAndEveryRowIsMaxedWithoutAButton) {
  BringUp(false);
  EXPECT_FALSE(Shown(menu->UpgradeButtonContainer.Get()));
  // The menu offers no button in this state, so the screen is opened directly.
  Open(UpgradeController::Enumerate(UpgradeController::GetPlayerUpgrades()));
  ASSERT_EQ(RowCount(), 5);
  for (int i = 0; i < 5; ++i) {
    // With no price list the highest level is 0, so a player at level 0 already counts as being at
    // the top.
    EXPECT_TRUE(Row(i).Maxed());
    EXPECT_EQ(Row(i).ProgressText->GetText(), "0/0");
    EXPECT_FALSE(Row(i).BuyButton->IsActive());
    // Looks at the label's own flag, not at Shown, so the check does not depend on whether a
    // parent, such as a hidden button, is active.
    EXPECT_TRUE(Row(i).FreeTextContainer->ActiveSelf()) << "every price is 0";
  }
}

TEST_F(UpgradePanelTest, ThePriceChoosesTheLabelsAndAnOfferOfNothingBuysWithNoCoins) {
  BringUp();
  PlayerData::SetCurrencyAmount(0.0f);
  // Supplies the real purchase method and level; the cases below replace just the price.
  const UpgradeData paid = UpgradeController::GetAgility(UpgradeController::GetPlayerUpgrades());
  struct Case {
    float price;
    bool priceLabel;
    bool freeLabel;
  };
  // A price of 0 shows the free label alone, 1000 the price label alone, and 0.5 shows both, so
  // the two labels are decided separately and are not opposites.
  const std::vector<Case> cases{{0.0f, false, true}, {0.5f, true, true}, {1000.0f, true, false}};
  std::vector<UpgradeData> offers;
  for (const Case& c : cases)
    offers.emplace_back(paid.UpgradeId(), paid.Level(), paid.MaxLevel(), c.price, paid.UpgradeMethod());
  Open(offers);
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE("price " + std::to_string(cases[i].price));
    EXPECT_EQ(Shown(Row(static_cast<int>(i)).PriceTextContainer.Get()), cases[i].priceLabel);
    EXPECT_EQ(Shown(Row(static_cast<int>(i)).FreeTextContainer.Get()), cases[i].freeLabel);
  }
  EXPECT_TRUE(Row(0).BuyButton->IsEnabled());
  // The buy charges the price in the offer, here 0, and not the 1000 of the price list. The level
  // still rises to 1, so the row then shows the list price for that level.
  Click(*Row(0).BuyButton);
  EXPECT_EQ(PlayerData::AgilityUpgradeLevel(), 1);
  EXPECT_FLOAT_EQ(PlayerData::CurrencyAmount(), 0.0f);
  EXPECT_EQ(Row(0).PriceText->GetText(), "3,000") << "after the buy the row shows the real next price";
}

TEST_F(UpgradePanelTest, ClosingTheScreenDestroysItsRowsAndTheNextOpeningBuildsTheNewOffers) {
  BringUp();
  OpenFromMenu();
  // This reference turns false once its object is destroyed, so it can be tested after the screen
  // closes, where a plain pointer would dangle.
  engine::Ref<UpgradeMenuItemElement> first(&Row(0));
  panel->OnHomeButtonClicked();
  run.sim.StepSeconds(0.5);
  EXPECT_TRUE(managers.Panels->CompareActiveContentType("MainMenuPanel"));
  EXPECT_FALSE(first) << "the rows went with the screen";
  EXPECT_TRUE(panel->UpgradeItemList->GetGameObject().Children().empty());

  // Changed while the screen is closed, so the row can show it just by being built from fresh
  // offers. Income is the last of the five, at index 4.
  PlayerData::SetIncomeUpgradeLevel(3);
  OpenFromMenu();
  ASSERT_EQ(RowCount(), 5);
  EXPECT_EQ(Row(4).ProgressText->GetText(), "3/10");
  EXPECT_FLOAT_EQ(Row(4).ProgressBar->Value(), 3.0f) << "a new row shows its level at once";
}

}  // namespace
