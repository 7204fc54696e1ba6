/*
 * Copies the product, then updates the optional picture and coin amount from it.
 */
#include "ui/elements/ProductDisplayerElement.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "ui/RewardIncrementBehaviour.h"

namespace Game::Scripts::Views::Elements {

void ProductDisplayerElement::Initialize(const Models::PremiumProduct& product) {
  product_ = product;
  if (ChangeSprite) {
    if (engine::ui::Image* image = ProductImage.Get()) image->SetSprite(product.ProductSprite);
  }
  UI::RewardIncrementBehaviour* amount = CoinAmountDisplayer.Get();
  if (amount == nullptr) return;
  // Other types hide the amount's object and leave its number untouched, so a reused card shows no
  // old amount.
  const bool coins = product.Metadata.type == "Coin";
  amount->GetGameObject().SetActive(coins);
  if (coins) amount->SetEarnedCoin(static_cast<float>(product.Metadata.amount));
}

}  // namespace Game::Scripts::Views::Elements
