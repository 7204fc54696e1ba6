/*
 * Drives the visible parts of an item tile and its buy press. Apart from the lock, the toggles
 * switch their scene object through Show, which passes over a reference that yields null. A buy
 * press tries the purchase first and turns to the coin offer and the refusal only when that fails.
 */
#include "economy/FullPurchaseCustomizationItem.h"

#include <memory>

#include "economy/NotEnoughCoinsPopupParams.h"
#include "engine/base/NumberFormat.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/navigation/Nav.h"
#include "framework/navigation/PopupManager.h"
#include "ui/buttons/ButtonElement.h"

namespace Game::Scripts::Views::Elements {
namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* shown = object.Get()) shown->SetActive(active);
}

}  // namespace

void FullPurchaseCustomizationItem::ToggleSelectedContainer(bool isOpen) { Show(SelectedContainer, isOpen); }

void FullPurchaseCustomizationItem::ToggleEquippedIconObject(bool isOpen) { Show(EquippedIcon, isOpen); }

void FullPurchaseCustomizationItem::ToggleEquipContainer(bool isOpen) { Show(EquipContainer, isOpen); }

void FullPurchaseCustomizationItem::ToggleLockContainer(bool) {
  if (engine::ui::Image* lock = LockImage.Get()) lock->SetEnabled(false);
}

void FullPurchaseCustomizationItem::ToggleBuyContainer(bool isOpen) {
  Show(BuyContainer, isOpen && IsPurchasable());
  // The price is written even when the container stays hidden.
  if (engine::ui::Text* price = PriceText.Get()) price->SetText(engine::NumberFormat::FormatN0(Cost));
  // The rebuild follows the price text, because a longer or shorter number can change the space
  // the button needs.
  if (ButtonElement* button = BuyButton.Get())
    engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(engine::ui::RectTransform::Of(button->GetGameObject()));
}

void FullPurchaseCustomizationItem::OnBuyClicked() {
  if (TryBuy()) return;
  log_.Debug("Purchase of item " + std::to_string(Id) + " refused.");
  // A player short of coins is sent to the coin offer; an item its kind cannot own is offered nothing.
  if (IsPurchasable())
    if (auto* popups = Qelvane::Plugins::QelNavigation::Nav::Popup())
      popups->Register(std::make_shared<Models::NotEnoughCoinsPopupParams>(Cost));
  // Runs on every refusal, whether or not a popup was registered.
  CannotBuyItem();
}

}  // namespace Game::Scripts::Views::Elements
