#pragma once

#include <string>

#include "engine/base/Event.h"
#include "engine/core/Ref.h"
#include "ui/elements/ProductDisplayerElement.h"

namespace engine::ui {
class Text;
}

namespace Game::Scripts::Views::Elements {

/// A coin card of the premium shop: the product, its price and a button that asks to take it. The shop popup
/// listens to AttemptToBuy; the card grants nothing itself.
class PurchaseProductDisplayerElement : public ProductDisplayerElement {
 public:
  /// Real seconds between the tap and the request, so the button's press shows first.
  static constexpr float kBuyDelaySeconds = 0.3f;

  /// The price.
  engine::Ref<engine::ui::Text> PriceText;

  /// Raised with the product id when the player asks for the card's product while online.
  engine::EventView<const std::string&> AttemptToBuy() { return attemptToBuy_.View(); }

  /// Shows the product and its price.
  void Initialize(const Models::PremiumProduct& product) override;
  /// The card's button: after a short real-time wait, offline opens the no-connection overlay, online asks for
  /// the product.
  void OnBuyButtonClicked();

 private:
  void AttemptPurchase();

  engine::Event<const std::string&> attemptToBuy_;
};

}  // namespace Game::Scripts::Views::Elements
