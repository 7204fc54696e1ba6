/*
 * Stores the level and the coin amount as given, without a range check; the menu skips its
 * count-up for a bonus below 1. A copy keeps the derived type, so both numbers survive.
 */
#include "flow/MainMenuPanelParams.h"

namespace Game::Scripts::Models {

using Qelvane::Plugins::QelNavigation::Models::NavigationType;
using Qelvane::Plugins::QelNavigation::Models::PanelTransitionType;

MainMenuPanelParams::MainMenuPanelParams(int playerLevel, int bonusCoinAmount)
    : PanelParams("MainMenuPanel", NavigationType::Queue, PanelTransitionType::None),
      PlayerLevel(playerLevel),
      BonusCoinAmount(bonusCoinAmount) {}

std::shared_ptr<Qelvane::Plugins::QelNavigation::Models::PanelParams> MainMenuPanelParams::CreateShallowCopy() const {
  return std::make_shared<MainMenuPanelParams>(*this);
}

}  // namespace Game::Scripts::Models
