/*
 * Gives a board's stage fixed numbers and turns a stage into static text, so naming one allocates
 * nothing.
 */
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

/// The state's name, for log lines.
constexpr const char* LeaderboardStateName(LeaderboardState state) {
  switch (state) {
    case LeaderboardState::NotInitialized: return "NotInitialized";
    case LeaderboardState::UpdateFailed: return "UpdateFailed";
    case LeaderboardState::ToBeUpdated: return "ToBeUpdated";
    case LeaderboardState::Updated: return "Updated";
    case LeaderboardState::UpdatedWithNoChange: return "UpdatedWithNoChange";
    case LeaderboardState::Pending: return "Pending";
    case LeaderboardState::Expired: return "Expired";
    case LeaderboardState::WaitingIdRefresh: return "WaitingIdRefresh";
  }
  // Reached only by a number outside the enumerators, such as 8 cast to the type, because each of
  // the eight has its own return above.
  return "Unknown";
}

}  // namespace Qelvane::Plugins::QelLeaderboard
