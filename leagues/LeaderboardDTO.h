#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "engine/json/Record.h"

namespace Qelvane::Plugins::QelLeaderboard {

/// One leaderboard's definition as the backend sends it; members missing from a reply read as 0 or "".
class LeaderboardDTO {
 public:
  /// The backend's board id.
  int Id() const { return id; }
  /// End of the league period in milliseconds since 1970-01-01 UTC.
  int64_t ExpiresOn() const { return expiresOn; }
  /// League level; 1 is the lowest.
  uint32_t Level() const { return level; }
  /// The game's id at the backend.
  uint32_t GameId() const { return gameId; }
  /// A LeaderboardModes value.
  uint32_t Mode() const { return mode; }
  /// Region (country) code of the board.
  const std::string& Region() const { return region; }
  /// JSON text of the coin pool, an object with the member "soft".
  const std::string& TotalReward() const { return totalReward; }
  /// How many of the top ranks get a reward.
  int RewardedPlayerCount() const { return rewardedPlayerCount; }
  /// Rank boundary of the promotion zone; -1 for none.
  int PromotionRank() const { return promotionRank; }
  /// Rank boundary of the relegation zone; -1 for none.
  int RelegationRank() const { return relegationRank; }

  /// The JSON members, in order.
  static constexpr auto JsonFields() {
    using engine::json::Field;
    return std::tuple{Field("id", &LeaderboardDTO::id),
                      Field("expiresOn", &LeaderboardDTO::expiresOn),
                      Field("level", &LeaderboardDTO::level),
                      Field("gameId", &LeaderboardDTO::gameId),
                      Field("mode", &LeaderboardDTO::mode),
                      Field("region", &LeaderboardDTO::region),
                      Field("totalReward", &LeaderboardDTO::totalReward),
                      Field("rewardedPlayerCount", &LeaderboardDTO::rewardedPlayerCount),
                      Field("promotionRank", &LeaderboardDTO::promotionRank),
                      Field("relegationRank", &LeaderboardDTO::relegationRank)};
  }

 private:
  int id = 0;
  int64_t expiresOn = 0;
  uint32_t level = 0;
  uint32_t gameId = 0;
  uint32_t mode = 0;
  std::string region;
  std::string totalReward;
  int rewardedPlayerCount = 0;
  int promotionRank = 0;
  int relegationRank = 0;
};

}  // namespace Qelvane::Plugins::QelLeaderboard
