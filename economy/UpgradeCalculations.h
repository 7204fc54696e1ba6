#pragma once

#include "framework/log/QelLog.h"

namespace Game::Scripts::Controllers {

/// The arithmetic of the upgrades.
class UpgradeCalculations {
 public:
  /// The coins of the level after upgradeLevel: the base price of upgradeLevel (clamped into the price list,
  /// so a level at or past the end costs the last base price) times priceFactor; 0 without a price list.
  static float CalculateUpgradePrice(int upgradeLevel, float priceFactor);
  /// The coins earnedCoin becomes with the income upgrade at incomeLevel and the income bonus of the player's
  /// outfit set (which counts at level 0 too); not rounded.
  static float ApplyIncomeUpgrade(float earnedCoin, int incomeLevel);

  static inline Qelvane::Plugins::QelLog::QelLog Log{"UpgradeCalculations", Qelvane::Plugins::QelLog::DebugLevels::Debug};
};

}  // namespace Game::Scripts::Controllers
