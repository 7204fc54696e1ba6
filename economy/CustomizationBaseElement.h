#pragma once

#include <memory>

#include "economy/CustomizationItemData.h"
#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Image;
}

namespace Game::Scripts::Views::Elements {

/// The base of the customization screen's item tiles: one cosmetic item that the player taps to try on, equips
/// when owned or buys for coins. Every tile's actions are announced through the static events.
class CustomizationBaseElement : public engine::Component {
 public:
  /// Raised with the tile when it was tapped.
  static engine::EventView<CustomizationBaseElement*> Clicked() { return clicked_.View(); }
  /// Raised with the tile when its item was equipped.
  static engine::EventView<CustomizationBaseElement*> Equipped() { return equipped_.View(); }
  /// Raised with the tile after its item was bought, owned and equipped.
  static engine::EventView<CustomizationBaseElement*> Bought() { return bought_.View(); }
  /// Raised with the tile when a coin purchase was refused.
  static engine::EventView<CustomizationBaseElement*> CanontBuy() { return canontBuy_.View(); }

  /// The item's id.
  int Id = 0;
  /// The item's kind.
  Models::CustomizationTypes CustomizationType = Models::CustomizationTypes::Hat;
  /// What unlocks the item.
  Models::RequirementType RequirementType = Models::RequirementType::Coin;
  /// The player level that unlocks the item, for a level requirement.
  int Level = 0;
  /// The coin price.
  int Cost = 0;
  /// The item shown.
  std::shared_ptr<const Models::CustomizationItemData> ItemData;
  /// Whether the player owns the item.
  bool Unlocked = false;
  /// Whether the tile is the selected one.
  bool IsSelected = false;
  /// The lock picture, the selection frame and the item's picture (authored).
  engine::Ref<engine::ui::Image> LockImage;
  engine::Ref<engine::ui::Image> SelectedImage;
  engine::Ref<engine::ui::Image> ItemImage;

  /// Whether a coin purchase can own the item: only hats, jerseys and balls have an owned list, so a stadium or
  /// environment tile offers no buy view and never charges.
  bool IsPurchasable() const;

  /// Whether the item's level requirement is met at the level.
  virtual bool LevelRequirementsMet(int level) const;
  /// Shows or hides the selection frame.
  virtual void ToggleSelectedContainer(bool isOpen) = 0;
  /// Shows or hides the equipped mark.
  virtual void ToggleEquippedIconObject(bool isOpen) = 0;
  /// Shows or hides the equip button.
  virtual void ToggleEquipContainer(bool isOpen) = 0;
  /// Shows or hides the lock.
  virtual void ToggleLockContainer(bool isOpen) = 0;
  /// Shows or hides the price and buy button.
  virtual void ToggleBuyContainer(bool isOpen) = 0;
  /// The buy button: announces the purchase.
  virtual void OnBuyClicked();
  /// A refused purchase: announces it.
  virtual void CannotBuyItem();

  /// The tile was tapped.
  void OnClicked();
  /// The equip button: the item becomes the worn one of its kind and the tile shows it equipped.
  void OnEquipClicked();

 protected:
  /// The coin purchase: with the item not owned, purchasable and coins at least Cost, takes Cost coins, owns and
  /// equips the item in one save, shows the tile equipped and raises Bought; false, with nothing changed, otherwise.
  bool TryBuy();
  /// Shows the tile selected and equipped, without its equip, lock and buy views.
  void ShowEquipped();

 private:
  static inline engine::Event<CustomizationBaseElement*> clicked_;
  static inline engine::Event<CustomizationBaseElement*> equipped_;
  static inline engine::Event<CustomizationBaseElement*> bought_;
  static inline engine::Event<CustomizationBaseElement*> canontBuy_;
};

}  // namespace Game::Scripts::Views::Elements
