#pragma once

#include "engine/base/Event.h"
#include "engine/core/Ref.h"
#include "ui/elements/NotificationElement.h"

namespace Game::Scripts::Views::Elements {

class ButtonElement;
class TutorialElement;

/// The upgrades button's badge: shown while the player can afford an upgrade below its highest level, but
/// never during a tutorial step or while the button it marks is disabled.
class UpgradeNotificationElement : public NotificationElement {
 public:
  /// The key under which the badge hides itself while its condition does not hold.
  static constexpr const char* kConditionKey = "UpgradeCondition";

  /// The button the badge marks (authored).
  engine::Ref<ButtonElement> Button;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  bool CheckCondition() override;

 private:
  /// A step about to start or completed: steps of type 0 change what the badge may show.
  void OnTutorialProgress(TutorialElement& step);

  engine::Subscription buttonEnableChanged_;
  engine::Subscription coinsChanged_;
};

}  // namespace Game::Scripts::Views::Elements
