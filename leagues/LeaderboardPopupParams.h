#pragma once

#include "framework/navigation/models/AsyncPopupParams.h"

namespace Game::Scripts::Models {

/// The request for the leagues popup: queued, behind the "LeaderboardLoadingOverlay" while the boards are
/// brought up to date, with no time limit of the popup framework (the popup keeps its own).
class LeaderboardPopupParams : public Qelvane::Plugins::QelNavigation::Models::AsyncPopupParams {
 public:
  LeaderboardPopupParams() : AsyncPopupParams("LeaderboardPopup", -1, true, "LeaderboardLoadingOverlay") {}
};

}  // namespace Game::Scripts::Models
