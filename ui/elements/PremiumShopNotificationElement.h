#pragma once

#include <string>

#include "engine/base/Event.h"
#include "ui/elements/NotificationElement.h"

namespace Game::Scripts::Views::Elements {

/// The shop's badge: shown while the timed free coins can be claimed, from the world the shop entry shows in.
class PremiumShopNotificationElement : public NotificationElement {
 protected:
  void OnEnable() override;
  void OnDisable() override;
  bool CheckCondition() override;

 private:
  /// The key under which the badge hides itself while its condition does not hold.
  std::string ConditionKey() const;

  engine::Subscription rewardActiveStatusChanged_;
};

}  // namespace Game::Scripts::Views::Elements
