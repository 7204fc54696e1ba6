/*
 * Opening decides whether a purchase may report success, fills the texts and hides the banner;
 * closing undoes the banner and the armed state. The buy button starts a pause, after which
 * TakePack changes the player's data and closes the panel. The successArmed_ flag links these
 * steps: Open sets it, and TakePack or Close clears it. The countdown comes from a static method
 * that reads and, when needed, rewrites the stored expiry.
 */
#include "economy/StarterPackPanel.h"

#include <string>

#include "core/config/GameConfig.h"
#include "core/models/PlayerData.h"
#include "core/models/QelPlayerData.h"
#include "economy/Extensions.h"
#include "economy/PremiumShopController.h"
#include "engine/base/Culture.h"
#include "engine/base/DateTime.h"
#include "engine/base/NumberFormat.h"
#include "engine/base/TextCase.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/localization/GlobalTextParameters.h"
#include "engine/localization/Localization.h"
#include "engine/ui/Text.h"
#include "flow/GameController.h"
#include "flow/MatchEndPanelController.h"
#include "framework/coroutine/CoroutineController.h"
#include "framework/navigation/Nav.h"
#include "framework/navigation/PanelManager.h"
#include "framework/stats/SaveBatch.h"
#include "framework/utility/TimeUtility.h"
#include "services/ads/AdController.h"
#include "ui/ViewRefs.h"

namespace Game::Scripts::Views::Panels {
namespace {

using Controllers::PremiumShopController;
using Models::GameConfig;
using Models::PlayerData;
using Qelvane::Controllers::AdController;

constexpr int kValueFontSize = 22;

void ToggleBanner(bool visible) {
  if (AdController* ads = AdController::Find()) ads->ToggleBannerVisibility(visible);
}

}  // namespace

engine::TimeSpan StarterPackPanel::RemainingOfferTime() {
  const engine::DateTime now = engine::Time::UtcNow();
  engine::TimeSpan remaining = PlayerData::StarterPackOfferExpireTime() - now;
  // If the expiry passed 5 minutes ago and the cooldown is 60, the stored expiry becomes now plus
  // 60 minutes and about an hour is returned. Exactly zero is returned as it is, and the next call
  // after it renews the offer.
  if (remaining < engine::TimeSpan::Zero) {
    PlayerData::SetStarterPackOfferExpireTime(now.AddMinutes(GameConfig::Instance().SpCooldown.Get()));
    remaining = PlayerData::StarterPackOfferExpireTime() - now;
  }
  return remaining;
}

void StarterPackPanel::Open(const std::shared_ptr<Qelvane::Plugins::QelNavigation::Models::PanelParams>& params) {
  const GameConfig& config = GameConfig::Instance();
  // Fixed at opening, so a switch or shop state that changes while the panel is up does not alter
  // whether this purchase pays coins.
  successArmed_ = config.SpEnabled.Get() && !PremiumShopController::IsInitialized;
  engine::Localization& localization = engine::Localization::Current();
  SetText(LimitiedOfferText, engine::TextCase::ToUpper(localization.TranslateOrName("RemoveADS/LimitOffer")));
  // The text states the gain over the normal pack, hence the minus one: a multiplier of 3 is
  // written as "2" beside the "X".
  const engine::TextParameters values{
      {"value", Models::Extensions::FontSize(std::to_string(config.PSOfferMultiplier.Get() - 1), kValueFontSize)},
      {"mode", Models::Extensions::FontSize("X", kValueFontSize)}};
  // The same two values also go to the shared parameters; without a hub, the two translations
  // below still get them directly.
  auto* hub = Controllers::GameController::Instance();
  if (hub != nullptr && hub->GlobalTextParameters() != nullptr)
    for (const auto& [name, value] : values) hub->GlobalTextParameters()->SetParameterValue(name, value);
  SetText(ValueTextUp, localization.TranslateOrName("PremiumShop/OfferValue1", values));
  SetText(ValueTextDown, localization.TranslateOrName("PremiumShop/OfferValue2", values));
  ShowRemainingTime();
  SetText(CoinAmountText, engine::NumberFormat::FormatN(config.StarterPackCoin.Get(), 0, engine::Culture::Device()));
  ToggleBanner(false);
  PanelView::Open(params);
  // Cleared so that a success from an earlier opening of this view is not reported again.
  IsSuccess = false;
}

void StarterPackPanel::Close() {
  PanelView::Close();
  successArmed_ = false;
  ToggleBanner(true);
  // The last step, so whatever reacts to the closing finds the flag cleared and the banner asked
  // back.
  OnClosed();
}

void StarterPackPanel::OnUpdate() { ShowRemainingTime(); }

void StarterPackPanel::ShowRemainingTime() {
  SetText(RemainingTimeText, engine::Localization::Current().TranslateOrName("Popups/RemainingTime") + ": " +
                                 Helpers::TimeUtility::ToFormattedString(RemainingOfferTime()));
}

void StarterPackPanel::SetProductPrices(float defaultOfferPrice, int offerMultiplier) {
  const engine::Culture& invariant = engine::Culture::Invariant();
  SetText(BuyButtonText, engine::NumberFormat::FormatN(defaultOfferPrice, 2, invariant));
  // Widened before multiplying, so the product is made in double precision: a price of 4.99 with a
  // multiplier of 3 shows 14.97.
  SetText(OriginalCostText,
          engine::NumberFormat::FormatN(static_cast<double>(defaultOfferPrice) * offerMultiplier, 2, invariant));
}

void StarterPackPanel::OnBuyButtonClicked() {
  // The lambda calls the virtual TakePack, so a derived panel that overrides it gets the same
  // pause.
  Qelvane::Plugins::QelCoroutine::CoroutineController::DoAfterGivenTime(
      GetHandle(), kBuyDelaySeconds, [this] { TakePack(); }, std::nullopt, false, true);
}

void StarterPackPanel::TakePack() {
  {
    // The ad-free mark and the pack's coins land in one save.
    Qelvane::Plugins::QelStats::SaveBatch save;
    // With an active shop in the scene, the shop applies the product; the flags below are set here
    // only when there is none.
    if (auto* shop = engine::Engine::Current().GetScene().FindFirstActive<PremiumShopController>()) {
      shop->TakeProduct(PremiumShopController::kRemoveAdsId);
    } else {
      // The plain pack is the offer of scenes without the premium shop: its purchase is the ad-free state itself.
      Qelvane::Models::QelPlayerData::SetIsAdsActive(false);
      PlayerData::SetPurchasedContent(true);
      Qelvane::Plugins::QelStats::SaveBatch::SaveNow();
    }
    if (successArmed_) {
      // Spent before the coins are added: if two presses within the pause run TakePack twice, the
      // second finds it false and adds none.
      successArmed_ = false;
      // Must be set before CloseSelf, because the result is reported as the panel closes.
      IsSuccess = true;
      const int coins = GameConfig::Instance().StarterPackCoin.Get();
      // Straight to the balance: the main menu counts these coins up itself.
      PlayerData::SetCurrencyAmount(PlayerData::CurrencyAmount() + static_cast<float>(coins));
      Controllers::MatchEndPanelController::Instance().UpdateGameOverPanelParams(coins);
      Qelvane::Plugins::QelStats::SaveBatch::SaveNow();
    }
  }
  // The inner braces have already ended the save batch, so closing begins only after the
  // purchase's changes are complete.
  CloseSelf();
}

void StarterPackPanel::CloseSelf() {
  if (auto* panels = Qelvane::Plugins::QelNavigation::Nav::Panel()) {
    panels->Close();
  } else {
    // Without a panel manager the view closes itself, so the player is not left on an open panel.
    ClosePanel();
  }
}

}  // namespace Game::Scripts::Views::Panels
