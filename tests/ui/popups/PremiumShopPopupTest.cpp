/*
 * Checks the premium shop popup from the menu entry that opens it to the purchases and rewards
 * made in it. The fixture sets up an online player in region "JP", a catalogue with a pack for
 * that region, and a shop entry on a plain canvas. Tests open the popup by triggering that entry,
 * press a card, the offer or the claim button, and step time so that waits and counters finish.
 * Results are read in the player data, which holds the real balance, and on the screen, where the
 * counter catches up with it later.
 */
#include "ui/popups/PremiumShopPopup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/ScreenManagers.h"
#include "content/ScreenParts.h"
#include "core/models/PlayerData.h"
#include "economy/CustomizationController.h"
#include "economy/CustomizationItemData.h"
#include "economy/PremiumShopController.h"
#include "economy/PremiumShopPopupParams.h"
#include "economy/VipItems.h"
#include "economy/VipPackData.h"
#include "engine/core/GameObject.h"
#include "engine/base/NumberFormat.h"
#include "engine/device/FixedReachability.h"
#include "engine/ui/PointerEventData.h"
#include "engine/localization/ContentFolder.h"
#include "engine/localization/Localization.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/navigation/OverlayManager.h"
#include "framework/navigation/PopupManager.h"
#include "framework/navigation/models/ContentBase.h"
#include "framework/navigation/models/OverlayView.h"
#include "framework/utility/ObservableList.h"
#include "tests/support/AdStage.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/PlayerDataRun.h"
#include "ui/DynamicCurrencyBehaviour.h"
#include "ui/RewardIncrementBehaviour.h"
#include "ui/buttons/ButtonElement.h"
#include "ui/buttons/ViewTriggerButton.h"
#include "services/QelAd.h"
#include "services/ads/RewardedVideoButtonBehaviour.h"
#include "ui/elements/HourlyRewardElement.h"
#include "ui/elements/HourlyRewardRemainingTimeElement.h"
#include "ui/elements/PurchaseProductDisplayerElement.h"

namespace {

using Game::Scripts::Controllers::CustomizationController;
using Game::Scripts::Controllers::CustomizationItemCollection;
using Game::Scripts::Controllers::PremiumShopController;
using Game::Scripts::Models::BallItemData;
using Game::Scripts::Models::CustomizationItemData;
using Game::Scripts::Models::HatItemData;
using Game::Scripts::Models::PlayerData;
using Game::Scripts::Models::UniformItemData;
using Game::Scripts::Models::VipItems;
using Game::Scripts::Models::VipPackData;
using Game::Scripts::Views::PremiumShopPopup;
using Game::Scripts::Views::Elements::PurchaseProductDisplayerElement;
using Game::Scripts::Views::Elements::ViewTriggerButton;

// T is the concrete item type, so one builder serves hats, uniforms and balls. The icon is 64 by
// 64 in every case, which matters when a test compares a whole sprite and not only its name.
template <class T>
std::shared_ptr<T> Item(int id, const char* icon) {
  auto item = std::make_shared<T>();
  item->Id = id;
  item->Icon = engine::ui::Sprite{icon, {64.0f, 64.0f}};
  return item;
}

std::shared_ptr<CustomizationItemCollection> Collection(std::vector<std::shared_ptr<const CustomizationItemData>> items) {
  // The items are taken by value and moved in. Their order is kept, and the fixture relies on it:
  // index 1 is the item with id 4.
  auto collection = std::make_shared<CustomizationItemCollection>();
  collection->Items = std::move(items);
  return collection;
}

// Looks at the whole hierarchy, so an object that is itself active still counts as hidden when a
// parent is switched off.
bool Shown(const engine::GameObject* object) { return object != nullptr && object->ActiveInHierarchy(); }

// An unset label reads as an empty string, so a comparison fails with a readable message rather
// than a crash.
std::string TextOf(const engine::Ref<engine::ui::Text>& text) { return text.Get() != nullptr ? text->GetText() : ""; }

/// A launch online over an in-memory save in the region "JP", with the authored screens in English, the
/// customization controller and a shop whose catalogue holds the Japanese pack (hat, jersey and ball 4, a 10 %
/// shooting bonus) and the rest-of-the-world pack; the player is in the world from which the shop entry opens, and
/// the main menu's shop entry sits on a plain object.
class PremiumShopPopupTest : public ::testing::Test {
 protected:
  // The region is stored and the shop is given its catalogue before run.BringUp, so both are in
  // place when the launch runs. The world is set after it, on the player data that is then in use,
  // and the entry is built once the world is known.
  PremiumShopPopupTest() {
    network = &ads.GoOnline();
    run.store->SetString("PlayerRegion", "JP");
    managers = Game::Zintar::Content::InstallScreenManagers();
    auto* controllers = engine::GameObject::Create("Controllers");
    customization = controllers->AddComponent<CustomizationController>();
    customization->HatCollection = Collection({Item<HatItemData>(0, "cap"), Item<HatItemData>(4, "hat 4")});
    customization->UniformCollection = Collection({Item<UniformItemData>(0, "shirt"), Item<UniformItemData>(4, "jersey 4")});
    customization->BallCollection = Collection({Item<BallItemData>(0, "plain"), Item<BallItemData>(4, "ball 4")});
    shop = engine::GameObject::Create("PremiumShopController")->AddComponent<PremiumShopController>();
    auto catalogue = std::make_shared<VipItems>();
    japan->PackId = "zintar_eq_jp";
    japan->SetBonuses.ShootingPowerBonus = 0.1f;
    japan->Thumbnail = engine::ui::Sprite{"jp pack", {256.0f, 256.0f}};
    // Index 1 picks the items with id 4 out of the collections, so the pack refers to the very
    // objects the customization controller holds, and a grant can be checked by that id.
    japan->Customizations = {customization->HatCollection->Items[1], customization->UniformCollection->Items[1],
                             customization->BallCollection->Items[1]};
    // The pack for all other regions has only an id, which is enough to notice if it were offered
    // to a player in "JP".
    auto rest = std::make_shared<VipPackData>();
    rest->PackId = "zintar_eq_row";
    catalogue->RegionalDictionary = {{"JP", japan}};
    catalogue->RestOfTheWorld = rest;
    shop->VipItemCatalogues[PremiumShopController::kVipItemGroupKey] = catalogue;
    // One sprite is keyed by a currency name and one by a product id; the second gives the second
    // coin card a picture of its own.
    shop->CurrencySprites = {{"Coin", {"Coin", {}}}, {"zintar_coinpack2", {"Pile", {}}}};
    run.BringUp();
    run.sim.StepSeconds(1.1);
    PlayerData::SetWorld(4);  // the entry opens from the configured world on
    canvas = engine::GameObject::Create("Menu");
    engine::ui::RectTransform::Of(*canvas).SetSizeDelta({1080.0f, 1920.0f});
    entry = &Game::Zintar::Content::ScreenParts::PremiumShopButton(*canvas, {1.0f, 1.0f}, {-300.0f, -70.0f});
    run.sim.StepSeconds(0.2);
  }

  /// Taps the shop entry and lets the popup grow in.
  PremiumShopPopup& OpenFromEntry() {
    // Goes through the entry's own trigger rather than registering a popup by hand, so every test
    // that opens the shop this way also covers the parameters the entry passes.
    entry->GetComponent<ViewTriggerButton>()->Trigger();
    run.sim.StepSeconds(1.0);
    auto* popup = dynamic_cast<PremiumShopPopup*>(managers.Popups->ActivePopupView());
    EXPECT_NE(popup, nullptr);
    return *popup;
  }

  static void Press(Game::Scripts::Views::Elements::ButtonElement& button) {
    // A press is a down followed by an up on the same button. Default event data is enough,
    // because no test depends on a pointer position.
    button.OnPointerDown(engine::ui::PointerEventData{});
    button.OnPointerUp(engine::ui::PointerEventData{});
  }

  /// Presses a coin card's button and lets its wait pass.
  void Tap(PremiumShopPopup& popup, size_t card) {
    // card is an index into the displayers, 0 being the smallest pack. The assertion ends only
    // this helper, so the calling test runs on after a failure and then finds the coins unchanged.
    engine::GameObject* buy = popup.CoinProductDisplayers[card]->GetGameObject().FindChild("BuyButton");
    ASSERT_NE(buy, nullptr);
    Press(*buy->GetComponent<Game::Scripts::Views::Elements::ButtonElement>());
    run.sim.StepSeconds(0.4);
  }

  /// Lets the counter finish its count and answers the figure it shows.
  std::string CounterAfterCount(PremiumShopPopup& popup) {
    // Two seconds outlast the count. Read sooner, the label could show a figure between the old
    // and the new amount.
    run.sim.StepSeconds(2.0);
    return TextOf(popup.CurrencyElement->CurrencyText);
  }

  testing_support::LogRecorder recorder;
  // run comes before the ad stage and the tween manager, which are built on its simulation.
  testing_support::PlayerDataRun run;
  testing_support::AdStage ads{run.sim};
  engine::FixedReachability* network = nullptr;
  engine::Localization localization{engine::ContentFolder() / "localization", "en"};
  engine::tween::TweenManager tweens{run.sim.engine};
  Game::Zintar::Content::ScreenManagers managers;
  CustomizationController* customization = nullptr;
  PremiumShopController* shop = nullptr;
  // A member rather than a local of the constructor, so a test can compare what the popup shows
  // with the pack's own thumbnail.
  std::shared_ptr<VipPackData> japan = std::make_shared<VipPackData>();
  engine::GameObject* canvas = nullptr;
  engine::GameObject* entry = nullptr;
};

TEST_F(PremiumShopPopupTest, TheMenuEntryOpensTheShopWithTheBuiltInCoinCardsAndTheRegionalOffer) {
  ASSERT_TRUE(PremiumShopController::IsInitialized);
  PremiumShopPopup& popup = OpenFromEntry();
  ASSERT_NE(popup.Parameters(), nullptr) << "opened with the shop's parameters, not by content type alone";

  struct Card {
    const char* id;
    const char* coins;
    const char* price;
  };
  // The rows follow the order of the displayers, smallest pack first. Coins are shown with
  // thousands separators, prices as plain numbers.
  const std::vector<Card> cards{{"zintar_coinpack1", "25,000", "0.99"},
                                {"zintar_coinpack2", "100,000", "2.99"},
                                {"zintar_coinpack3", "500,000", "11.99"},
                                {"zintar_coinpack4", "2,500,000", "49.99"}};
  ASSERT_EQ(popup.CoinProductDisplayers.size(), cards.size());
  for (size_t i = 0; i < cards.size(); ++i) {
    PurchaseProductDisplayerElement& card = *popup.CoinProductDisplayers[i];
    EXPECT_TRUE(Shown(&card.GetGameObject())) << i;
    EXPECT_EQ(card.Product().Metadata.id, cards[i].id);
    EXPECT_EQ(TextOf(card.CoinAmountDisplayer->IncrementedRewardText), cards[i].coins) << i;
    EXPECT_EQ(TextOf(card.PriceText), cards[i].price) << i;
  }
  // The second product is the one coin pack with a sprite under its own id in the fixture, so this
  // shows the lookup by product id.
  EXPECT_EQ(popup.CoinProductDisplayers[1]->ProductImage->GetSprite(), (engine::ui::Sprite{"Pile", {}}));

  EXPECT_TRUE(Shown(popup.PackContainer.Get()));
  EXPECT_EQ(TextOf(popup.CoinAmountText), "100,000");
  EXPECT_EQ(TextOf(popup.SpecialOfferPriceText), "2.99");
  // The pack's bonus of 0.1 is shown as a whole percentage, 0.1 x 100 = 10, with both signs in
  // front.
  EXPECT_EQ(TextOf(popup.BonusTextUp), "+%10");
  EXPECT_EQ(TextOf(popup.BonusTextDown), "Shoot Speed");
  EXPECT_EQ(popup.BallImage->GetSprite(), (engine::ui::Sprite{"ball 4", {64.0f, 64.0f}}));
  EXPECT_EQ(popup.ThumbnailImage->GetSprite(), japan->Thumbnail);
  EXPECT_EQ(TextOf(popup.ValueTextUp), "<size=25>3</size><size=25>X</size> MORE");
  // Visible because nothing has been bought yet; the first purchase removes it.
  EXPECT_TRUE(Shown(popup.BottomBenefitContainer.Get()));
  // Checked after the popup has filled its texts. On failure every logged error is printed, so the
  // text at fault can be found.
  EXPECT_FALSE(recorder.Contains(engine::LogType::Error, "Localization:"))
      << testing::PrintToString(recorder.Messages(engine::LogType::Error));
}

TEST_F(PremiumShopPopupTest, WithTheRegionalPackOwnedTheShopOpensWithoutTheOffer) {
  // The pack is owned before the shop opens, so the parameters carry no offer. The catalogue also
  // has a pack for the rest of the world, and that one must not take the empty place.
  PlayerData::UnlockedPacks().Add("zintar_eq_jp");
  PremiumShopPopup& popup = OpenFromEntry();
  EXPECT_FALSE(popup.Parameters()->EquipmentPack.has_value());
  EXPECT_FALSE(Shown(popup.PackContainer.Get()));
  EXPECT_TRUE(Shown(&popup.CoinProductDisplayers[0]->GetGameObject())) << "the coin cards stay";
}

TEST_F(PremiumShopPopupTest, ACardTakesItsProductAndTheCounterCountsUpByIt) {
  // The starting balance is whatever the launch gives, so amounts are checked as differences from
  // it.
  const float start = PlayerData::CurrencyAmount();
  PremiumShopPopup& popup = OpenFromEntry();
  Tap(popup, 1);
  EXPECT_FLOAT_EQ(PlayerData::CurrencyAmount(), start + 100000.0f);
  EXPECT_TRUE(PlayerData::PurchasedContent());
  EXPECT_TRUE(PlayerData::UnlockedPacks().Items().empty()) << "a coin pack unlocks nothing";
  // The balance has already changed at this point; only the figure on screen needs the wait.
  EXPECT_EQ(CounterAfterCount(popup), engine::NumberFormat::FormatN0(start + 100000.0f));
  EXPECT_FALSE(Shown(popup.BottomBenefitContainer.Get())) << "the strip goes with the first product";
  EXPECT_TRUE(Shown(popup.PackContainer.Get())) << "a coin pack leaves the offer";

  // Offline, the tap opens the no-connection overlay and takes nothing.
  network->Set(engine::NetworkReachability::NotReachable);
  // The loss of connection is not relied on at once; the step gives it time to be noticed before
  // the tap.
  run.sim.StepSeconds(1.1);
  Tap(popup, 0);
  EXPECT_FLOAT_EQ(PlayerData::CurrencyAmount(), start + 100000.0f);
  ASSERT_NE(managers.Overlays->ActiveOverlayView(), nullptr);
  EXPECT_EQ(managers.Overlays->ActiveOverlayView()->ContentType, "NoInternetOverlay");
}

TEST_F(PremiumShopPopupTest, TakingTheOfferGrantsThePackAndItsCoinsAndHidesTheOfferBlock) {
  const float start = PlayerData::CurrencyAmount();
  PremiumShopPopup& popup = OpenFromEntry();
  // No time is stepped before the checks, so the pack, the ball and the coins must all be granted
  // within the press itself. The coins are the same 100,000 that the offer block displays.
  Press(*popup.SpecialOfferButton);
  EXPECT_TRUE(PlayerData::UnlockedPacks().Contains("zintar_eq_jp"));
  // Ball 4 comes from the pack's customizations, so this shows that the items are unlocked along
  // with the pack's id.
  EXPECT_TRUE(PlayerData::UnlockedBalls().Contains(4));
  EXPECT_FLOAT_EQ(PlayerData::CurrencyAmount(), start + 100000.0f);
  EXPECT_FALSE(Shown(popup.PackContainer.Get()));
  EXPECT_EQ(CounterAfterCount(popup), engine::NumberFormat::FormatN0(start + 100000.0f));
}

TEST_F(PremiumShopPopupTest, ACounterLaggingTheBalanceCountsTheFirstChangeAloneAndMakesUpTheLagWithTheNext) {
  const float start = PlayerData::CurrencyAmount();
  // The shown figure is kept apart from the balance and starts 500 behind it. With a balance of
  // 1,000 the counter would open at 500.
  PlayerData::Instance().SetPremiumShopDisplayCoins(start - 500.0f);
  PremiumShopPopup& popup = OpenFromEntry();
  EXPECT_EQ(TextOf(popup.CurrencyElement->CurrencyText), engine::NumberFormat::FormatN0(start - 500.0f));
  // The first purchase adds just its own 25,000 to the figure shown: in the same example 500
  // becomes 25,500 while the balance is 26,000.
  Tap(popup, 0);
  EXPECT_EQ(CounterAfterCount(popup), engine::NumberFormat::FormatN0(start - 500.0f + 25000.0f));
  // The second count ends at the real balance, 51,000 in the example, so it covers 25,500 and the
  // lag is gone.
  Tap(popup, 0);
  EXPECT_EQ(CounterAfterCount(popup), engine::NumberFormat::FormatN0(start + 50000.0f));
  // The stored figure must follow the counter, or the next opening would start from an old amount.
  EXPECT_FLOAT_EQ(PlayerData::Instance().PremiumShopDisplayCoins(), start + 50000.0f);
}

}  // namespace

namespace {

using Game::Scripts::Views::Elements::HourlyRewardElement;

TEST_F(PremiumShopPopupTest, AReadyFreeClaimGrantsTheCoinsAndRestartsTheCooldownWithTheVideoOfferInstead) {
  PremiumShopPopup& popup = OpenFromEntry();
  auto* reward = popup.GetGameObject().GetComponentInChildren<HourlyRewardElement>();
  ASSERT_NE(reward, nullptr);
  // This save has no cooldown stored, so the first claim is free at once.
  ASSERT_TRUE(PremiumShopController::IsRewardActive());
  EXPECT_TRUE(Shown(&reward->ClaimButton->GetGameObject()));
  EXPECT_FALSE(Shown(reward->RemainingTimeObject.Get()));
  EXPECT_EQ(TextOf(reward->RewardText), "1,000");

  const float start = PlayerData::CurrencyAmount();
  Press(*reward->ClaimButton);
  run.sim.StepSeconds(0.5);
  EXPECT_FLOAT_EQ(PlayerData::CurrencyAmount(), start + 1000.0f);
  // Called directly because the claim button is hidden by now; the handler itself has to refuse a
  // claim during the cooldown.
  reward->OnClaimClicked();
  EXPECT_FLOAT_EQ(PlayerData::CurrencyAmount(), start + 1000.0f) << "a second tap pays nothing";
  EXPECT_EQ(PlayerData::RewardAdClaimCount(), 0) << "a free claim is not a video claim";
  // The cooldown is two hours. A minute either way leaves room for the simulated time that passes
  // between the claim and the check.
  EXPECT_NEAR((PremiumShopController::EndDate() - engine::Time::UtcNow()).TotalMinutes(), 120.0, 1.0);
  EXPECT_FALSE(PremiumShopController::IsRewardActive());
  // The fixture adds no notification controller, so this error is expected here, and the claim
  // goes through in spite of it.
  EXPECT_TRUE(recorder.Contains(engine::LogType::Error, "PushNotificationController is NOT initialized!"));
  EXPECT_FALSE(Shown(&reward->ClaimButton->GetGameObject()));
  EXPECT_TRUE(Shown(reward->RemainingTimeObject.Get()));
  EXPECT_TRUE(Shown(&reward->AdButton->GetGameObject())) << "videos left today";

  // With the day's videos used up, no button shows while the reward cools down.
  PlayerData::SetRewardAdClaimCount(5);
  // Switching the element off and on makes it evaluate its buttons again with the new count.
  reward->GetGameObject().SetActive(false);
  reward->GetGameObject().SetActive(true);
  run.sim.StepSeconds(0.5);
  EXPECT_FALSE(Shown(&reward->AdButton->GetGameObject()));
  EXPECT_TRUE(Shown(reward->RemainingTimeObject.Get()));
}

TEST_F(PremiumShopPopupTest, WhileTheRewardCoolsDownTheTimeLeftShowsAndAWatchedVideoPaysOnceInOneFlushedSave) {
  using Qelvane::Plugins::QelAd::AdFormat;
  using Qelvane::Plugins::QelAd::AdUserResult;
  using Qelvane::Plugins::QelAd::QelAd;
  ads.CreateAdObject();
  ads.Policy().PassRewardedOn = false;
  ASSERT_TRUE(ads.StepUntilRewardedReady());
  PremiumShopPopup& popup = OpenFromEntry();
  auto* reward = popup.GetGameObject().GetComponentInChildren<HourlyRewardElement>();
  ASSERT_NE(reward, nullptr);
  // 3723.5 seconds are 1 hour, 2 minutes and 3.5 seconds. The extra half second keeps the text
  // check away from the edge of a second, where a tiny difference in time would change the result.
  PlayerData::SetRewardCooldownEndDate(engine::Time::UtcNow().AddSeconds(3723.5));
  run.sim.StepSeconds(1.0);
  ASSERT_FALSE(PremiumShopController::IsRewardActive());
  ASSERT_TRUE(Shown(&reward->AdButton->GetGameObject()));
  auto* remaining = reward->RemainingTimeObject->GetComponent<
      Game::Scripts::Views::Elements::HourlyRewardRemainingTimeElement>();
  ASSERT_NE(remaining, nullptr);
  // A second on, an hour, two minutes and 2.5 seconds are left.
  EXPECT_EQ(TextOf(remaining->RemainingTimeText), "Free in 01:02:02");

  const float start = PlayerData::CurrencyAmount();
  // The cooldown blocks only the free claim; a video can still be claimed while it runs.
  ASSERT_TRUE(reward->AdRewardedButton->IsClickable());
  reward->AdRewardedButton->OnClicked();
  run.sim.StepSeconds(0.5);
  // The network reports the watched video twice.
  QelAd::RaiseAdFinished(AdFormat::RewardedVideo, QelAd::DefaultAdUnitKey, AdUserResult::Watched);
  run.sim.StepSeconds(0.2);
  QelAd::RaiseAdFinished(AdFormat::RewardedVideo, QelAd::DefaultAdUnitKey, AdUserResult::Watched);
  run.sim.StepSeconds(0.2);
  EXPECT_FLOAT_EQ(PlayerData::CurrencyAmount(), start + 1000.0f) << "paid once";
  EXPECT_EQ(PlayerData::RewardAdClaimCount(), 1);
  EXPECT_FALSE(run.store->HasPendingChanges()) << "flushed in the frame of the grant";
  // The coins, the claim count and the cooldown's end are read back from the store because they
  // belong together: if one were saved without the others, a restart could pay twice or cost the
  // player a claim.
  EXPECT_FLOAT_EQ(run.store->GetFloat("CurrencyAmount"), start + 1000.0f);
  EXPECT_EQ(run.store->GetInt("DailyAdRewardClaimCount"), 1);
  // The end date is stored as ticks, a whole number, so it can be compared exactly and needs no
  // tolerance.
  EXPECT_EQ(run.store->GetLong("PremiumShopRewardedTimerEndDate"), PremiumShopController::EndDate().Ticks());
  EXPECT_NEAR((PremiumShopController::EndDate() - engine::Time::UtcNow()).TotalMinutes(), 120.0, 1.0)
      << "the cooldown restarts from the claim";
  run.sim.StepSeconds(0.1);
  // Half a second has been stepped since the first result, so a little under two hours are left,
  // and dropping the fraction gives 01:59:59 rather than 02:00:00.
  EXPECT_EQ(TextOf(remaining->RemainingTimeText), "Free in 01:59:59");
}

}  // namespace
