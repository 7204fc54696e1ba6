#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "engine/base/DateTime.h"
#include "engine/json/Record.h"

namespace Qelvane::Plugins::QelLeaderboard {

/// What a leaderboard ranks: the whole world, the player's country or the player's league group.
enum class LeaderboardModes : uint32_t { General = 0, Regional = 1, League = 2 };

/// The mode's name for logs and texts; a mode the game does not know reads as its number.
inline std::string LeaderboardModeName(uint32_t mode) {
  switch (static_cast<LeaderboardModes>(mode)) {
    case LeaderboardModes::General:
      return "General";
    case LeaderboardModes::Regional:
      return "Regional";
    case LeaderboardModes::League:
      return "League";
  }
  return std::to_string(mode);
}

/// A board's coin pool, shared out among its rewarded ranks; the backend sends it as the text {"soft":100000}.
class TotalReward {
 public:
  TotalReward() = default;
  /// A pool of soft coins.
  explicit TotalReward(int soft) : soft(soft) {}

  /// The pool in coins.
  int Soft() const { return soft; }

  /// Equal when the pools are.
  friend bool operator==(const TotalReward&, const TotalReward&) = default;

  /// The JSON members, in order.
  static constexpr auto JsonFields() { return std::tuple{engine::json::Field("soft", &TotalReward::soft)}; }

 private:
  int soft = 0;
};

/// One leaderboard's definition as the game keeps it.
struct LeaderboardData {
  /// The backend's board id.
  int Id = 0;
  /// End of the league period, UTC; the smallest date when the backend gave none.
  engine::DateTime ExpiresOn;
  /// League level; 1 is the lowest league, which has no relegation zone.
  uint32_t Level = 0;
  /// The game's id at the backend.
  uint32_t GameId = 0;
  /// A LeaderboardModes value.
  uint32_t Mode = 0;
  /// Two-letter country code of the board.
  std::string Region;
  /// The coin pool of the board.
  QelLeaderboard::TotalReward TotalReward;
  /// How many of the top ranks get a reward.
  int RewardedPlayerCount = 0;
  /// Rank boundary of the promotion zone; -1 for none.
  int PromotionRank = 0;
  /// Rank boundary of the relegation zone; -1 for none.
  int RelegationRank = 0;
};

}  // namespace Qelvane::Plugins::QelLeaderboard
