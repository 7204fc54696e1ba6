#pragma once

#include "engine/base/Event.h"
#include "ui/elements/NotificationElement.h"

namespace Game::Scripts::Views::Elements {

/// The customization menu's badge: shown while the player can afford a cosmetic item not yet unlocked.
class CustomizationNotificationElement : public NotificationElement {
 public:
  /// The key under which the badge hides itself while nothing is affordable.
  static constexpr const char* kConditionKey = "CustomizationCondition";

 protected:
  void OnEnable() override;
  void OnDisable() override;
  bool CheckCondition() override;

 private:
  engine::Subscription coinsChanged_;
};

}  // namespace Game::Scripts::Views::Elements
