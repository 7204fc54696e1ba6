#include "leagues/LeaderboardRankingDataMapper.h"

#include <string>
#include <utility>

#include "engine/base/Log.h"
#include "engine/json/Record.h"

namespace Qelvane::Plugins::QelLeaderboard {

namespace {

using Game::Scripts::Models::PlayerProfile;

LeaderboardRankingData MapRanking(const RankingDTO& source) {
  LeaderboardRankingData ranking;
  ranking.Id = source.LeaderBoardId();
  for (const PlayerDTO& row : source.Players()) {
    // A row without a profile is a player the backend keeps no data for: nothing to show.
    if (row.PlayerData().empty()) continue;
    engine::json::FromJsonResult<PlayerProfile> profile = engine::json::FromJson<PlayerProfile>(row.PlayerData());
    if (!profile) {
      engine::Log::Error("Can not parse player data. " + row.PlayerData());
      continue;
    }
    // The row, not the profile text, is the authority on who ranks where.
    profile.value->SetData(row.PlayerId(), row.Rank(), row.Score());
    ranking.Players.push_back(std::move(*profile.value));
  }
  return ranking;
}

}  // namespace

LeaderboardRankingData LeaderboardRankingDataMapper::Map(const RankingDTO& source) const { return MapRanking(source); }

LeaderboardRankingData IncreaseScoreRankingDataMapper::Map(const IncreaseScoreRankingDTO& source) const {
  LeaderboardRankingData ranking = MapRanking(source);
  ranking.PreviousRank = source.PreviousRank();
  return ranking;
}

}  // namespace Qelvane::Plugins::QelLeaderboard
