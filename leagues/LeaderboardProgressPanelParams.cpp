/*
 * Builds the queued, transition-free panel parameters that bring a league board and its score
 * change, and duplicates them.
 */
#include "leagues/LeaderboardProgressPanelParams.h"

#include <utility>

namespace Game::Scripts::Models {

using Qelvane::Plugins::QelNavigation::Models::NavigationType;
using Qelvane::Plugins::QelNavigation::Models::PanelTransitionType;

LeaderboardProgressPanelParams::LeaderboardProgressPanelParams(
    Qelvane::Plugins::QelLeaderboard::LeaderboardParams leaderboardData, int deltaScore)
    : PanelParams("LeaderboardProgressPanel", NavigationType::Queue, PanelTransitionType::None),
      LeaderboardData(std::move(leaderboardData)),
      DeltaScore(deltaScore) {}

std::shared_ptr<Qelvane::Plugins::QelNavigation::Models::PanelParams> LeaderboardProgressPanelParams::CreateShallowCopy()
    const {
  // Copying the derived type keeps LeaderboardData and DeltaScore in an object handled through a
  // base pointer.
  return std::make_shared<LeaderboardProgressPanelParams>(*this);
}

}  // namespace Game::Scripts::Models
