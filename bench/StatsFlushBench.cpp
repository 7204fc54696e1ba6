/*
 * Measures the cost of saving 700 player stats, 100 of each of seven kinds, into an SQLite store
 * in a temporary folder. The stats are registered with PlayerStats once; each iteration then sets
 * new values with the timer paused and times SaveDirtyStats followed by the store's Flush. That
 * order matters: the save hands values to the store, and the flush writes out what the store was
 * given.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>

#include "bench/support/BenchFolder.h"
#include "engine/base/DateTime.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "framework/stats/ListStat.h"
#include "framework/stats/PlayerStats.h"
#include "framework/stats/ValueStats.h"

namespace {

using Qelvane::Plugins::QelStats::PlayerStats;
using Qelvane::Plugins::QelStats::StatMap;
namespace Models = Qelvane::Plugins::QelStats::Models;

constexpr int kStatsPerKind = 100;
// Has to match the number of emplace calls in the setup loop; it only feeds the reported count,
// 100 × 7 = 700.
constexpr int kKinds = 7;

std::string Key(const char* kind, int i) { return std::string(kind) + std::to_string(i); }

// Changes every stat of every kind, then times the save: dirty stats into the store, and the one flush.
void BM_SaveAndFlushChangedStats(benchmark::State& state) {
  const bench_support::BenchFolder folder;
  {
    engine::VirtualClock clock;
    engine::Engine engine(clock);
    auto owned = engine::SqlitePreferenceStore::Open(folder.Path());
    // Taken before owned is moved into prefs, because owned is null afterwards and the benchmark
    // still has to flush the store itself.
    engine::PreferenceStore* store = owned.get();
    engine::PlayerPrefs prefs(engine, std::move(owned));
    StatMap stats;
    for (int i = 0; i < kStatsPerKind; ++i) {
      stats.emplace(Key("int", i), std::make_unique<Models::IntStat>(0, 1 << 30, 0));
      stats.emplace(Key("float", i), std::make_unique<Models::FloatStat>(0.0f, 1e9f, 0.0f));
      stats.emplace(Key("string", i), std::make_unique<Models::StringStat>(""));
      stats.emplace(Key("long", i), std::make_unique<Models::LongStat>(0, std::numeric_limits<int64_t>::max(), 0));
      stats.emplace(Key("bool", i), std::make_unique<Models::BoolStat>(false));
      stats.emplace(Key("date", i), std::make_unique<Models::DateStat>());
      stats.emplace(Key("list", i), std::make_unique<Models::ListStat<int>>("[1,2,3]"));
    }
    PlayerStats::Initialize(stats);
    // Writes out anything registration left pending, so the first timed flush does not pay for it.
    store->Flush();
    int generation = 0;
    for (auto _ : state) {
      state.PauseTiming();
      ++generation;
      for (int i = 0; i < kStatsPerKind; ++i) {
        PlayerStats::Set(Key("int", i), generation);
        PlayerStats::Set(Key("float", i), static_cast<float>(generation));
        PlayerStats::Set(Key("string", i), "name " + std::to_string(generation));
        // generation is an int, so the type is named to make this a 64-bit set for the LongStat.
        PlayerStats::Set<int64_t>(Key("long", i), generation);
        PlayerStats::Set(Key("bool", i), generation % 2 == 0);
        PlayerStats::Set(Key("date", i), engine::DateTime(generation));
        std::string list = "[";
        list += std::to_string(generation);
        list += ']';
        PlayerStats::Set(Key("list", i), std::move(list));
      }
      state.ResumeTiming();
      PlayerStats::SaveDirtyStats();
      store->Flush();
    }
    state.counters["stats"] = kStatsPerKind * kKinds;
  }
}

}  // namespace

BENCHMARK(BM_SaveAndFlushChangedStats)->Unit(benchmark::kMillisecond);
