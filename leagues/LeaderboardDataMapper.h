#pragma once

#include "framework/utility/serialization/ObjectMapper.h"
#include "leagues/LeaderboardDTO.h"
#include "leagues/LeaderboardData.h"

namespace Qelvane::Plugins::QelLeaderboard {

/// A board's record from the backend to the board the game keeps: the expiry becomes a UTC date and the coin
/// pool text is read (a pool text that does not read is logged and gives a pool of 0).
class LeaderboardDataMapper final : public Utility::Serialization::ObjectMapper<LeaderboardDTO, LeaderboardData> {
 public:
  /// The board of the record.
  LeaderboardData Map(const LeaderboardDTO& source) const override;
};

}  // namespace Qelvane::Plugins::QelLeaderboard
