#pragma once

#include <memory>

#include "core/models/TeamData.h"
#include "framework/navigation/models/PanelParams.h"

namespace Game::Scripts::Models {

/// The request that opens the in-match panel: the three sides of the match about to be played.
class InGamePanelParams : public Qelvane::Plugins::QelNavigation::Models::PanelParams {
 public:
  /// Content type "InGamePanel", queued, no transition.
  InGamePanelParams(TeamData playerData, TeamData bot1Data, TeamData bot2Data);

  /// The human player's side.
  TeamData PlayerData;
  /// The first bot's side.
  TeamData Bot1Data;
  /// The second bot's side.
  TeamData Bot2Data;

  /// A copy of the whole request.
  std::shared_ptr<Qelvane::Plugins::QelNavigation::Models::PanelParams> CreateShallowCopy() const override;
};

}  // namespace Game::Scripts::Models
