// Cost of the end-of-frame preference flush: one SQLite transaction writing every changed entry.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/BenchFolder.h"
#include "engine/prefs/SqlitePreferenceStore.h"

namespace {


// Gives every key a new value of its kind; the kinds take turns, so the changes spread evenly over all five.
void ChangeEntries(engine::PreferenceStore& store, const std::vector<std::string>& keys, int64_t round) {
  for (size_t i = 0; i < keys.size(); ++i) {
    const int64_t value = round * 1000 + static_cast<int64_t>(i);
    switch (i % 5) {
      case 0: store.SetInt(keys[i], static_cast<int32_t>(value)); break;
      case 1: store.SetFloat(keys[i], static_cast<float>(value) * 0.5f); break;
      case 2: store.SetString(keys[i], "player value " + std::to_string(value)); break;
      case 3: store.SetLong(keys[i], value * 1'000'000'007LL); break;
      default: store.SetBool(keys[i], value % 2 == 0); break;
    }
  }
}

// Times only Flush; changing the values before it is set-up.
void BM_FlushChangedEntries(benchmark::State& state) {
  const bench_support::BenchFolder folder;
  auto store = engine::SqlitePreferenceStore::Open(folder.Path());
  std::vector<std::string> keys;
  for (int64_t i = 0; i < state.range(0); ++i) keys.push_back("stat." + std::to_string(i));

  // The first flush inserts the rows; the frames measured update them, as a running game does.
  int64_t round = 0;
  ChangeEntries(*store, keys, ++round);
  store->Flush();

  for (auto _ : state) {
    ChangeEntries(*store, keys, ++round);
    const auto start = std::chrono::steady_clock::now();
    store->Flush();
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
  state.counters["changes"] = static_cast<double>(keys.size());
}

void Configure(benchmark::internal::Benchmark* bench) {
  // 100 entries of each kind, then 100 changes in all spread over the kinds.
  bench->Arg(500)->Arg(100)->UseManualTime()->Unit(benchmark::kMicrosecond);
#ifndef NDEBUG
  // A debug build only shows that the scenario runs.
  bench->Iterations(20);
#endif
}

BENCHMARK(BM_FlushChangedEntries)->Apply(Configure);

}  // namespace
