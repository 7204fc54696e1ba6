#pragma once

#include <vector>

#include "core/models/PlayerProfile.h"

namespace Qelvane::Plugins::QelLeaderboard {

/// The ranking order of a board after a local score change.
class LeaderboardSort {
 public:
  /// Orders by score, highest first; equal scores keep their order. Ranks stay with the positions, so a player
  /// who moves up takes the ranks of the places it passes.
  static void Sort(std::vector<Game::Scripts::Models::PlayerProfile>& players);
};

}  // namespace Qelvane::Plugins::QelLeaderboard
