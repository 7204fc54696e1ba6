#pragma once

#include <tuple>
#include <vector>

#include "engine/json/Record.h"
#include "leagues/LeaderboardDTO.h"
#include "leagues/RankingDTO.h"

namespace Qelvane::Plugins::QelLeaderboard {

/// The boards of a refresh reply (or of the handshake), read from their array wrapped as {"leaderboards": [...]}.
class LeaderboardCollectionDTO {
 public:
  /// The boards in reply order.
  const std::vector<LeaderboardDTO>& Leaderboards() const { return leaderboards; }

  /// The JSON members, in order.
  static constexpr auto JsonFields() {
    return std::tuple{engine::json::Field("leaderboards", &LeaderboardCollectionDTO::leaderboards)};
  }

 private:
  std::vector<LeaderboardDTO> leaderboards;
};

/// The rankings of a ranking-list reply, read from their array wrapped as {"leaderboards": [...]}.
class LeaderboardRankingCollectionDTO {
 public:
  /// The rankings in reply order.
  const std::vector<RankingDTO>& Leaderboards() const { return leaderboards; }

  /// The JSON members, in order.
  static constexpr auto JsonFields() {
    return std::tuple{engine::json::Field("leaderboards", &LeaderboardRankingCollectionDTO::leaderboards)};
  }

 private:
  std::vector<RankingDTO> leaderboards;
};

/// The rankings of a score-increase reply, read from their array wrapped as {"leaderboards": [...]}.
class IncreaseScoreResponseDTO {
 public:
  /// The rankings in reply order, each with the player's rank before the increase.
  const std::vector<IncreaseScoreRankingDTO>& Leaderboards() const { return leaderboards; }

  /// The JSON members, in order.
  static constexpr auto JsonFields() {
    return std::tuple{engine::json::Field("leaderboards", &IncreaseScoreResponseDTO::leaderboards)};
  }

 private:
  std::vector<IncreaseScoreRankingDTO> leaderboards;
};

}  // namespace Qelvane::Plugins::QelLeaderboard
