#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/AppOptions.h"
#include "app/headless/HeadlessGame.h"
#include "app/headless/HeadlessMatches.h"
#include "bench/support/BenchFolder.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/EventSystem.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kMatches = 40;

// Whole matches of the headless game, one per iteration, from building the match to the end of its celebration:
// simulated match seconds per wall-clock second, and the logic time of each 60 Hz frame while a match runs.
void BM_HeadlessMatch(benchmark::State& state) {
  const bench_support::BenchFolder folder;
  app::AppOptions options;
  options.dataDir = folder.Path();
  options.seed = 1;
  options.reachability = app::Reachability::Offline;
  double simulatedSeconds = 0.0;
  double frameSeconds = 0.0;
  double slowestFrame = 0.0;
  long frames = 0;
  long fixedSteps = 0;
  long simulatedSteps = 0;
  {
    app::HeadlessGame game(options);
    engine::ui::EventSystem events(game.GetEngine());
    app::HeadlessMatches matches(game);
    const engine::PhysicsWorld* physics = engine::PhysicsWorld::Current();
    for (auto _ : state) {
      const long firstFrame = game.Frames();
      if (!matches.BeginMatch()) {
        state.SkipWithError("the match could not be built");
        break;
      }
      while (matches.MatchRunning()) {
        const Clock::time_point start = Clock::now();
        game.Frame();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        frameSeconds += seconds;
        slowestFrame = std::max(slowestFrame, seconds);
      }
      benchmark::DoNotOptimize(matches.EndMatch());
      frames += game.Frames() - firstFrame;
      simulatedSeconds += (game.Frames() - firstFrame) * app::HeadlessGame::kFrameSeconds;
    }
    fixedSteps = physics->FixedSteps();
    simulatedSteps = physics->SimulatedSteps();
  }
  state.counters["simulated_s_per_s"] = benchmark::Counter(simulatedSeconds, benchmark::Counter::kIsRate);
  state.counters["frame_logic_ms"] = frames > 0 ? 1000.0 * frameSeconds / frames : 0.0;
  state.counters["slowest_frame_ms"] = 1000.0 * slowestFrame;
  state.counters["physics_simulated_share"] =
      fixedSteps > 0 ? static_cast<double>(simulatedSteps) / static_cast<double>(fixedSteps) : 0.0;
}

BENCHMARK(BM_HeadlessMatch)->Iterations(kMatches)->UseRealTime()->Unit(benchmark::kMillisecond);

// The whole loop through the hub, one match per iteration: the scripted player presses play on the main menu and
// Continue or Home on the result panel, so the menu, the match, the result panel and the way on are all timed:
// simulated seconds per wall-clock second, to set beside the match alone above.
void BM_HeadlessLoop(benchmark::State& state) {
  const bench_support::BenchFolder folder;
  app::AppOptions options;
  options.dataDir = folder.Path();
  options.seed = 1;
  options.reachability = app::Reachability::Offline;
  double simulatedSeconds = 0.0;
  {
    app::HeadlessGame game(options);
    engine::ui::EventSystem events(game.GetEngine());
    app::HeadlessMatches matches(game);
    for (auto _ : state) {
      const long firstFrame = game.Frames();
      benchmark::DoNotOptimize(matches.PlayMatch([] { return false; }));
      simulatedSeconds += (game.Frames() - firstFrame) * app::HeadlessGame::kFrameSeconds;
    }
  }
  state.counters["simulated_s_per_s"] = benchmark::Counter(simulatedSeconds, benchmark::Counter::kIsRate);
}

BENCHMARK(BM_HeadlessLoop)->Iterations(kMatches)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
