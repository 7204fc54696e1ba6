/*
 * Adds a coin purchase to the not-enough-coins popup. Opening works out how many coins the player
 * lacks, asks the premium shop for a product for that amount and fills the card; the buy button
 * hands the product's id back to the shop and closes the popup. The optional product_ links the
 * two steps: it is chosen anew on each opening and emptied by Dispose, and while it is empty the
 * card is hidden and a press does nothing.
 */
#include "ui/popups/AlternativeNotEnoughCoinsPopup.h"

#include <cmath>
#include <string>

#include "core/models/PlayerData.h"
#include "economy/NotEnoughCoinsPopupParams.h"
#include "economy/PremiumShopController.h"
#include "engine/base/Log.h"
#include "engine/base/NumberFormat.h"
#include "engine/core/GameObject.h"
#include "engine/localization/GlobalTextParameters.h"
#include "engine/localization/Localization.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/GameController.h"
#include "framework/navigation/Nav.h"
#include "framework/navigation/PopupManager.h"

namespace Game::Scripts::Views {
namespace {

using Controllers::PremiumShopController;
using Qelvane::Plugins::QelNavigation::Nav;
using Qelvane::Plugins::QelNavigation::Models::PopupParams;

}  // namespace

float AlternativeNotEnoughCoinsPopup::ProductPrice(const PremiumShopController& shop) const {
  // The shown price stays with the shop's records; the card's product line carries only what it grants.
  for (const auto& product : shop.Products().Products)
    if (product.id == product_->Metadata.id) return product.price;
  // Reached when the shop lists no record under the offered id; the card then shows a price of
  // zero.
  return 0.0f;
}

bool AlternativeNotEnoughCoinsPopup::OpenPopup(const std::shared_ptr<PopupParams>& params) {
  parameters_ = std::dynamic_pointer_cast<Models::NotEnoughCoinsPopupParams>(params);
  // Cleared before the checks, so an opening that fails one of them cannot show an earlier
  // product.
  product_.reset();
  const PremiumShopController* shop = PremiumShopController::Instance();
  if (parameters_ == nullptr) {
    engine::Log::Error("The alternative not-enough-coins popup was opened without a price; it offers no product.");
  } else if (shop == nullptr) {
    engine::Log::Error("AlternativeNotEnoughCoinsPopup: there is no premium shop; no coin product is offered.");
  } else {
    // The balance's fraction is dropped first: 999.9 coins against 1000 fall short by 1.
    const int balance = static_cast<int>(std::trunc(Models::PlayerData::CurrencyAmount()));
    product_ = shop->GetNextCoinProductForCoinAmount(parameters_->Price - balance);
    if (!product_) engine::Log::Error("AlternativeNotEnoughCoinsPopup: the shop has no coin product to offer.");
  }
  if (engine::GameObject* display = ProductDisplay.Get()) display->SetActive(product_.has_value());

  PrepareVideoOffer();
  engine::TextParameters parameters;
  if (product_) {
    // For 500 coins the parameter is the digits 500 inside a size tag of 55, so the larger size
    // travels with the number into the translated sentence.
    const std::string amount = "<size=" + std::to_string(kAmountSize) + ">" +
                               std::to_string(product_->Metadata.amount) + "</size>";
    parameters["amount"] = amount;
    auto* hub = Controllers::GameController::Instance();
    if (hub != nullptr && hub->GlobalTextParameters() != nullptr)
      hub->GlobalTextParameters()->SetParameterValue("amount", amount);
    if (auto* image = CoinImageView.Get()) image->SetSprite(product_->ProductSprite);
  }
  ShowOfferTexts();
  if (auto* text = CoinAmountText.Get())
    text->SetText(product_ ? engine::Localization::Current().TranslateOrName(kBuyCoinsTerm, parameters) : "");
  // The shop pointer is dereferenced only with a product set, and a product is set only in the
  // branch where the shop exists.
  if (auto* text = PriceText.Get()) text->SetText(product_ ? engine::NumberFormat::FormatN(ProductPrice(*shop), 2) : "");
  return PopupView::OpenPopup(params);
}

void AlternativeNotEnoughCoinsPopup::Dispose() {
  NotEnoughCoinsPopup::Dispose();
  product_.reset();
}

void AlternativeNotEnoughCoinsPopup::OnBuyButtonClicked() {
  // The closing check stops a second press during the close from taking the product again.
  if (!product_ || IsClosing()) return;
  PremiumShopController* shop = PremiumShopController::Instance();
  if (shop == nullptr) {
    engine::Log::Error("AlternativeNotEnoughCoinsPopup: there is no premium shop to take \"" + product_->Metadata.id +
                       "\" from; nothing is granted.");
    return;
  }
  // Taken before the close, because Dispose empties product_ and the id with it.
  shop->TakeProduct(product_->Metadata.id);
  if (auto* popups = Nav::Popup()) {
    popups->Close(ContentType);
  } else {
    ClosePopup();
  }
}

}  // namespace Game::Scripts::Views
