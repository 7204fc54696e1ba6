#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/DateTime.h"

namespace Qelvane::Plugins::QelLeaderboard {

/// One table row for the views.
struct LeaderboardEntryParams {
  virtual ~LeaderboardEntryParams() = default;

  int64_t PlayerId = 0;
  std::string PlayerName;
  uint32_t PlayerRank = 0;
  float PlayerScore = 0.0f;
};

/// One board for the views; only Mode is set while the board is not ready.
struct LeaderboardParams {
  uint32_t LeagueLevel = 0;
  bool Ready = false;
  uint32_t Mode = 0;
  engine::DateTime ExpireDateTime;
  /// The rows in ranking order.
  std::vector<std::shared_ptr<LeaderboardEntryParams>> LeaderboardEntryData;
  /// The player's index in the rows; -1 when absent.
  int PlayerIndex = 0;
  int PlayerPreviousRank = 0;
  int PromotionRank = 0;
  int RelegationRank = 0;
};

}  // namespace Qelvane::Plugins::QelLeaderboard
