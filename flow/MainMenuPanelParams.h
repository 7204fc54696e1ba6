#pragma once

#include <memory>

#include "framework/navigation/models/PanelParams.h"

namespace Game::Scripts::Models {

/// The request that opens the main menu: the level its bar shows and the coins it counts up on arrival.
class MainMenuPanelParams : public Qelvane::Plugins::QelNavigation::Models::PanelParams {
 public:
  /// Content type "MainMenuPanel", queued, no transition.
  MainMenuPanelParams(int playerLevel, int bonusCoinAmount);

  /// The level the level bar shows.
  int PlayerLevel = 0;
  /// Coins counted up on the coin counter when the menu opens; 0 for none.
  int BonusCoinAmount = 0;

  /// A copy of the whole request.
  std::shared_ptr<Qelvane::Plugins::QelNavigation::Models::PanelParams> CreateShallowCopy() const override;
};

}  // namespace Game::Scripts::Models
