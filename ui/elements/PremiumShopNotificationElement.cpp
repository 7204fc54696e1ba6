/*
 * Ties the shop badge to the reward status: the condition is evaluated on enable and again at each
 * status change, while the subscription lasts from OnEnable to OnDisable.
 */
#include "ui/elements/PremiumShopNotificationElement.h"

#include "core/config/GameConfig.h"
#include "core/models/PlayerData.h"
#include "economy/PremiumShopController.h"

namespace Game::Scripts::Views::Elements {

using Controllers::PremiumShopController;

void PremiumShopNotificationElement::OnEnable() {
  NotificationElement::OnEnable();
  rewardActiveStatusChanged_ = PremiumShopController::RewardActiveStatusChanged().Subscribe(
      GetHandle(), [this](bool) { ApplyCondition(ConditionKey()); });
  // Must follow the base OnEnable, which clears the lock and would drop a key taken earlier.
  ApplyCondition(ConditionKey());
}

void PremiumShopNotificationElement::OnDisable() {
  NotificationElement::OnDisable();
  rewardActiveStatusChanged_.Reset();
}

bool PremiumShopNotificationElement::CheckCondition() {
  return PremiumShopController::IsRewardActive() &&
         Models::PlayerData::World() >= Models::GameConfig::Instance().PSDisplayWorld.Get();
}

// The instance id gives each badge its own key.
std::string PremiumShopNotificationElement::ConditionKey() const {
  return std::to_string(GetInstanceId()) + "Condition";
}

}  // namespace Game::Scripts::Views::Elements
