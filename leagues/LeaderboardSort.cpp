#include "leagues/LeaderboardSort.h"

#include <algorithm>

namespace Qelvane::Plugins::QelLeaderboard {

// A stable sort gives the order that exchanging out-of-order neighbours would, without its quadratic worst case;
// the ranks are then given back to the places they belonged to.
void LeaderboardSort::Sort(std::vector<Game::Scripts::Models::PlayerProfile>& players) {
  std::vector<uint32_t> ranks;
  ranks.reserve(players.size());
  for (const auto& player : players) ranks.push_back(player.Rank());
  std::stable_sort(players.begin(), players.end(),
                   [](const auto& a, const auto& b) { return a.Score() > b.Score(); });
  for (size_t i = 0; i < players.size(); ++i) players[i].SetRank(ranks[i]);
}

}  // namespace Qelvane::Plugins::QelLeaderboard
