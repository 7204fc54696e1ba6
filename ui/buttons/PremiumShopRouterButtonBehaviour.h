#pragma once

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Button;
}

namespace Game::Scripts::Views::Elements {

class ViewTriggerButton;

/// The entry to the premium shop: open once the shop is ready and the player has reached the configured world,
/// and not while a coin, unlock or shop popup is open when it is enabled. Open means the stock button is
/// interactable (or, without one, this object is active) and the view trigger is enabled.
class PremiumShopRouterButtonBehaviour : public engine::Component {
 public:
  /// The stock button; optional.
  engine::Ref<engine::ui::Button> Button;
  /// Opens the shop.
  engine::Ref<ViewTriggerButton> Trigger;

  /// The world from which the entry opens; read once the root controller is initialised.
  int BlockedTillWorld() const { return blockedTillWorld_; }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void Initialize();
  void SetOpen(bool open);
  void OnWorldChanged();
  /// Whether the active popup is one over which the shop entry stays closed.
  static bool BlockingPopupShown();

  engine::Subscription worldChanged_;
  int blockedTillWorld_ = 0;
  bool initialized_ = false;
};

}  // namespace Game::Scripts::Views::Elements
