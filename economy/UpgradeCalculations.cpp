/*
 * Works out upgrade prices and boosted coin earnings from the tuning that UpgradeController holds,
 * the game config and the outfit set's bonus.
 */
#include "economy/UpgradeCalculations.h"

#include <algorithm>
#include <string>

#include "economy/UpgradeBasePrices.h"
#include "core/config/GameConfig.h"
#include "economy/UpgradeController.h"
#include "engine/base/NumberFormat.h"
#include "flow/SetController.h"

namespace Game::Scripts::Controllers {

// With 10 prices, level 12 uses index 9 and level -3 uses index 0.
float UpgradeCalculations::CalculateUpgradePrice(int upgradeLevel, float priceFactor) {
  const Models::UpgradeBasePrices& prices = UpgradeController::BasePrices();
  // Without a list the index is -1, which the list prices at 0.
  const int index = std::min(std::max(upgradeLevel, 0), prices.Count() - 1);
  return prices.Item(index) * priceFactor;
}

float UpgradeCalculations::ApplyIncomeUpgrade(float earnedCoin, int incomeLevel) {
  const float baseEffect = Models::GameConfig::Instance().BaseUpgradeEffect.Get();
  // The set bonus is added to the upgrade's effect, not multiplied with it: base 0.1, level 3,
  // effect 0.5 and bonus 0.2 give 0.15 + 0.2 = 0.35, so 100 coins become 135.
  const float totalEffect = baseEffect * static_cast<float>(incomeLevel) * UpgradeController::MetaData().Income().Effect() +
                            SetController::GetPlayerSet().SetBonuses.IncomeBonus;
  std::string message = "income level " + std::to_string(incomeLevel);
  message += ", baseEffect: " + engine::NumberFormat::FormatFloat(baseEffect);
  message += " -> totalEffect: " + engine::NumberFormat::FormatFloat(totalEffect);
  Log.Debug(message);
  return (1.0f + totalEffect) * earnedCoin;
}

}  // namespace Game::Scripts::Controllers
