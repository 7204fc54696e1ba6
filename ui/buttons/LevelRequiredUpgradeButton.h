#pragma once

#include <string>

#include "ui/buttons/LevelRequiredButtonBehaviour.h"

namespace Game::Scripts::Views::Elements {

/// The level gate of the upgrade entry: from the remote upgrade level on; unlocked it shows the upgrade text in
/// upper case.
class LevelRequiredUpgradeButton : public LevelRequiredButtonBehaviour {
 public:
  /// The term shown once unlocked.
  std::string UpgradeLocalizationPath = "Upgrades/UpgradeButon";

  int LevelRequirement() const override;

 protected:
  void UnlockButton() override;
};

}  // namespace Game::Scripts::Views::Elements
