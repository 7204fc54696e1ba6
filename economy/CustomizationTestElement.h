#pragma once

#include "economy/CustomizationBaseElement.h"
#include "engine/base/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace Game::Scripts::Views::Elements {

class ButtonElement;

/// The item tile that shows whether the player can afford the item and the level a locked item needs. Its buy
/// button follows the coins while the tile exists.
class CustomizationTestElement final : public CustomizationBaseElement {
 public:
  /// Term of the level requirement, with the parameter "Level".
  static constexpr const char* kRequirementTerm = "InGameTextsFetch/NewRequirementText";

  engine::Ref<engine::GameObject> SelectedContainer;
  engine::Ref<engine::GameObject> LockedContainer;
  engine::Ref<engine::GameObject> EquipContainer;
  engine::Ref<engine::GameObject> BuyContainer;
  engine::Ref<engine::GameObject> EquippedIconObject;
  engine::Ref<ButtonElement> BuyButton;
  /// Darkens the buy button while the player cannot afford the item.
  engine::Ref<engine::ui::Image> BlackenedImage;
  /// The buy button's shadow, shown while the player can afford the item.
  engine::Ref<engine::ui::Image> BuyButtonShadowImage;
  engine::Ref<engine::ui::Text> RequirementText;
  engine::Ref<engine::ui::Text> PriceText;

  void ToggleSelectedContainer(bool isOpen) override;
  void ToggleEquippedIconObject(bool isOpen) override;
  void ToggleEquipContainer(bool isOpen) override;
  /// Shows or hides the lock and writes the level the item needs.
  void ToggleLockContainer(bool isOpen) override;
  /// Shows or hides the price and buy button, with the button usable exactly when the coins cover the price.
  void ToggleBuyContainer(bool isOpen) override;
  /// Buys the item when the coins cover it, else announces the refusal.
  void OnBuyClicked() override;
  /// Sets all five views at once.
  void ToggleContainers(bool isOpen);
  /// The coins changed: the buy button follows what the player can afford.
  void OnCoinChanged();

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  engine::Subscription coinChanged_;
};

}  // namespace Game::Scripts::Views::Elements
