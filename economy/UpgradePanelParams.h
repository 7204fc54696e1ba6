#pragma once

#include <memory>
#include <vector>

#include "economy/UpgradeData.h"
#include "framework/navigation/models/PanelParams.h"

namespace Game::Scripts::Models {

/// The request that opens the upgrade screen with the offers to show, one row each, in the order given.
class UpgradePanelParams : public Qelvane::Plugins::QelNavigation::Models::PanelParams {
 public:
  static constexpr const char* kContentType = "UpgradePanel";

  /// Content type "UpgradePanel", queued, no transition.
  explicit UpgradePanelParams(std::vector<Models::UpgradeData> upgradeData);

  /// The offers, one row each.
  std::vector<Models::UpgradeData> UpgradeData;

  /// A copy of the whole request.
  std::shared_ptr<Qelvane::Plugins::QelNavigation::Models::PanelParams> CreateShallowCopy() const override;
};

}  // namespace Game::Scripts::Models
