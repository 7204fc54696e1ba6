#include "leagues/LeaderboardSort.h"

#include <utility>

namespace Qelvane::Plugins::QelLeaderboard {

// An insertion sort by neighbour exchanges: stable, and next to linear for the usual single moved player.
void LeaderboardSort::Sort(std::vector<Game::Scripts::Models::PlayerProfile>& players) {
  for (size_t i = 1; i < players.size(); ++i) {
    for (size_t j = i; j > 0 && players[j].Score() > players[j - 1].Score(); --j) {
      const uint32_t upperRank = players[j - 1].Rank();
      const uint32_t lowerRank = players[j].Rank();
      std::swap(players[j - 1], players[j]);
      players[j - 1].SetRank(upperRank);
      players[j].SetRank(lowerRank);
    }
  }
}

}  // namespace Qelvane::Plugins::QelLeaderboard
