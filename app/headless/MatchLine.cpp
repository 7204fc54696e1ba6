/*
 * Formats a finished or cut-off tally as one line of text. Whole numbers go through Append, and
 * the three shooters are written by one loop in a fixed order, so the fields keep their places
 * from match to match.
 */
#include "app/headless/MatchLine.h"

#include <cmath>
#include <cstdio>

#include "app/headless/MatchTally.h"

namespace app {
namespace {

const char* SideName(Side side) {
  switch (side) {
    case Side::Player: return "player";
    case Side::Left: return "left";
    case Side::Right: return "right";
  }
  return "none";
}

// The blank goes before the key, so the line has none at its end.
void Append(std::string& line, const std::string& key, long value) {
  line += ' ';
  line += key;
  line += '=';
  line += std::to_string(value);
}

}  // namespace

std::string MatchLine(int match, int world, const MatchTally& tally, int level, float coins) {
  std::string line = "MATCH";
  Append(line, "match", match);
  Append(line, "world", world);
  line += " winner=";
  line += tally.Winner() ? SideName(*tally.Winner()) : "none";
  Append(line, "turns", tally.Turns());
  char seconds[32];
  // Two decimals, so 83.456 becomes "83.46"; snprintf cuts the text to the buffer rather than
  // writing past it.
  std::snprintf(seconds, sizeof seconds, "%.2f", tally.Seconds());
  line += " seconds=";
  line += seconds;
  for (Side side : {Side::Player, Side::Left, Side::Right}) {
    const ShooterTally& shooter = tally.Of(side);
    const std::string name = SideName(side);
    Append(line, name + "_stages", shooter.Stages);
    Append(line, name + "_goals", shooter.Goals);
    Append(line, name + "_saves", shooter.Saves);
    Append(line, name + "_posts", shooter.Posts);
    Append(line, name + "_misses", shooter.Misses);
  }
  Append(line, "level", level);
  // Rounds to the nearest whole number, halves away from zero: 12.5 gives 13.
  Append(line, "coins", std::lround(coins));
  return line;
}

}  // namespace app
