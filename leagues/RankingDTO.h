#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "engine/json/Record.h"

namespace Qelvane::Plugins::QelLeaderboard {

/// One ranked player as the backend sends it: id, rank and score beside the player's profile text.
class PlayerDTO {
 public:
  /// The backend's player id.
  int64_t PlayerId() const { return playerId; }
  /// Place in the board; 1 is first.
  uint32_t Rank() const { return rank; }
  /// League score.
  uint32_t Score() const { return score; }
  /// The player's profile JSON text; "" when the backend has none.
  const std::string& PlayerData() const { return playerData; }

  /// The JSON members, in order.
  static constexpr auto JsonFields() {
    using engine::json::Field;
    return std::tuple{Field("playerId", &PlayerDTO::playerId), Field("rank", &PlayerDTO::rank),
                      Field("score", &PlayerDTO::score), Field("playerData", &PlayerDTO::playerData)};
  }

 private:
  int64_t playerId = 0;
  uint32_t rank = 0;
  uint32_t score = 0;
  std::string playerData;
};

/// One board's ranking as the backend sends it.
class RankingDTO {
 public:
  /// The board the ranking belongs to.
  int LeaderBoardId() const { return leaderboardId; }
  /// The ranked players in the backend's order.
  const std::vector<PlayerDTO>& Players() const { return players; }

  /// The JSON members, in order.
  static constexpr auto JsonFields() {
    using engine::json::Field;
    return std::tuple{Field("leaderboardId", &RankingDTO::leaderboardId), Field("players", &RankingDTO::players)};
  }

 protected:
  int leaderboardId = 0;
  std::vector<PlayerDTO> players;
};

/// A ranking from a score increase, with the player's rank before it.
class IncreaseScoreRankingDTO : public RankingDTO {
 public:
  /// The player's rank in the board before this increase.
  int PreviousRank() const { return previousRank; }

  /// The JSON members, in order.
  static constexpr auto JsonFields() {
    return std::tuple_cat(RankingDTO::JsonFields(),
                          std::tuple{engine::json::Field("previousRank", &IncreaseScoreRankingDTO::previousRank)});
  }

 private:
  int previousRank = 0;
};

}  // namespace Qelvane::Plugins::QelLeaderboard
