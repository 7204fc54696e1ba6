/*
 * Checks the popup that offers coins towards a price, in its plain form and in the alternative
 * form that also offers a coin product. Each test calls BringUp before it opens anything; the
 * settings passed there decide the variant, the reward and the product list. Tests then open the
 * popup for a price and claim through RewardedVideoFinished, directly or by way of the button and
 * the ad events. The alternative holds the balance against the price and picks a product for the
 * shortfall. Payments are checked in the player data and, where saving matters, in the store.
 */
#include "ui/popups/NotEnoughCoinsPopup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/ScreenManagers.h"
#include "core/config/GameConfig.h"
#include "core/models/PlayerData.h"
#include "economy/NotEnoughCoinsPopupParams.h"
#include "economy/PremiumShopController.h"
#include "engine/core/GameObject.h"
#include "engine/device/FixedReachability.h"
#include "engine/localization/ContentFolder.h"
#include "engine/localization/Localization.h"
#include "engine/base/DateTime.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/navigation/PopupManager.h"
#include "services/QelAd.h"
#include "services/ads/RewardedVideoButtonBehaviour.h"
#include "tests/support/AdStage.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/PlayerDataRun.h"
#include "ui/popups/AlternativeNotEnoughCoinsPopup.h"

namespace {

using Game::Scripts::Controllers::PremiumShopController;
using Game::Scripts::Models::GameConfig;
using Game::Scripts::Models::NotEnoughCoinsPopupParams;
using Game::Scripts::Models::PlayerData;
using Game::Scripts::Views::AlternativeNotEnoughCoinsPopup;
using Game::Scripts::Views::NotEnoughCoinsPopup;
using Qelvane::Models::RewardedVideoResult;
using Qelvane::Plugins::QelAd::AdFormat;
using Qelvane::Plugins::QelAd::AdUserResult;
using Qelvane::Plugins::QelAd::QelAd;

bool Shown(const engine::GameObject* object) { return object != nullptr && object->ActiveInHierarchy(); }

/// A launch over an in-memory save, online, with the authored screens in English and the premium shop; settings
/// seeds the cached remote settings.
class NotEnoughCoinsPopupTest : public ::testing::Test {
 protected:
  // Called by each test rather than by the constructor, because the settings and the upgrade
  // switch differ per test and must be in place before the launch. The shop is created before the
  // launch too, and a little over a second later it has to be initialized, since the alternative
  // variant takes its products from there.
  void BringUp(const char* settings = nullptr, bool upgrades = false) {
    // Seeded first: the configuration's first use reads the cached settings.
    if (settings != nullptr) run.store->SetString("settings", settings);
    // Written on every call, so a value one test leaves in the shared instance does not reach the
    // next.
    GameConfig::Instance().UpgradesEnabled = upgrades;
    network = &ads.GoOnline();
    engine::GameObject::Create("PremiumShopController")->AddComponent<PremiumShopController>();
    run.BringUp();
    managers = Game::Zintar::Content::InstallScreenManagers();
    run.sim.StepSeconds(1.1);
    ASSERT_TRUE(PremiumShopController::IsInitialized);
  }

  /// Opens the popup for the price and lets it grow in.
  template <class Popup = NotEnoughCoinsPopup>
  Popup* Open(int price) {
    // The cast gives null when another kind of popup is active, which is why tests assert the
    // pointer before using it. The alternative variant has to be named as the template argument.
    managers.Popups->Register(std::make_shared<NotEnoughCoinsPopupParams>(price));
    run.sim.StepSeconds(1.0);
    return dynamic_cast<Popup*>(managers.Popups->ActivePopupView());
  }

  void Close() {
    // The old popup has to be gone before the next Open, because Open looks only at whichever
    // popup is active.
    managers.Popups->Close();
    run.sim.StepSeconds(1.0);
  }

  testing_support::LogRecorder recorder;
  testing_support::PlayerDataRun run;
  testing_support::AdStage ads{run.sim};
  engine::FixedReachability* network = nullptr;
  engine::Localization localization{engine::ContentFolder() / "localization", "en"};
  engine::tween::TweenManager tweens{run.sim.engine};
  Game::Zintar::Content::ScreenManagers managers;
};

TEST_F(NotEnoughCoinsPopupTest, AWatchedVideoPaysOnceInOneFlushedSaveAndTheDailyCountHidesTheOffer) {
  BringUp();
  PlayerData::SetCurrencyAmount(100.0f);
  // Leaves exactly one claim for today. The limit in force is 5, so the count starts at 4 and the
  // single video below brings it to 5.
  PlayerData::SetUsedDailyFreeCount(GameConfig::Instance().PSDailyFreeCoinCount.Get() - 1);
  NotEnoughCoinsPopup* popup = Open(3000);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(dynamic_cast<AlternativeNotEnoughCoinsPopup*>(popup), nullptr) << "the plain variant by default";
  EXPECT_EQ(popup->Parameters()->Price, 3000);
  EXPECT_TRUE(Shown(popup->RewardedCoinsContainer.Get()));
  EXPECT_EQ(popup->GetRewardedCoinsFirst->GetText(), "Get 1,000 coins");

  popup->RewardedVideoFinished(RewardedVideoResult::Watched);
  EXPECT_FLOAT_EQ(PlayerData::CurrencyAmount(), 1100.0f);
  EXPECT_EQ(PlayerData::UsedDailyFreeCount(), 5);
  EXPECT_FALSE(run.store->HasPendingChanges()) << "flushed in the frame of the grant";
  // Read from the store itself, which shows that the claim count and the coins were both written
  // by the flush: 5 claims and 100 + 1000 coins.
  EXPECT_EQ(run.store->GetInt("DailyFreeUsed"), 5);
  EXPECT_FLOAT_EQ(run.store->GetFloat("CurrencyAmount"), 1100.0f);
  EXPECT_FALSE(Shown(popup->RewardedCoinsContainer.Get()));
  EXPECT_EQ(managers.Popups->ActivePopupView(), popup) << "the popup stays open";

  popup->RewardedVideoFinished(RewardedVideoResult::Watched);
  EXPECT_FLOAT_EQ(PlayerData::CurrencyAmount(), 1100.0f) << "one claim per opening";

  Close();
  popup = Open(3000);
  EXPECT_FALSE(Shown(popup->RewardedCoinsContainer.Get())) << "today's claims are used";
  // Calling the handler while the offer is hidden shows that the limit also holds at payment, not
  // only when the offer is displayed.
  popup->RewardedVideoFinished(RewardedVideoResult::Watched);
  EXPECT_FLOAT_EQ(PlayerData::CurrencyAmount(), 1100.0f) << "nor past today's count";

  Close();
  // Moving the last reset back by a day stands in for midnight passing. By the time the popup is
  // open again, the count is back at 0 and the offer has returned.
  PlayerData::SetLastFreeDailyResetDate(PlayerData::LastFreeDailyResetDate().AddDays(-1));
  popup = Open(3000);
  EXPECT_TRUE(Shown(popup->RewardedCoinsContainer.Get())) << "the count restarts the next local day";
  EXPECT_EQ(PlayerData::UsedDailyFreeCount(), 0);
}

TEST_F(NotEnoughCoinsPopupTest, AnAbortedOrFailedVideoPaysNothingAndAWatchedOneThroughTheButtonPaysOnce) {
  BringUp();
  ads.CreateAdObject();
  // The results come from the RaiseAdFinished calls below, so their number and order are under the
  // test's control.
  ads.Policy().PassRewardedOn = false;
  ASSERT_TRUE(ads.StepUntilRewardedReady());
  NotEnoughCoinsPopup* popup = Open(3000);
  ASSERT_NE(popup, nullptr);
  run.sim.StepSeconds(1.1);
  ASSERT_TRUE(popup->RewardedVideoButton->IsClickable());
  // Taken after the launch, since this test sets no starting balance; the later checks are
  // differences from it.
  const float before = PlayerData::CurrencyAmount();

  // Both results are raised on the same opening as the watched video further down, so the test
  // also shows that a failed attempt does not use up the one claim of that opening.
  for (AdUserResult result : {AdUserResult::Aborted, AdUserResult::Error}) {
    popup->RewardedVideoButton->OnClicked();
    run.sim.StepSeconds(0.2);
    QelAd::RaiseAdFinished(AdFormat::RewardedVideo, QelAd::DefaultAdUnitKey, result);
    run.sim.StepSeconds(1.1);
    EXPECT_FLOAT_EQ(PlayerData::CurrencyAmount(), before) << static_cast<int>(result);
    EXPECT_EQ(PlayerData::UsedDailyFreeCount(), 0);
    EXPECT_TRUE(Shown(popup->RewardedCoinsContainer.Get())) << "the offer stays";
  }

  popup->RewardedVideoButton->OnClicked();
  run.sim.StepSeconds(0.2);
  QelAd::RaiseAdFinished(AdFormat::RewardedVideo, QelAd::DefaultAdUnitKey, AdUserResult::Watched);
  run.sim.StepSeconds(0.2);
  // The same result reported twice must pay once: the balance rises by 1000, not 2000, and the
  // daily count by 1.
  QelAd::RaiseAdFinished(AdFormat::RewardedVideo, QelAd::DefaultAdUnitKey, AdUserResult::Watched);
  run.sim.StepSeconds(0.2);
  EXPECT_FLOAT_EQ(PlayerData::CurrencyAmount(), before + 1000.0f) << "paid once";
  EXPECT_EQ(PlayerData::UsedDailyFreeCount(), 1);

  Close();
  // The popup object still exists after closing, so a late video result can reach it and must be
  // ignored.
  popup->RewardedVideoFinished(RewardedVideoResult::Watched);
  EXPECT_FLOAT_EQ(PlayerData::CurrencyAmount(), before + 1000.0f) << "a closed popup hears no video";
}

TEST_F(NotEnoughCoinsPopupTest, TheIncomeUpgradedRewardIsRoundedHalfToEven) {
  run.store->SetInt("Level", 5);
  // The upgrade data is JSON held as a string inside the settings JSON, hence the escaped quotes.
  // With a base reward of 10 and an effect of 0.25, odd income levels land exactly on a half.
  BringUp(R"({"psRewardedCoin":10,"upgradesMetaData":"{\"income\":{\"effect\":0.25,\"priceFactor\":1}}"})", true);
  struct Case {
    int incomeLevel;
    int coins;
  };
  // The reward is 10 x (1 + 0.25 x level). Level 1 gives 12.5 and rounds to 12, level 3 gives 17.5
  // and rounds to 18, level 5 gives 22.5 and rounds to 22; rounding halves up would give 13 and 23
  // instead. Level 2 gives 15, with nothing to round.
  for (const Case& c : {Case{1, 12}, Case{2, 15}, Case{3, 18}, Case{5, 22}}) {
    PlayerData::SetIncomeUpgradeLevel(c.incomeLevel);
    EXPECT_EQ(NotEnoughCoinsPopup::RewardAmount(), c.coins) << "income level " << c.incomeLevel;
  }
  PlayerData::SetIncomeUpgradeLevel(1);
  // From a zero balance the final amount is the payment itself, so the text and the paid sum are
  // both tied to the rounded 12.
  PlayerData::SetCurrencyAmount(0.0f);
  NotEnoughCoinsPopup* popup = Open(3000);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->GetRewardedCoinsFirst->GetText(), "Get 12 coins");
  popup->RewardedVideoFinished(RewardedVideoResult::Watched);
  EXPECT_FLOAT_EQ(PlayerData::CurrencyAmount(), 12.0f);
}

TEST_F(NotEnoughCoinsPopupTest, TheAlternativeOffersTheFirstCoinProductCoveringTheShortfallElseTheLargest) {
  BringUp(R"({"psAlternativeNotEnoughCoins":true})");
  struct Case {
    float balance;
    int price;
    const char* product;
    const char* buyText;
    const char* priceText;
  };
  // The rows sit on the edges between products: a shortfall of 25000 is still covered by the first
  // pack, while 25001 needs the second. Above 2500000 no product is enough and the largest is
  // offered anyway. A balance above the price still gets the smallest.
  const std::vector<Case> cases{
      {999.9f, 1000, "zintar_coinpack1", "Buy <size=55>25000</size> coins", "0.99"},  // a shortfall of 1
      {5000.0f, 1000, "zintar_coinpack1", "Buy <size=55>25000</size> coins", "0.99"},  // no shortfall
      {0.0f, 25000, "zintar_coinpack1", "Buy <size=55>25000</size> coins", "0.99"},
      {0.0f, 25001, "zintar_coinpack2", "Buy <size=55>100000</size> coins", "2.99"},
      {0.0f, 100000, "zintar_coinpack2", "Buy <size=55>100000</size> coins", "2.99"},
      {0.0f, 100001, "zintar_coinpack3", "Buy <size=55>500000</size> coins", "11.99"},
      {0.0f, 2500000, "zintar_coinpack4", "Buy <size=55>2500000</size> coins", "49.99"},
      {0.0f, 2500001, "zintar_coinpack4", "Buy <size=55>2500000</size> coins", "49.99"},
      {0.0f, 90000000, "zintar_coinpack4", "Buy <size=55>2500000</size> coins", "49.99"},
  };
  for (const Case& c : cases) {
    PlayerData::SetCurrencyAmount(c.balance);
    auto* popup = Open<AlternativeNotEnoughCoinsPopup>(c.price);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->Product().has_value());
    EXPECT_EQ(popup->Product()->Metadata.id, c.product) << c.balance << " against " << c.price;
    EXPECT_EQ(popup->CoinAmountText->GetText(), c.buyText);
    // The size tag splits the text into three runs, "Buy ", the amount and " coins", so index 1 is
    // the amount.
    EXPECT_EQ(popup->CoinAmountText->Layout().lines.at(0).runs.at(1).fontSize, 55) << "the amount drawn large";
    EXPECT_EQ(popup->PriceText->GetText(), c.priceText);
    EXPECT_TRUE(Shown(popup->ProductDisplay.Get()));
    EXPECT_TRUE(Shown(popup->RewardedCoinsContainer.Get())) << "the video offer is there too";
    // Each case needs an opening of its own, because the product is chosen for one balance and one
    // price.
    Close();
  }
}

TEST_F(NotEnoughCoinsPopupTest, TheAlternativesBuyButtonTakesTheOfferedProductAndCloses) {
  BringUp(R"({"psAlternativeNotEnoughCoins":true})");
  PlayerData::SetCurrencyAmount(10.0f);
  // The shortfall is 30010 - 10 = 30000, more than the 25000 of the first pack, so the second is
  // offered and adds 100000. The price itself is not deducted, which leaves 100010.
  auto* popup = Open<AlternativeNotEnoughCoinsPopup>(30010);
  ASSERT_NE(popup, nullptr);
  popup->OnBuyButtonClicked();
  EXPECT_FLOAT_EQ(PlayerData::CurrencyAmount(), 100010.0f);
  EXPECT_TRUE(PlayerData::PurchasedContent());
  EXPECT_FALSE(run.store->HasPendingChanges());
  run.sim.StepSeconds(1.0);
  EXPECT_EQ(managers.Popups->ActivePopupView(), nullptr);
  popup->OnBuyButtonClicked();
  EXPECT_FLOAT_EQ(PlayerData::CurrencyAmount(), 100010.0f) << "a closed popup takes nothing";
}

TEST_F(NotEnoughCoinsPopupTest, WithoutCoinProductsTheAlternativeOffersOnlyTheVideo) {
  // An explicit empty list is not treated as a missing one: the built-in products do not step in
  // for it.
  BringUp(R"({"psAlternativeNotEnoughCoins":true,"premiumProducts":"{\"Products\":[]}"})");
  auto* popup = Open<AlternativeNotEnoughCoinsPopup>(3000);
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->Product().has_value());
  EXPECT_FALSE(Shown(popup->ProductDisplay.Get()));
  EXPECT_TRUE(Shown(popup->RewardedCoinsContainer.Get()));
  EXPECT_TRUE(recorder.Contains(engine::LogType::Error, "no coin product to offer"));
  const float before = PlayerData::CurrencyAmount();
  // With no product the button adds no coins and leaves the popup open, unlike after a purchase.
  popup->OnBuyButtonClicked();
  EXPECT_FLOAT_EQ(PlayerData::CurrencyAmount(), before);
  EXPECT_EQ(managers.Popups->ActivePopupView(), popup);
}

}  // namespace
