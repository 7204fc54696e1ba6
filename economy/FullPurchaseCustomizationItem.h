#pragma once

#include "economy/CustomizationBaseElement.h"
#include "engine/core/Ref.h"
#include "framework/log/QelLog.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}

namespace Game::Scripts::Views::Elements {

class ButtonElement;

/// The item tile used while the premium shop is up: it never locks and its buy button always answers, so that a
/// player short of coins is led to the coin offer instead of a dead button.
class FullPurchaseCustomizationItem final : public CustomizationBaseElement {
 public:
  engine::Ref<engine::GameObject> EquippedIcon;
  engine::Ref<engine::GameObject> EquipContainer;
  engine::Ref<engine::GameObject> SelectedContainer;
  engine::Ref<engine::GameObject> BuyContainer;
  engine::Ref<ButtonElement> BuyButton;
  engine::Ref<engine::ui::Text> PriceText;

  void ToggleSelectedContainer(bool isOpen) override;
  void ToggleEquippedIconObject(bool isOpen) override;
  void ToggleEquipContainer(bool isOpen) override;
  /// This tile shows no lock: it only hides the lock picture.
  void ToggleLockContainer(bool isOpen) override;
  /// Shows or hides the price and buy button.
  void ToggleBuyContainer(bool isOpen) override;
  /// Buys the item when the coins cover it, else announces the refusal.
  void OnBuyClicked() override;

 private:
  Qelvane::Plugins::QelLog::QelLog log_{"FullPurchaseCustomizationItem", Qelvane::Plugins::QelLog::DebugLevels::Debug};
};

}  // namespace Game::Scripts::Views::Elements
