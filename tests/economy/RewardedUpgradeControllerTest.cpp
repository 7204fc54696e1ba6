/*
 * Plays out the offer of a free upgrade level in return for a rewarded video: which matches count
 * toward it, when the main menu raises it, which upgrade is drawn and what a watched video
 * changes. The fixture brings up an offline game with its screens. Tests then set levels and coins
 * in the player data, finish matches through the controller and open panels, and read the outcome
 * from the popup, the player data and the store. Panels and tweens need simulated time, so the
 * tests step the simulation before they look at the result.
 */
#include "economy/RewardedUpgradeController.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/ScreenManagers.h"
#include "core/config/GameConfig.h"
#include "core/models/PlayerData.h"
#include "economy/RewardedUpgradeElement.h"
#include "economy/RewardedUpgradePopup.h"
#include "economy/RewardedUpgradePopupParams.h"
#include "economy/UpgradeController.h"
#include "engine/core/GameObject.h"
#include "engine/localization/ContentFolder.h"
#include "engine/localization/Localization.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "flow/GameController.h"
#include "flow/MainMenuPanelParams.h"
#include "flow/MatchStatistics.h"
#include "framework/navigation/PanelManager.h"
#include "framework/navigation/PopupManager.h"
#include "framework/navigation/models/PopupView.h"
#include "services/ads/RewardedVideoButtonBehaviour.h"
#include "tests/support/PlayerDataRun.h"
#include "ui/buttons/ButtonElement.h"

namespace {

using Game::Scripts::Controllers::RewardedUpgradeController;
using Game::Scripts::Controllers::UpgradeController;
using Game::Scripts::Models::GameConfig;
using Game::Scripts::Models::MainMenuPanelParams;
using Game::Scripts::Models::MatchStatistics;
using Game::Scripts::Models::PlayerData;
using Game::Scripts::Models::UpgradeData;
using Game::Scripts::Views::RewardedUpgradePopup;
using Qelvane::Models::RewardedVideoResult;
using Qelvane::Plugins::QelNavigation::Models::NavigationType;
using Qelvane::Plugins::QelNavigation::Models::PanelTransitionType;

/// The five levels in upgrade order.
void SetLevels(int speed, int shooting, int agility, int strength, int income) {
  PlayerData::SetSpeedUpgradeLevel(speed);
  PlayerData::SetShootingPowerUpgradeLevel(shooting);
  PlayerData::SetAgilityUpgradeLevel(agility);
  PlayerData::SetStrengthUpgradeLevel(strength);
  PlayerData::SetIncomeUpgradeLevel(income);
}

/// The authored screens over a game brought up offline with the upgrades flag and the remote rewarded-upgrade switch
/// on, for a player at the upgrade level requirement, on the main menu.
class RewardedUpgradeControllerTest : public ::testing::Test {
 protected:
  RewardedUpgradeControllerTest() {
    // The saved level, the remote settings and the upgrades flag are in place before BringUp, so
    // the game starts with them.
    run.store->SetInt("Level", 5);
    run.store->SetString("settings", R"({"rewardedUpgradeEnabled":true})");
    GameConfig::Instance().UpgradesEnabled = true;
    run.BringUp();
    managers = Game::Zintar::Content::InstallScreenManagers();
    run.sim.StepSeconds(0.5);
    rewarded = run.Hub().RewardedUpgrade();
    OpenMenu();
    upgradedToken = UpgradeController::OnUpgraded().Subscribe([this](const UpgradeData&, const UpgradeData&) {
      ++paidUpgrades;
    });
  }

  void OpenMenu() {
    managers.Panels->ChangePanel(std::make_shared<MainMenuPanelParams>(PlayerData::Level(), 0));
    run.sim.StepSeconds(1.0);
  }
  /// A match finished, as the hub's match controller reports it.
  void FinishMatch() {
    // The start and the end of the celebration are reported as a pair. Default statistics will do,
    // because these tests look at the match count and not at the result.
    rewarded->OnMatchStart();
    rewarded->OnCelebrationEnd(MatchStatistics{});
  }
  RewardedUpgradePopup* Popup() const {
    // The cast gives null both when no popup is open and when another kind of popup is, so null
    // here means that no rewarded upgrade is on offer.
    return dynamic_cast<RewardedUpgradePopup*>(managers.Popups->ActivePopupView());
  }
  static float BarWidth(const RewardedUpgradePopup& popup) {
    return engine::ui::RectTransform::Of(popup.UpgradeElement->ProgressBar->GetGameObject()).SizeDelta().x;
  }

  // Declared ahead of the tween manager, which is built on this run's engine and so has to be
  // destroyed before it.
  testing_support::PlayerDataRun run;
  engine::Localization localization{engine::ContentFolder() / "localization", "en"};
  engine::tween::TweenManager tweens{run.sim.engine};
  Game::Zintar::Content::ScreenManagers managers;
  RewardedUpgradeController* rewarded = nullptr;
  int paidUpgrades = 0;
  // Declared last and so destroyed first, before the counter that its handler writes to.
  engine::Subscription upgradedToken;
};

TEST_F(RewardedUpgradeControllerTest, SixMatchesAndALevelUpOfferTheLowestUpgradeAtTheNextMainMenuAndAWatchedVideoGrantsIt) {
  ASSERT_NE(rewarded, nullptr);
  PlayerData::SetCurrencyAmount(2000.0f);
  // Shooting power at 0 is the single lowest level, so the draw has one possible outcome and the
  // test can name the upgrade it expects.
  SetLevels(1, 0, 1, 1, 1);
  PlayerData::SetLevel(4);
  FinishMatch();
  EXPECT_EQ(PlayerData::PlayedMatchCountWithoutUpgrade(), 0) << "below the upgrade level a match does not count";
  PlayerData::SetLevel(5);
  for (int match = 0; match < 5; ++match) FinishMatch();
  PlayerData::SetLevel(6);
  OpenMenu();
  EXPECT_EQ(Popup(), nullptr) << "five matches are not enough";

  FinishMatch();
  OpenMenu();
  EXPECT_EQ(Popup(), nullptr) << "six matches wait for a level-up";
  PlayerData::SetLevel(7);
  // Moves off the main menu, so that the OpenMenu after it brings the menu up anew.
  managers.Panels->ChangePanel("UpgradePanel", NavigationType::Queue, PanelTransitionType::None);
  run.sim.StepSeconds(1.0);
  EXPECT_EQ(Popup(), nullptr) << "only the main menu's opening decides";
  OpenMenu();
  RewardedUpgradePopup* popup = Popup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(PlayerData::PlayedMatchCountWithoutUpgrade(), 0) << "the offer resets the count";
  EXPECT_EQ(popup->Parameters()->UpgradeData.UpgradeId(), "ShootingPower") << "the one lowest upgrade";
  EXPECT_EQ(popup->UpgradeElement->ProgressText->GetText(), "0/10");
  EXPECT_EQ(popup->UpgradeElement->Description->GetText(), "Harder, faster shots");
  EXPECT_TRUE(popup->RewardedButton->IsActive());

  // Neither result may use up the grant, since the same popup still has to accept the watched
  // video below.
  for (RewardedVideoResult result : {RewardedVideoResult::Aborted, RewardedVideoResult::Failed})
    popup->OnRewardedVideoFinished(result);
  EXPECT_EQ(PlayerData::ShootingPowerUpgradeLevel(), 0);
  EXPECT_TRUE(popup->RewardedButton->IsActive()) << "the player may try again";

  popup->OnRewardedVideoFinished(RewardedVideoResult::Watched);
  // Reports the same result again on purpose: if it were granted too, the level would read 2
  // instead of 1.
  popup->OnRewardedVideoFinished(RewardedVideoResult::Watched);
  EXPECT_EQ(PlayerData::ShootingPowerUpgradeLevel(), 1) << "one grant per opening";
  EXPECT_FALSE(run.store->HasPendingChanges()) << "the granted level is saved at once";
  EXPECT_EQ(run.store->GetInt("ShootingPowerUpgradeLevel"), 1);
  // The balance is still the 2000 set at the start. The offer asks for a player who could afford
  // the upgrade, but the grant takes no coins.
  EXPECT_FLOAT_EQ(PlayerData::CurrencyAmount(), 2000.0f);
  EXPECT_EQ(paidUpgrades, 0) << "the free level is no paid upgrade";
  EXPECT_FALSE(popup->RewardedButton->IsActive());
  EXPECT_EQ(popup->UpgradeElement->ProgressText->GetText(), "1/10");
  // The text changes at once while the bar moves over time, so its value is read after 0.6 s.
  run.sim.StepSeconds(0.6);
  EXPECT_FLOAT_EQ(popup->UpgradeElement->ProgressBar->Value(), 1.0f);
  run.sim.StepSeconds(1.0);
  EXPECT_EQ(managers.Popups->ActivePopupView(), nullptr) << "the popup closes itself";
}

TEST_F(RewardedUpgradeControllerTest, APaidUpgradeResetsTheCountAndOnlyAnAffordableUpgradeBelowTheTopIsOffered) {
  // Four matches give the purchase a count to clear, and 5000 coins are more than enough to pay
  // for it.
  for (int match = 0; match < 4; ++match) FinishMatch();
  PlayerData::SetCurrencyAmount(5000.0f);
  UpgradeController::GetStrength(UpgradeController::GetPlayerUpgrades()).Buy();
  EXPECT_EQ(PlayerData::PlayedMatchCountWithoutUpgrade(), 0);

  // Speed is set apart from the other four levels, which share one value, so a row can make speed
  // higher than the rest or bring all five to the same level.
  struct Case {
    int speed, others;
    float coins;
    bool offered;
  };
  // The first two rows bracket the price at level 0: 999 coins are too few and 1000 are enough. In
  // the third the lowest level is 1, shared by the four upgrades other than speed. In the last the
  // coins are plentiful, so the refusal comes from the top level 10.
  for (const Case& c : std::vector<Case>{{0, 0, 999.0f, false},
                                         {0, 0, 1000.0f, true},
                                         {2, 1, 3000.0f, true},
                                         {10, 10, 1.0e9f, false}}) {
    SetLevels(c.speed, c.others, c.others, c.others, c.others);
    PlayerData::SetCurrencyAmount(c.coins);
    EXPECT_EQ(rewarded->FoundFreeUpgradeCandidates(), c.offered)
        << "speed " << c.speed << ", others " << c.others << ", coins " << c.coins;
  }
  // The levels are still 10 and the coins still 1.0e9 from the last row, and the count is now high
  // enough, so the levels are what hold the offer back. Dropping them to 0, with count and coins
  // untouched, turns the answer around.
  PlayerData::SetPlayedMatchCountWithoutUpgrade(6);
  EXPECT_FALSE(rewarded->IsOpenNecessary()) << "all upgrades at the top";
  SetLevels(0, 0, 0, 0, 0);
  EXPECT_TRUE(rewarded->IsOpenNecessary());
}

TEST_F(RewardedUpgradeControllerTest, TheOfferIsDrawnEvenlyAmongTheLowestUpgrades) {
  // Three upgrades share the lowest level 2. Speed at 3 and strength at 5 drop out, and the others
  // are listed in upgrade order.
  SetLevels(3, 2, 2, 5, 2);
  std::vector<std::string> lowest;
  for (const UpgradeData& offer : rewarded->GetLowestLevelUpgrades()) lowest.push_back(offer.UpgradeId());
  EXPECT_EQ(lowest, (std::vector<std::string>{"ShootingPower", "Agility", "Income"}));

  SetLevels(4, 4, 4, 4, 4);
  std::map<std::string, int> drawn;
  constexpr int kDraws = 5000;
  // GetParams draws anew on each call. Over five equal upgrades 5000 draws should give about 1000
  // each, and the tolerance is 200. The standard deviation of one count is about 28, so a fair
  // draw practically never fails here.
  for (int draw = 0; draw < kDraws; ++draw) ++drawn[rewarded->GetParams()->UpgradeData.UpgradeId()];
  // An upgrade that was never drawn has no entry in the map, and the loop below would pass over
  // it, so the number of entries is checked first.
  ASSERT_EQ(drawn.size(), 5u);
  for (const auto& [id, count] : drawn) EXPECT_NEAR(count, kDraws / 5, kDraws / 5 / 5) << id;
}

TEST_F(RewardedUpgradeControllerTest, AGrantThatReachesTheTopWidensTheBarBeforeThePopupCloses) {
  // With all five at 9, one grant reaches the top level 10 whichever upgrade is drawn. The test
  // calls Offer directly, so it needs no finished matches and no level-up.
  SetLevels(9, 9, 9, 9, 9);
  PlayerData::SetCurrencyAmount(300000.0f);
  rewarded->Offer();
  run.sim.StepSeconds(1.0);
  RewardedUpgradePopup* popup = Popup();
  ASSERT_NE(popup, nullptr);
  const float initialWidth = BarWidth(*popup);
  popup->OnRewardedVideoFinished(RewardedVideoResult::Watched);
  EXPECT_TRUE(popup->UpgradeElement->Maxed());
  run.sim.StepSeconds(0.35);
  // Shows that the bar was narrower than 353 before the grant; without this, the next check would
  // also pass for a bar that had that width from the start.
  EXPECT_GT(353.0f, initialWidth);
  EXPECT_FLOAT_EQ(BarWidth(*popup), 353.0f);
  EXPECT_FLOAT_EQ(popup->UpgradeElement->ProgressBar->Value(), 10.0f);
  EXPECT_EQ(Popup(), popup) << "still open 0.3 s after the bar's move";
  run.sim.StepSeconds(1.0);
  EXPECT_EQ(Popup(), nullptr);
}

}  // namespace
