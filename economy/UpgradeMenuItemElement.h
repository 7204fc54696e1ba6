#pragma once

#include "economy/UpgradeItemElement.h"
#include "engine/base/Event.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Slider;
}

namespace Game::Scripts::Views::Elements {

class ButtonElement;

/// The upgrade panel's row: the offer's description, level bar, price (or the free label) and the buy button
/// (bound to UpgradeButtonClicked on the row's content). A buy that went through animates the bar to the new level;
/// at the highest level the bar widens over the hidden button. While enabled the row follows the coins, so the
/// button can be pressed as soon as the player can pay.
class UpgradeMenuItemElement : public UpgradeItemElement {
 public:
  /// Seconds the bar takes to a level below the highest.
  static constexpr float kBarStepSeconds = 0.2f;

  /// The texts and the level bar (authored).
  engine::Ref<engine::ui::Text> Description;
  engine::Ref<engine::ui::Slider> ProgressBar;
  engine::Ref<engine::ui::Text> ProgressText;
  engine::Ref<engine::ui::Text> PriceText;
  /// Shown while the next level costs coins, and while it costs less than one.
  engine::Ref<engine::GameObject> PriceTextContainer;
  engine::Ref<engine::GameObject> FreeTextContainer;
  /// The buy button; its container shrinks away at the highest level.
  engine::Ref<ButtonElement> BuyButton;
  /// The bar's width at the highest level, in canvas units.
  float SliderMaxSize = 353.0f;
  /// Seconds the bar takes to widen to the highest level.
  float MaxingAnimTime = 0.3f;

  /// Shows the offer with the bar at its level at once.
  void SetData(const Models::UpgradeData& viewData) override;
  /// Buys the shown offer through its own buy operation; short of coins it offers coins when the shop is there.
  void UpgradeButtonClicked();

  /// Whether the shown offer is at its highest level.
  bool Maxed() const { return maxed_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  /// Everything the offer shows but the bar's position.
  void Fill(const Models::UpgradeData& offer);
  void StepBar(int start, int target, bool animate);
  void OnCoinsChanged();
  /// The buy button is enabled when the coins cover the price, or else when the coin shop can sell the rest.
  void EnableBuyButton();

  engine::Subscription coinsChanged_;
  bool maxed_ = false;
};

}  // namespace Game::Scripts::Views::Elements
