/*
 * Builds the request that carries the offers to the upgrade screen, moving the list in instead of
 * copying it.
 */
#include "economy/UpgradePanelParams.h"

#include <utility>

namespace Game::Scripts::Models {

using Qelvane::Plugins::QelNavigation::Models::NavigationType;
using Qelvane::Plugins::QelNavigation::Models::PanelTransitionType;

UpgradePanelParams::UpgradePanelParams(std::vector<Models::UpgradeData> upgradeData)
    : PanelParams(kContentType, NavigationType::Queue, PanelTransitionType::None), UpgradeData(std::move(upgradeData)) {}

std::shared_ptr<Qelvane::Plugins::QelNavigation::Models::PanelParams> UpgradePanelParams::CreateShallowCopy() const {
  // Copying as the full type keeps the offers and lets UpgradePanel's cast still succeed.
  return std::make_shared<UpgradePanelParams>(*this);
}

}  // namespace Game::Scripts::Models
