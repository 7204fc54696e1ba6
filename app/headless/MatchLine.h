#pragma once

#include <string>

namespace app {

class MatchTally;

/// The line printed after a headless match: "MATCH " then blank-free key=value fields: the match's number from 1,
/// the world it was played in, the winner (player, left or right; none without one), the turns, the simulated
/// seconds, per shooter its stages, goals, saves, posts and misses, and last the player's saved level and coins
/// after the booking. No line break.
std::string MatchLine(int match, int world, const MatchTally& tally, int level, float coins);

}  // namespace app
