#pragma once

#include <string>

namespace app {

class MatchTally;

/// The line printed after a headless match: "MATCH " then blank-free key=value fields: the match's number from 1,
/// the player's world, the winner (player, left or right; none without one), the turns, the simulated seconds and,
/// per shooter, its stages, goals, saves, posts and misses. No line break.
std::string MatchLine(int match, int world, const MatchTally& tally);

}  // namespace app
