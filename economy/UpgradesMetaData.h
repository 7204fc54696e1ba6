#pragma once

#include <tuple>

#include "engine/json/Record.h"

namespace Game::Scripts::Models {

/// The tuning of one upgrade, read from the remote settings.
class UpgradeMetaDataEntry {
 public:
  /// The effect of one level.
  float Effect() const { return effect; }
  /// The factor on the base price of every level.
  float PriceFactor() const { return priceFactor; }

  /// The JSON members.
  static constexpr auto JsonFields() {
    return std::tuple{engine::json::Field("effect", &UpgradeMetaDataEntry::effect),
                      engine::json::Field("priceFactor", &UpgradeMetaDataEntry::priceFactor)};
  }

 private:
  float effect = 0.0f;
  float priceFactor = 0.0f;
};

/// The tuning of the five upgrades; a new one, and every member missing from its text, is all 0.
class UpgradesMetaData {
 public:
  /// Speed.
  const UpgradeMetaDataEntry& Speed() const { return speed; }
  /// Shooting power.
  const UpgradeMetaDataEntry& ShootingPower() const { return shootingPower; }
  /// Agility.
  const UpgradeMetaDataEntry& Agility() const { return agility; }
  /// Strength.
  const UpgradeMetaDataEntry& Strength() const { return strength; }
  /// Income.
  const UpgradeMetaDataEntry& Income() const { return income; }

  /// The JSON members.
  static constexpr auto JsonFields() {
    return std::tuple{engine::json::Field("speed", &UpgradesMetaData::speed),
                      engine::json::Field("shootingPower", &UpgradesMetaData::shootingPower),
                      engine::json::Field("agility", &UpgradesMetaData::agility),
                      engine::json::Field("strength", &UpgradesMetaData::strength),
                      engine::json::Field("income", &UpgradesMetaData::income)};
  }

 private:
  UpgradeMetaDataEntry speed;
  UpgradeMetaDataEntry shootingPower;
  UpgradeMetaDataEntry agility;
  UpgradeMetaDataEntry strength;
  UpgradeMetaDataEntry income;
};

}  // namespace Game::Scripts::Models
