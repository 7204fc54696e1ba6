#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "core/models/PlayerProfile.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "leagues/Leaderboard.h"
#include "leagues/LeaderboardSort.h"
#include "leagues/QelLeaderboardController.h"

namespace {

using Game::Scripts::Models::PlayerProfile;
using Qelvane::Plugins::QelLeaderboard::Leaderboard;
using Qelvane::Plugins::QelLeaderboard::LeaderboardRankingData;
using Qelvane::Plugins::QelLeaderboard::LeaderboardSort;
using Qelvane::Plugins::QelLeaderboard::QelLeaderboardController;

constexpr int kPlayers = 1000;
constexpr int64_t kPlayer = 7;

// A ranked board of 1,000 players with full profiles, scores 10 apart, highest first.
std::vector<PlayerProfile> Board() {
  std::vector<PlayerProfile> players;
  for (int i = 0; i < kPlayers; ++i) {
    PlayerProfile profile("DE", "Player number " + std::to_string(i), 12, {{0, 3}, {1, 5}, {2, 1}},
                          Game::Scripts::Models::GameUpgrades(3, 4, 2, 5, 1));
    profile.SetData(1000 + i, static_cast<uint32_t>(i + 1), static_cast<uint32_t>(10 * (kPlayers - i)));
    players.push_back(std::move(profile));
  }
  return players;
}

// A won match's local increase that carries the last player to the top, then one that takes it back to the bottom:
// each a whole re-rank of the board.
void BM_LocalIncreaseAcrossA1000PlayerBoard(benchmark::State& state) {
  engine::VirtualClock clock;
  engine::Engine engine(clock);
  auto* leagues = engine::GameObject::Create("Leagues")->AddComponent<QelLeaderboardController>();
  Leaderboard board;
  std::vector<PlayerProfile> players = Board();
  players.back().SetData(kPlayer, kPlayers, 0);
  board.MutableRankingData() = LeaderboardRankingData{12, std::move(players), 0};
  int delta = 20000;
  for (auto _ : state) {
    leagues->IncreaseScoreLocal(board, delta, kPlayer);
    delta = -delta;
    benchmark::DoNotOptimize(board.RankingData()->Players.data());
  }
}
BENCHMARK(BM_LocalIncreaseAcrossA1000PlayerBoard)->Unit(benchmark::kMicrosecond);

// Sorting a shuffled board of 1,000 players, the worst a local re-rank meets.
void BM_SortAShuffled1000PlayerBoard(benchmark::State& state) {
  std::vector<PlayerProfile> shuffled = Board();
  std::mt19937 random(5);
  std::shuffle(shuffled.begin(), shuffled.end(), random);
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<PlayerProfile> players = shuffled;
    state.ResumeTiming();
    LeaderboardSort::Sort(players);
    benchmark::DoNotOptimize(players.data());
  }
}
BENCHMARK(BM_SortAShuffled1000PlayerBoard)->Unit(benchmark::kMicrosecond);

}  // namespace
