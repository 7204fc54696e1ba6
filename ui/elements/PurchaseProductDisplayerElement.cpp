/*
 * Adds a price and a delayed purchase request to the product line. A tap schedules
 * AttemptPurchase, which either opens the offline overlay or raises the product id to the
 * listeners.
 */
#include "ui/elements/PurchaseProductDisplayerElement.h"

#include "core/InternetConnectionController.h"
#include "engine/base/NumberFormat.h"
#include "engine/ui/Text.h"
#include "framework/coroutine/CoroutineController.h"
#include "framework/navigation/Nav.h"
#include "framework/navigation/OverlayManager.h"

namespace Game::Scripts::Views::Elements {

using Qelvane::Controllers::InternetConnectionController;
using Qelvane::Plugins::QelCoroutine::CoroutineController;

void PurchaseProductDisplayerElement::Initialize(const Models::PremiumProduct& product) {
  ProductDisplayerElement::Initialize(product);
  // A product without a price is formatted as 0.
  if (engine::ui::Text* price = PriceText.Get())
    price->SetText(engine::NumberFormat::FormatN(product.Price.value_or(0.0f), 2));
}

void PurchaseProductDisplayerElement::OnBuyButtonClicked() {
  CoroutineController::DoAfterGivenTime(
      GetHandle(), kBuyDelaySeconds, [this] { AttemptPurchase(); }, std::nullopt, false, true);
}

void PurchaseProductDisplayerElement::AttemptPurchase() {
  // The connection is checked after the wait, so a connection lost in between still leads to the
  // overlay.
  if (!InternetConnectionController::HasConnection()) {
    if (auto* overlays = Qelvane::Plugins::QelNavigation::Nav::Overlay()) overlays->Open("NoInternetOverlay");
    return;
  }
  attemptToBuy_.Raise(Product().Metadata.id);
}

}  // namespace Game::Scripts::Views::Elements
