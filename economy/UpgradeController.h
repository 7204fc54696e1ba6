#pragma once

#include "economy/GameUpgrades.h"

namespace Game::Scripts::Controllers {

/// The five player upgrades bought with coins. Behind the built-in upgrades flag, off by default: until the
/// controller has been initialised with the flag on, every level reads as 0.
class UpgradeController {
 public:
  /// True once the controller was initialised with the upgrades flag on.
  static bool Initialized() { return initialized_; }
  /// Initialized, and the player has reached the upgrade level requirement.
  static bool Enabled();
  /// The five saved upgrade levels while Enabled; all 0 otherwise.
  static Models::GameUpgrades GetPlayerUpgrades();

 private:
  static inline bool initialized_ = false;
};

}  // namespace Game::Scripts::Controllers
