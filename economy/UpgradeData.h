#pragma once

#include <functional>
#include <string>
#include <utility>

namespace Game::Scripts::Models {

class UpgradeData;

/// The completion of a buy: the offer after the buy when upgraded, the unchanged offer otherwise.
using UpgradeOperationHandler = std::function<void(const UpgradeData& data, bool upgraded)>;
/// A buy operation; it is handed the offer that carries it and an optional completion callback.
using UpgradeDelegate = std::function<void(const UpgradeData& upgrade, const UpgradeOperationHandler& onComplete)>;

/// One offer of one upgrade: a snapshot of its level and next price, with the operation that buys the next
/// level. Never changed once built.
class UpgradeData {
 public:
  /// An offer of nothing: no id, level 0 of 0, free, no buy operation.
  UpgradeData() = default;
  /// An offer of upgradeId at level of maxLevel; price is the coins the next level costs.
  UpgradeData(std::string upgradeId, int level, int maxLevel, float price, UpgradeDelegate method)
      : upgradeMethod_(std::move(method)),
        upgradeId_(std::move(upgradeId)),
        level_(level),
        maxLevel_(maxLevel),
        price_(price) {}

  /// The operation that buys the next level; empty for an offer of nothing.
  const UpgradeDelegate& UpgradeMethod() const { return upgradeMethod_; }
  /// The upgrade's id ("Speed", "ShootingPower", "Agility", "Strength", "Income").
  const std::string& UpgradeId() const { return upgradeId_; }
  /// The current level.
  int Level() const { return level_; }
  /// The highest level.
  int MaxLevel() const { return maxLevel_; }
  /// Coins for the next level.
  float Price() const { return price_; }

  /// Buys the next level through the offer's own operation; nothing when it has none.
  void Buy(const UpgradeOperationHandler& onComplete = {}) const {
    if (upgradeMethod_) upgradeMethod_(*this, onComplete);
  }

 private:
  UpgradeDelegate upgradeMethod_;
  std::string upgradeId_;
  int level_ = 0;
  int maxLevel_ = 0;
  float price_ = 0.0f;
};

}  // namespace Game::Scripts::Models
