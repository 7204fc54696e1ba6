#include "economy/UpgradeCalculations.h"

#include <algorithm>

#include "economy/UpgradeBasePrices.h"
#include "economy/UpgradeController.h"

namespace Game::Scripts::Controllers {

float UpgradeCalculations::CalculateUpgradePrice(int upgradeLevel, float priceFactor) {
  const Models::UpgradeBasePrices& prices = UpgradeController::BasePrices();
  // Without a list the index is -1, which the list prices at 0.
  const int index = std::min(std::max(upgradeLevel, 0), prices.Count() - 1);
  return prices.Item(index) * priceFactor;
}

}  // namespace Game::Scripts::Controllers
