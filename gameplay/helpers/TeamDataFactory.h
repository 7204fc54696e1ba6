#pragma once

#include <string>
#include <utility>

#include "core/models/PlayerProfile.h"
#include "core/models/TeamData.h"
#include "flow/Nationality.h"

namespace Qelvane::Plugins::QelLeaderboard {
class Leaderboard;
}

namespace Game::Scripts::Helpers {

/// Builds the records of the three sides of a match: the player, a random bot and a league opponent.
class TeamDataFactory {
 public:
  /// The local player's record, dressed as the player is; makes the worn hat owned.
  static Models::TeamData GetPlayerTeamData();
  /// A random bot near the player's level, with a drawn outfit, name and flag.
  static Models::TeamData GetRandomTeamData();
  /// A league player near the player's rank, or a random bot when no league ranking is at hand.
  static Models::TeamData GetRandomTeamFromLeagueRankingInRange();

  /// The [start, end) places of a ranking of count players from which a league opponent is drawn, for the
  /// player at playerIndex (-1 when absent) and the configured limits.
  static std::pair<int, int> LeagueWindow(int playerIndex, int count);
  /// The flag code of a nationality; "NaN" for those without a flag.
  static std::string CountryCode(Models::Nationality nationality);

 private:
  /// Draws the hat, ball and jersey, then the name and its flag, into an empty record.
  static void SetCustomizationAndNationality(Models::TeamData& team);
  /// A league player of the [start, end) places of the League board, or a random bot.
  static Models::TeamData GetRandomTeamInRange(int startIndex, int endIndex);
  /// A random profile of those places that is neither the player nor the last opponent; null when none is.
  static const Models::PlayerProfile* GetRandomProfile(const Qelvane::Plugins::QelLeaderboard::Leaderboard& leaderboard,
                                                       int startIndex, int endIndex);
};

}  // namespace Game::Scripts::Helpers
