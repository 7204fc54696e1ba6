/*
 * Works out whether the badge condition holds, once on enabling and again whenever the currency
 * stat changes while enabled. The check walks the controller's items type by type and stops at the
 * first one that passes every filter.
 */
#include "ui/elements/CustomizationNotificationElement.h"

#include "core/config/GameConfig.h"
#include "core/models/PlayerData.h"
#include "economy/CustomizationController.h"
#include "economy/CustomizationItemData.h"
#include "framework/stats/StatMap.h"

namespace Game::Scripts::Views::Elements {

using Controllers::CustomizationController;
using Models::CustomizationTypes;
using Models::PlayerData;

void CustomizationNotificationElement::OnEnable() {
  NotificationElement::OnEnable();
  coinsChanged_ = Qelvane::Plugins::QelStats::FindStat(&PlayerData::Stats(), "CurrencyAmount")
                      .Changed()
                      .Subscribe(GetHandle(), [this] { ApplyCondition(kConditionKey); });
  // The balance may have changed while the element was disabled and held no subscription, so the
  // condition is worked out afresh here.
  ApplyCondition(kConditionKey);
}

void CustomizationNotificationElement::OnDisable() {
  NotificationElement::OnDisable();
  coinsChanged_.Reset();
}

bool CustomizationNotificationElement::CheckCondition() {
  CustomizationController* controller = CustomizationController::Instance();
  // Without a controller there are no items to judge, so the condition counts as unmet.
  if (controller == nullptr) return false;
  const bool lootboxesEnabled = Models::GameConfig::Instance().LootboxesEnabled;
  const float coins = PlayerData::CurrencyAmount();
  for (CustomizationTypes type : {CustomizationTypes::Hat, CustomizationTypes::Jersey, CustomizationTypes::Ball,
                                  CustomizationTypes::Stadium, CustomizationTypes::Environment,
                                  CustomizationTypes::Pack}) {
    for (const auto& item : controller->ItemsOfType(type)) {
      if (item == nullptr) continue;
      if (item->RequirementType == Models::RequirementType::Level && !lootboxesEnabled) continue;
      // An exact match is enough: 500 coins pass a tier price of 500, while 499 skip the item.
      if (coins < static_cast<float>(controller->GetItemTierPrice(item->Tier))) continue;
      if (CustomizationController::IsUnlocked(*item) || item->IsPremiumItem) continue;
      return true;
    }
  }
  return false;
}

}  // namespace Game::Scripts::Views::Elements
