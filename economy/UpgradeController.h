#pragma once

#include <vector>

#include "economy/GameUpgrades.h"
#include "economy/UpgradeBasePrices.h"
#include "economy/UpgradeData.h"
#include "economy/UpgradesMetaData.h"
#include "engine/base/Event.h"

namespace Game::Scripts::Controllers {

/// The five player upgrades bought with coins: speed, shooting power, agility, strength and income, always
/// listed in that order. Behind the built-in upgrades flag, off by default: until the controller has been
/// initialised with the flag on, every level reads as 0, the highest level is 0 and every price is 0.
class UpgradeController {
 public:
  /// Start-up, once the remote settings are there: with the upgrades flag on, reads the upgrades' tuning and
  /// the base price list (a text that is not valid JSON is logged and the built-in one used instead).
  static void Initialize();
  /// True once the controller was initialised with the upgrades flag on.
  static bool Initialized() { return initialized_; }
  /// Initialized, and the player has reached the upgrade level requirement.
  static bool Enabled();
  /// The highest level of every upgrade: the length of the base price list.
  static int MaxUpgradeLevel() { return basePrices_.Count(); }
  /// The tuning read at start-up; all 0 when none was read.
  static Models::UpgradesMetaData MetaData();
  /// The base price of each level.
  static const Models::UpgradeBasePrices& BasePrices() { return basePrices_; }
  /// The five saved upgrade levels while Enabled; all 0 otherwise.
  static Models::GameUpgrades GetPlayerUpgrades();

  /// The paid offer of speed for the given levels (which need not be the player's).
  static Models::UpgradeData GetSpeed(const Models::GameUpgrades& upgrades);
  /// The paid offer of shooting power for the given levels.
  static Models::UpgradeData GetShooting(const Models::GameUpgrades& upgrades);
  /// The paid offer of agility for the given levels.
  static Models::UpgradeData GetAgility(const Models::GameUpgrades& upgrades);
  /// The paid offer of strength for the given levels.
  static Models::UpgradeData GetStrength(const Models::GameUpgrades& upgrades);
  /// The paid offer of income for the given levels.
  static Models::UpgradeData GetIncome(const Models::GameUpgrades& upgrades);
  /// The five paid offers for the given levels, in upgrade order.
  static std::vector<Models::UpgradeData> Enumerate(const Models::GameUpgrades& upgrades);
  /// The paid offers of speed, shooting power, agility and strength for another player's levels (a player card
  /// shows no income).
  static std::vector<Models::UpgradeData> EnumerateForProfile(const Models::GameUpgrades& upgrades);

  /// The free offer of speed for the given levels: the paid offer's figures with the free buy, which raises the
  /// level without taking coins.
  static Models::UpgradeData GetFreeSpeed(const Models::GameUpgrades& upgrades);
  /// The free offer of shooting power for the given levels.
  static Models::UpgradeData GetFreeShooting(const Models::GameUpgrades& upgrades);
  /// The free offer of agility for the given levels.
  static Models::UpgradeData GetFreeAgility(const Models::GameUpgrades& upgrades);
  /// The free offer of strength for the given levels.
  static Models::UpgradeData GetFreeStrength(const Models::GameUpgrades& upgrades);
  /// The free offer of income for the given levels.
  static Models::UpgradeData GetFreeIncome(const Models::GameUpgrades& upgrades);
  /// The five free offers for the given levels, in upgrade order.
  static std::vector<Models::UpgradeData> EnumerateFree(const Models::GameUpgrades& upgrades);

  /// Raised after a paid buy succeeded, with the offer before and the offer after it.
  static engine::EventView<const Models::UpgradeData&, const Models::UpgradeData&> OnUpgraded() {
    return onUpgraded_.View();
  }

 private:
  /// kind: the upgrade's place in upgrade order.
  static Models::UpgradeData PaidOffer(int kind, const Models::GameUpgrades& upgrades);
  static void BuyPaid(int kind, const Models::UpgradeData& data, const Models::UpgradeOperationHandler& onComplete);
  static Models::UpgradeData FreeOffer(int kind, const Models::GameUpgrades& upgrades);
  static void BuyFree(int kind, const Models::UpgradeOperationHandler& onComplete);

  static inline bool initialized_ = false;
  static inline bool metaDataRead_ = false;
  static inline Models::UpgradesMetaData metaData_;
  static inline Models::UpgradeBasePrices basePrices_;
  static inline engine::Event<const Models::UpgradeData&, const Models::UpgradeData&> onUpgraded_;
};

}  // namespace Game::Scripts::Controllers
