#pragma once

#include "economy/PremiumProduct.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Image;
}
namespace Game::Scripts::UI {
class RewardIncrementBehaviour;
}

namespace Game::Scripts::Views::Elements {

/// One product line on a shop card: its picture and, for coins, the amount. The card's content sets the fields.
class ProductDisplayerElement : public engine::Component {
 public:
  /// Whether the picture follows the product; off for a card with a fixed picture.
  bool ChangeSprite = true;
  /// The product's picture.
  engine::Ref<engine::ui::Image> ProductImage;
  /// The coin amount, shown for a coin line only.
  engine::Ref<UI::RewardIncrementBehaviour> CoinAmountDisplayer;

  /// Shows the product.
  virtual void Initialize(const Models::PremiumProduct& product);
  /// The product shown; empty before Initialize.
  const Models::PremiumProduct& Product() const { return product_; }

 private:
  Models::PremiumProduct product_;
};

}  // namespace Game::Scripts::Views::Elements
