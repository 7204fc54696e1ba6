#pragma once

#include <cstddef>
#include <vector>

#include "core/models/TeamData.h"
#include "flow/MatchResultType.h"

namespace Game::Scripts::Models {

/// One side's stages cleared in a match.
struct TeamScore {
  /// The side.
  TeamData Team;
  /// Stages this side cleared.
  int Score = 0;

  /// Equal when both the side and the score are.
  friend bool operator==(const TeamScore&, const TeamScore&) = default;
};

/// The record of one match, copied whenever it is passed on: a handler's changes never reach the match.
struct MatchStatistics {
  /// Stages cleared per side, in entry order player, bot 1, bot 2; sides compare by every field of their record.
  std::vector<TeamScore> Scores;
  /// The player's team.
  TeamData PlayerData;
  /// The first opponent.
  TeamData Bot1Data;
  /// The second opponent.
  TeamData Bot2Data;
  /// Whole seconds (0 to 59) the match stopwatch had measured when the match ended.
  float MatchDuration = 0.0f;
  /// Whole seconds of real time from kick-off to the end of the match.
  int PassedTime = 0;
  /// Set when the match ends.
  MatchResultType MatchResult = MatchResultType::Lose;
  /// League points the match earns; set when the match ends.
  int LeagueScore = 0;

  /// The side's stages cleared, or 0 for a side not in the match; of two equal sides, the one entered first.
  int ScoreOf(const TeamData& team) const;
  /// Stages cleared by the side in entry slot (0 player, 1 bot 1, 2 bot 2), or 0 past the slots.
  int ScoreAt(size_t slot) const;
  /// Adds one cleared stage to the side in entry slot (0 player, 1 bot 1, 2 bot 2), so that two equal opponents
  /// keep their own scores; false (and nothing changes) past the slots.
  bool AddGoal(size_t slot);
  /// The side with the most stages cleared; on a tie the one entered first. A default record without sides when
  /// there are none.
  const TeamData& Winner() const;
};

}  // namespace Game::Scripts::Models
