#pragma once

#include "framework/utility/serialization/ObjectMapper.h"
#include "leagues/LeaderboardRankingData.h"
#include "leagues/RankingDTO.h"

namespace Qelvane::Plugins::QelLeaderboard {

/// A ranking from the backend to the ranking the game keeps. Each row's profile text becomes a profile carrying
/// the row's id, rank and score; a row without profile text is left out, and one whose text does not read is
/// left out with an error logged.
class LeaderboardRankingDataMapper final
    : public Utility::Serialization::ObjectMapper<RankingDTO, LeaderboardRankingData> {
 public:
  /// The ranking of the record; PreviousRank stays 0.
  LeaderboardRankingData Map(const RankingDTO& source) const override;
};

/// A score-increase ranking to the ranking the game keeps: the rows as for a plain ranking, with the player's
/// previous rank.
class IncreaseScoreRankingDataMapper final
    : public Utility::Serialization::ObjectMapper<IncreaseScoreRankingDTO, LeaderboardRankingData> {
 public:
  /// The ranking of the record, with PreviousRank.
  LeaderboardRankingData Map(const IncreaseScoreRankingDTO& source) const override;
};

}  // namespace Qelvane::Plugins::QelLeaderboard
