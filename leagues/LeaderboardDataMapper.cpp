/*
 * Copies a backend board record into the game's own struct field by field, with no state kept
 * between calls.
 */
#include "leagues/LeaderboardDataMapper.h"

#include <string>

#include "engine/base/Log.h"
#include "framework/utility/DateTimeExtensions.h"

namespace Qelvane::Plugins::QelLeaderboard {

LeaderboardData LeaderboardDataMapper::Map(const LeaderboardDTO& source) const {
  LeaderboardData data;
  data.Id = source.Id();
  data.ExpiresOn = Utility::DateTimeExtensions::FromUnixTimestamp(source.ExpiresOn());
  data.Level = source.Level();
  data.GameId = source.GameId();
  data.Mode = source.Mode();
  data.Region = source.Region();
  // The pool is JSON text held inside a JSON string, so it needs a parse of its own: {"soft":500}
  // gives Soft() == 500.
  engine::json::FromJsonResult<QelLeaderboard::TotalReward> pool =
      engine::json::FromJson<QelLeaderboard::TotalReward>(source.TotalReward());
  if (pool) {
    data.TotalReward = *pool.value;
  } else {
    // A bad pool does not stop the mapping: TotalReward keeps its default and the zone and reward
    // fields below are still copied.
    std::string message = "LeaderboardDataMapper: board ";
    message += std::to_string(source.Id());
    message += " has an unreadable total reward (";
    message += pool.error;
    message += "), using a pool of 0: ";
    message += source.TotalReward();
    engine::Log::Error(message);
  }
  data.RewardedPlayerCount = source.RewardedPlayerCount();
  data.PromotionRank = source.PromotionRank();
  data.RelegationRank = source.RelegationRank();
  return data;
}

}  // namespace Qelvane::Plugins::QelLeaderboard
