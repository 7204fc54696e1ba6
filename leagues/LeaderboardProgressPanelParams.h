#pragma once

#include <memory>

#include "framework/navigation/models/PanelParams.h"
#include "leagues/LeaderboardParams.h"

namespace Game::Scripts::Models {

/// What the ranking-change view plays: the league board as it stands after the match and the points the match
/// added. Carries data only; no screen of its content type is opened.
class LeaderboardProgressPanelParams : public Qelvane::Plugins::QelNavigation::Models::PanelParams {
 public:
  /// Content type "LeaderboardProgressPanel", queued, no transition.
  LeaderboardProgressPanelParams(Qelvane::Plugins::QelLeaderboard::LeaderboardParams leaderboardData, int deltaScore);

  /// The league board, with the player's new index and previous rank.
  Qelvane::Plugins::QelLeaderboard::LeaderboardParams LeaderboardData;
  /// The points the view shows being added.
  int DeltaScore = 0;

  std::shared_ptr<Qelvane::Plugins::QelNavigation::Models::PanelParams> CreateShallowCopy() const override;
};

}  // namespace Game::Scripts::Models
