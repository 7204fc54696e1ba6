#pragma once

#include "leagues/LeaderboardData.h"

namespace Qelvane::Plugins::QelLeaderboard {

/// One leaderboard the backend assigned to the player.
class Leaderboard {
 public:
  /// The board's definition.
  const LeaderboardData& Data() const { return data_; }

 private:
  LeaderboardData data_;
};

}  // namespace Qelvane::Plugins::QelLeaderboard
