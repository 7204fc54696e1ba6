#pragma once

#include <vector>

#include "core/models/PlayerProfile.h"

namespace Qelvane::Plugins::QelLeaderboard {

/// One board's ranking as the game keeps it.
struct LeaderboardRankingData {
  /// The board's id.
  int Id = 0;
  /// The ranked players in the backend's order (index = rank - 1), each with the row's id, rank and score.
  std::vector<Game::Scripts::Models::PlayerProfile> Players;
  /// The player's rank before the last score increase; 0 until an increase brings one.
  int PreviousRank = 0;
};

}  // namespace Qelvane::Plugins::QelLeaderboard
