/*
 * Looks up, raises and compares the scores of a match record, treating a team or slot without an
 * entry as zero goals rather than as an error.
 */
#include "flow/MatchStatistics.h"

#include <algorithm>

namespace Game::Scripts::Models {

int MatchStatistics::ScoreOf(const TeamData& team) const {
  auto found = std::find_if(Scores.begin(), Scores.end(), [&](const TeamScore& entry) { return entry.Team == team; });
  return found != Scores.end() ? found->Score : 0;
}

int MatchStatistics::ScoreAt(size_t slot) const { return slot < Scores.size() ? Scores[slot].Score : 0; }

bool MatchStatistics::AddGoal(size_t slot) {
  if (slot >= Scores.size()) return false;
  ++Scores[slot].Score;
  return true;
}

const TeamData& MatchStatistics::Winner() const {
  // Static, because the returned reference has to outlive the call; with scores 2, 3, 3 the second
  // entry wins.
  static const TeamData kNobody;
  // Strictly greater only, so the earliest entry keeps a tie.
  const TeamScore* best = nullptr;
  for (const TeamScore& entry : Scores)
    if (best == nullptr || entry.Score > best->Score) best = &entry;
  return best != nullptr ? best->Team : kNobody;
}

}  // namespace Game::Scripts::Models
