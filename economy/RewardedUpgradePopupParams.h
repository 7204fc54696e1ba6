#pragma once

#include <utility>

#include "economy/UpgradeData.h"
#include "framework/navigation/models/PopupParams.h"

namespace Game::Scripts::Models {

/// A request for the rewarded upgrade popup: the free offer granted for a watched video. It waits in the popup
/// queue with the dimming background.
class RewardedUpgradePopupParams : public Qelvane::Plugins::QelNavigation::Models::PopupParams {
 public:
  static constexpr const char* kContentType = "RewardedUpgradePopup";

  explicit RewardedUpgradePopupParams(Models::UpgradeData upgradeData)
      : PopupParams(kContentType, Qelvane::Plugins::QelNavigation::Models::NavigationType::Queue, {}, false, true),
        UpgradeData(std::move(upgradeData)) {}

  /// The free offer to grant.
  Models::UpgradeData UpgradeData;
};

}  // namespace Game::Scripts::Models
