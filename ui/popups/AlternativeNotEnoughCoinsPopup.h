#pragma once

#include <memory>
#include <optional>

#include "economy/PremiumProduct.h"
#include "ui/popups/NotEnoughCoinsPopup.h"

namespace engine::ui {
class Image;
}

namespace Game::Scripts::Controllers {
class PremiumShopController;
}

namespace Game::Scripts::Views {

/// The not-enough-coins popup's other variant, "AlternativeNotEnoughCoinsPopup": the video offer of the plain one,
/// and the smallest coin product that covers the shortfall (the largest when none does), taken with its buy button.
class AlternativeNotEnoughCoinsPopup final : public NotEnoughCoinsPopup {
 public:
  static constexpr const char* kBuyCoinsTerm = "InGameTextsFetch/BuyDesignatedCoins";
  /// The coin amount in the buy text is drawn larger than the words around it.
  static constexpr int kAmountSize = 55;

  /// A coin card; authored, not filled by the popup.
  engine::Ref<engine::GameObject> ProductDisplay;
  engine::Ref<engine::ui::Image> CoinImageView;
  engine::Ref<engine::ui::Text> CoinAmountText;
  engine::Ref<engine::ui::Text> PriceText;

  bool OpenPopup(const std::shared_ptr<Qelvane::Plugins::QelNavigation::Models::PopupParams>& params) override;

  /// Takes the offered product, then closes the popup. Nothing without a product on offer.
  void OnBuyButtonClicked();

  /// The coin product on offer; none before an opening or without coin products.
  const std::optional<Models::PremiumProduct>& Product() const { return product_; }

 protected:
  /// Also withdraws the offer, so that a late tap on the buy button takes nothing.
  void Dispose() override;

 private:
  /// The offered product's price in the shop's records.
  float ProductPrice(const Controllers::PremiumShopController& shop) const;

  std::optional<Models::PremiumProduct> product_;
};

}  // namespace Game::Scripts::Views
