#pragma once

#include <cstdint>
#include <string>

namespace Qelvane::Plugins::QelLeaderboard {

/// What a leaderboard ranks: the whole world, the player's country or the player's league group.
enum class LeaderboardModes : uint32_t { General = 0, Regional = 1, League = 2 };

/// One leaderboard's definition as the game keeps it.
struct LeaderboardData {
  /// A LeaderboardModes value.
  uint32_t Mode = 0;
  /// Two-letter country code of the board.
  std::string Region;
};

}  // namespace Qelvane::Plugins::QelLeaderboard
