/*
 * Handles the taps, purchases and equipping of a customization tile. A tap goes to
 * CustomizationController as a try-on, while TryBuy and OnEquipClicked make the item current
 * through ChangeSelectedItem and then call ShowEquipped. Each action ends by raising a static
 * event with the tile, after the tile's own state has been updated.
 */
#include "economy/CustomizationBaseElement.h"

#include "core/models/PlayerData.h"
#include "economy/CustomizationController.h"
#include "engine/base/Log.h"
#include "flow/GameController.h"
#include "framework/stats/SaveBatch.h"

namespace Game::Scripts::Views::Elements {

using Controllers::CustomizationController;
using Models::CustomizationTypes;
using Models::PlayerData;

bool CustomizationBaseElement::LevelRequirementsMet(int level) const {
  // An item with another requirement type fails at any level; with Level 5, player level 4 fails
  // and 5 passes.
  return RequirementType == Models::RequirementType::Level && level >= Level;
}

bool CustomizationBaseElement::IsPurchasable() const {
  return CustomizationType == CustomizationTypes::Hat || CustomizationType == CustomizationTypes::Jersey ||
         CustomizationType == CustomizationTypes::Ball;
}

void CustomizationBaseElement::OnBuyClicked() { bought_.Raise(this); }

bool CustomizationBaseElement::TryBuy() {
  // An owned item is never charged again, and an exact balance is enough: 500 coins buy an item
  // costing 500.
  if (Unlocked || PlayerData::CurrencyAmount() < static_cast<float>(Cost)) return false;
  if (!IsPurchasable() || ItemData == nullptr) {
    engine::Log::Warning("CustomizationBaseElement: the item " + std::to_string(Id) +
                         " cannot be owned through a purchase; nothing was charged.");
    return false;
  }
  // Both controllers are looked up before any coin is taken, so a missing one cannot leave a
  // half-finished purchase.
  auto* hub = Controllers::GameController::Instance();
  auto* customization = CustomizationController::Instance();
  if (hub == nullptr || customization == nullptr) {
    engine::Log::Error("CustomizationBaseElement: no hub or customization controller to buy the item " +
                       std::to_string(Id) + "; nothing was charged.");
    return false;
  }
  {
    // The coins and the owned id land in the same save, so a stop between them cannot lose either.
    Qelvane::Plugins::QelStats::SaveBatch batch;
    hub->RemoveCoin(static_cast<float>(Cost));
    customization->UnlockItem(*ItemData);
    Unlocked = true;
    customization->ChangeSelectedItem(*ItemData, true, false);
  }
  // Runs after the batch's scope has ended, so Bought listeners are called outside it.
  ShowEquipped();
  bought_.Raise(this);
  return true;
}

void CustomizationBaseElement::ShowEquipped() {
  ToggleSelectedContainer(true);
  ToggleEquippedIconObject(true);
  ToggleEquipContainer(false);
  ToggleLockContainer(false);
  ToggleBuyContainer(false);
}

void CustomizationBaseElement::CannotBuyItem() { canontBuy_.Raise(this); }

void CustomizationBaseElement::OnClicked() {
  // TryItem ignores a null item, but Clicked is still raised.
  if (auto* customization = CustomizationController::Instance()) customization->TryItem(ItemData);
  clicked_.Raise(this);
}

void CustomizationBaseElement::OnEquipClicked() {
  switch (CustomizationType) {
    case CustomizationTypes::Hat:
      PlayerData::SetCurrentHat(Id);
      break;
    case CustomizationTypes::Jersey:
      PlayerData::SetCurrentUniform(Id);
      break;
    case CustomizationTypes::Ball:
      PlayerData::SetCurrentBall(Id);
      break;
    default:
      break;
  }
  Unlocked = true;
  // The switch above has already set the current id, so the choice is recorded even without a
  // controller or item data; this call also updates the shooter and saves.
  if (auto* customization = CustomizationController::Instance(); customization != nullptr && ItemData != nullptr)
    customization->ChangeSelectedItem(*ItemData, true, false);
  ShowEquipped();
  equipped_.Raise(this);
}

}  // namespace Game::Scripts::Views::Elements
