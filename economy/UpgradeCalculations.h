#pragma once

namespace Game::Scripts::Controllers {

/// The arithmetic of the upgrades.
class UpgradeCalculations {
 public:
  /// The coins of the level after upgradeLevel: the base price of upgradeLevel (clamped into the price list,
  /// so a level at or past the end costs the last base price) times priceFactor; 0 without a price list.
  static float CalculateUpgradePrice(int upgradeLevel, float priceFactor);
};

}  // namespace Game::Scripts::Controllers
