#include <benchmark/benchmark.h>

#include <time.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "app/AppOptions.h"
#include "app/headless/HeadlessGame.h"
#include "app/headless/HeadlessMatches.h"
#include "bench/support/BenchFolder.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/EventSystem.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
/// Simulated seconds played before timing, so the match is under way: shooters running, balls in the air.
constexpr double kWarmUpSeconds = 5.0;

/// CPU seconds the whole process has used, the renderer's own threads included.
double ProcessCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

/// Starts the next match once the last one has ended, outside the timing.
bool KeepPlaying(app::HeadlessMatches& matches) {
  if (matches.MatchRunning()) return true;
  benchmark::DoNotOptimize(matches.TakeLines());
  return matches.BeginMatch();
}

// One frame of a match as the window runs it, drawn headless at 1280 × 720: the game's logic, the scene and the
// interface drawn, and glFinish, so the figure is the whole frame on this machine's renderer.
void BM_MatchFrame(benchmark::State& state) {
  const bench_support::BenchFolder folder;
  app::AppOptions options;
  options.dataDir = folder.Path();
  options.seed = 1;
  options.reachability = app::Reachability::Offline;
  {
    app::HeadlessGame game(options);
    std::unique_ptr<engine::GlRenderDevice> opened = engine::GlRenderDevice::OpenHeadless(kWidth, kHeight);
    if (opened == nullptr) {
      state.SkipWithError("EGL surfaceless GL is unavailable on this machine");
      return;
    }
    engine::GlRenderDevice& device = *opened;
    state.SetLabel(device.GpuName());
    engine::RenderSystem render(game.GetEngine(), std::move(opened));
    engine::ui::EventSystem events(game.GetEngine());
    app::HeadlessMatches matches(game, app::HumanShooter::Scripted);
    bool playing = true;
    for (long frame = 0; playing && frame < app::HeadlessGame::FramesFor(kWarmUpSeconds); ++frame) {
      playing = KeepPlaying(matches);
      game.Frame();
    }
    device.Finish();
    const double cpuStart = ProcessCpuSeconds();
    for (auto _ : state) {
      if (!playing) break;
      if (!matches.MatchRunning()) {
        state.PauseTiming();
        playing = KeepPlaying(matches);
        state.ResumeTiming();
      }
      game.Frame();
      device.Finish();
    }
    // The work of a frame whatever else the machine runs: the wall time above also counts waiting for a core.
    const double cpuSeconds = ProcessCpuSeconds() - cpuStart;
    if (!playing) state.SkipWithError("the match could not be built");
    state.counters["matches"] = matches.Played();
    state.counters["cpu_all_threads_ms"] =
        state.iterations() > 0 ? 1000.0 * cpuSeconds / static_cast<double>(state.iterations()) : 0.0;
  }
}
// Ten simulated seconds of frames; real time, since the renderer draws on threads of its own.
BENCHMARK(BM_MatchFrame)->Iterations(600)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
