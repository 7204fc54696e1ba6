/*
 * Shows the shop's offer, coin cards and coin counter, and passes purchases on to the shop
 * controller. Buttons are hooked up once at creation, while each opening refills the content from
 * its request and follows two player stats until the popup closes. A tap ends in TakeProduct; a
 * change of the balance comes back separately through OnCurrencyChanged, which moves the counter.
 * The counter works from a displayed figure that may differ from the real balance, so the two
 * starting amounts must be set before the balance is followed.
 */
#include "ui/popups/PremiumShopPopup.h"

#include <string>

#include "core/GameBaseController.h"
#include "core/config/GameConfig.h"
#include "core/models/PlayerData.h"
#include "economy/CustomizationItemData.h"
#include "economy/Extensions.h"
#include "economy/PremiumShopController.h"
#include "economy/PremiumShopPopupParams.h"
#include "economy/VipItems.h"
#include "economy/VipPackData.h"
#include "engine/base/Log.h"
#include "engine/base/NumberFormat.h"
#include "engine/core/GameObject.h"
#include "engine/localization/GlobalTextParameters.h"
#include "engine/localization/Localization.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/GameController.h"
#include "framework/stats/StatMap.h"
#include "framework/utility/ObservableList.h"
#include "services/ads/AdController.h"
#include "ui/DynamicCurrencyBehaviour.h"
#include "ui/ViewRefs.h"
#include "ui/buttons/ButtonElement.h"
#include "ui/elements/PurchaseProductDisplayerElement.h"

namespace Game::Scripts::Views {
namespace {

using Controllers::PremiumShopController;
using Models::PlayerData;
using Qelvane::Plugins::QelNavigation::Models::PopupParams;

// Does nothing when there is no hub or it holds no parameters; texts that use the name then get no
// value from here.
void SetGlobalParameter(const std::string& name, std::string value) {
  Controllers::GameController* hub = Controllers::GameController::Instance();
  if (hub != nullptr && hub->GlobalTextParameters() != nullptr)
    hub->GlobalTextParameters()->SetParameterValue(name, std::move(value));
}

// The caller keeps the returned subscription and resets it to stop following the stat.
engine::Subscription FollowStat(engine::Handle owner, const char* key, std::function<void()> handler) {
  return Qelvane::Plugins::QelStats::FindStat(&PlayerData::Stats(), key).Changed().Subscribe(owner, std::move(handler));
}

}  // namespace

// Subscribing belongs here and not in Open: the popup is opened many times, and each extra entry
// in the list would take the product once more per tap.
void PremiumShopPopup::OnCreate() {
  PopupView::OnCreate();
  const engine::Handle owner = GetHandle();
  if (Elements::ButtonElement* offer = SpecialOfferButton.Get())
    specialOfferClicked_ = offer->Clicked().Subscribe(owner, [this] { TakeSpecialOffer(); });
  for (const auto& card : CoinProductDisplayers) {
    if (Elements::PurchaseProductDisplayerElement* target = card.Get())
      attemptsToBuy_.push_back(
          target->AttemptToBuy().Subscribe(owner, [this](const std::string& id) { TakeProduct(id); }));
  }
}

// The handlers capture this object, so they are all dropped before the base tears it down.
void PremiumShopPopup::OnDestroy() {
  specialOfferClicked_.Reset();
  attemptsToBuy_.clear();
  Unfollow();
  PopupView::OnDestroy();
}

bool PremiumShopPopup::OpenPopup(const std::shared_ptr<PopupParams>& params) {
  if (auto* ads = Controllers::GameAdController::Instance()) ads->ToggleBannerVisibility(false);
  return PopupView::OpenPopup(params);
}

void PremiumShopPopup::Open(const std::shared_ptr<PopupParams>& params) {
  // Read before the base open: the counter, enabled by it, records the balance as the displayed figure.
  const float displayed = PlayerData::Instance().PremiumShopDisplayCoins();
  PopupView::Open(params);
  // Arms OnClosed again, since the previous opening left its close marked as reported.
  closeReported_ = false;
  if (UI::DynamicCurrencyBehaviour* counter = CurrencyElement.Get()) {
    counter->SetCurrency(displayed);
    counter->UpdateCurrency(displayed);
  }
  // Both starting amounts are stored before the subscription below, because the handler computes
  // its change from them.
  initialPremiumDisplayCoins_ = displayed;
  initialGameCurrencyAmount_ = PlayerData::CurrencyAmount();
  currencyChanged_ = FollowStat(GetHandle(), "CurrencyAmount", [this] { OnCurrencyChanged(); });

  params_ = std::dynamic_pointer_cast<Models::PremiumShopPopupParams>(params);
  if (params_ == nullptr)
    engine::Log::Error("PremiumShopPopup: opened without the shop's parameters; it shows no products.");
  // Set on each opening, because TakeProduct may have hidden the block during the last one.
  if (engine::GameObject* pack = PackContainer.Get()) pack->SetActive(params_ != nullptr && params_->EquipmentPack);
  ShowOffer();
  ShowOfferValue();
  // Cards and products are matched by index: with four cards and two products, cards 0 and 1 are
  // filled and 2 and 3 hidden. Products beyond the last card are not shown.
  for (size_t i = 0; i < CoinProductDisplayers.size(); ++i) {
    Elements::PurchaseProductDisplayerElement* card = CoinProductDisplayers[i].Get();
    if (card == nullptr) continue;
    // A card without a product of its own is hidden rather than left offering nothing.
    const bool filled = params_ != nullptr && i < params_->CoinProducts.size();
    card->GetGameObject().SetActive(filled);
    if (filled) card->Initialize(params_->CoinProducts[i]);
  }
  ShowBenefitStrip();
  purchasedContentChanged_ = FollowStat(GetHandle(), "PurchasedContent", [this] { ShowBenefitStrip(); });
}

bool PremiumShopPopup::OfferShown() const {
  const engine::GameObject* pack = PackContainer.Get();
  return pack != nullptr && pack->ActiveSelf();
}

// The pack is cleared first, so that an opening without an offer cannot leave the previous pack
// for TakeProduct to check.
void PremiumShopPopup::ShowOffer() {
  packRegional_ = nullptr;
  if (params_ == nullptr || !params_->EquipmentPack) return;
  packRegional_ = params_->OfferedPack;
  if (packRegional_ == nullptr) {
    engine::Log::Error("PremiumShopPopup: the equipment offer names no pack; its bonus and pictures stay empty.");
    return;
  }
  auto& offer = *params_->EquipmentPack;
  const Models::PremiumProduct* coins = offer.GetProduct("Coin");
  // An offer without a "Coin" line shows 0 instead of failing.
  SetText(CoinAmountText, engine::NumberFormat::FormatN0(coins != nullptr ? coins->Metadata.amount : 0));
  // The bonus is held as a fraction: 0.25 is turned into 25 before it is formatted.
  const auto [bonusName, bonusValue] = Models::Extensions::GetBonus(packRegional_->SetBonuses);
  const std::string bonus = engine::NumberFormat::FormatFloat(bonusValue * 100.0f);
  SetGlobalParameter("Bonus", bonus);
  SetText(BonusTextUp, "+%" + bonus);
  SetText(BonusTextDown, "Shoot Speed");
  if (engine::ui::Image* ball = BallImage.Get()) {
    std::optional<engine::ui::Sprite> icon;
    bool holdsBall = false;
    // The first ball in the pack wins and empty entries are skipped. A pack with no ball, or a
    // ball with no icon, leaves the icon unset.
    for (const auto& item : packRegional_->Customizations) {
      if (item == nullptr || item->ItemType != Models::CustomizationTypes::Ball) continue;
      holdsBall = true;
      icon = item->Icon;
      break;
    }
    if (!holdsBall) engine::Log::Warning("PremiumShopPopup: the pack \"" + packRegional_->PackId + "\" holds no ball.");
    ball->SetSprite(icon);
    // Without a picture the image would be a blank plate.
    ball->SetEnabled(icon.has_value());
  }
  if (engine::ui::Image* thumbnail = ThumbnailImage.Get()) thumbnail->SetSprite(packRegional_->Thumbnail);
  SetText(SpecialOfferPriceText, engine::NumberFormat::FormatN(offer.price, 2));
}

// Both parameters are set before the terms are translated, as the translate calls pass none of
// their own. The number shown is one less than the setting, so a multiplier of 5 is written as 4.
void PremiumShopPopup::ShowOfferValue() {
  const int multiplier = Models::GameConfig::Instance().PSOfferMultiplier.Get();
  SetGlobalParameter("value", Models::Extensions::FontSize(std::to_string(multiplier - 1), kOfferValueSize));
  SetGlobalParameter("mode", Models::Extensions::FontSize("X", kOfferValueSize));
  engine::Localization& texts = engine::Localization::Current();
  SetText(ValueTextUp, texts.TranslateOrName(kOfferValueUpTerm));
  SetText(ValueTextDown, texts.TranslateOrName(kOfferValueDownTerm));
}

void PremiumShopPopup::ShowBenefitStrip() {
  if (engine::GameObject* strip = BottomBenefitContainer.Get()) strip->SetActive(!PlayerData::PurchasedContent());
}

// Serves the cards and the special offer alike. The controller's call gives no result to act on
// here, so the block is hidden by asking whether the pack is now unlocked; a take that did not
// unlock it leaves the offer up.
void PremiumShopPopup::TakeProduct(const std::string& id) {
  PremiumShopController* shop = PremiumShopController::Instance();
  if (shop == nullptr) {
    engine::Log::Error("PremiumShopPopup: there is no premium shop to take \"" + id + "\" from; nothing is taken.");
    return;
  }
  shop->TakeProduct(id);
  if (OfferShown() && packRegional_ != nullptr && PlayerData::UnlockedPacks().Contains(packRegional_->PackId)) {
    if (engine::GameObject* pack = PackContainer.Get()) pack->SetActive(false);
  }
}

void PremiumShopPopup::TakeSpecialOffer() {
  if (params_ == nullptr || !params_->EquipmentPack) return;
  TakeProduct(params_->EquipmentPack->id);
}

// Moves the counter by the change since the last amount. Opened showing 100 with a balance of 150,
// a rise to 250 counts from 100 to 200 and stores 200 as both amounts; a later rise to 300 then
// gives a change of 100 and shows 300, level with the balance.
void PremiumShopPopup::OnCurrencyChanged() {
  const float delta = PlayerData::CurrencyAmount() - initialGameCurrencyAmount_;
  if (UI::DynamicCurrencyBehaviour* counter = CurrencyElement.Get()) {
    counter->SetCurrency(initialPremiumDisplayCoins_);
    counter->UpdateCurrency(initialPremiumDisplayCoins_ + delta);
  }
  initialPremiumDisplayCoins_ += delta;
  PlayerData::Instance().SetPremiumShopDisplayCoins(initialPremiumDisplayCoins_);
  // The displayed figure, not the balance: a lag at opening is made up by the next change.
  initialGameCurrencyAmount_ = initialPremiumDisplayCoins_;
}

// A repeated call during the shrink is ignored. OnClosed is called here without waiting for the
// animation, and the flag it sets turns away a second report.
void PremiumShopPopup::Close() {
  if (IsClosing()) return;
  PopupView::Close();
  Unfollow();
  OnClosed();
}

void PremiumShopPopup::ClosePopupNow() {
  Unfollow();
  PopupView::ClosePopupNow();
}

void PremiumShopPopup::OnClosed() {
  if (closeReported_) return;
  // Set before the base call, so a close reported again from within it is ignored too.
  closeReported_ = true;
  PopupView::OnClosed();
}

// Ends only the stat subscriptions. The button ones must stay, as reopening does not run OnCreate
// again.
void PremiumShopPopup::Unfollow() {
  currencyChanged_.Reset();
  purchasedContentChanged_.Reset();
}

}  // namespace Game::Scripts::Views
