#pragma once

namespace Qelvane::Plugins::QelLeaderboard {

/// Where a board stands between the backend's answers.
enum class LeaderboardState : int {
  NotInitialized = 0,
  UpdateFailed = 1,
  ToBeUpdated = 2,
  Updated = 3,
  UpdatedWithNoChange = 4,
  Pending = 5,
  Expired = 6,
  WaitingIdRefresh = 7,
};

}  // namespace Qelvane::Plugins::QelLeaderboard
