#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "app/AppOptions.h"
#include "app/headless/HeadlessGame.h"
#include "app/headless/HeadlessMatches.h"
#include "bench/support/BenchFolder.h"
#include "content/ContentCheck.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/EventSystem.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

/// Seconds from nothing to the first match frame drawn and finished, in the order the window brings the game up:
/// the application, the device, the interface's input, the content check, the match; negative when it failed.
double StartToFirstFrame(const std::filesystem::path& dataDir) {
  const Clock::time_point start = Clock::now();
  app::AppOptions options;
  options.dataDir = dataDir;
  options.seed = 1;
  options.reachability = app::Reachability::Offline;
  app::HeadlessGame game(options);
  std::unique_ptr<engine::GlRenderDevice> opened = engine::GlRenderDevice::OpenHeadless(kWidth, kHeight);
  if (opened == nullptr) return -1.0;
  engine::GlRenderDevice& device = *opened;
  engine::RenderSystem render(game.GetEngine(), std::move(opened));
  engine::ui::EventSystem events(game.GetEngine());
  benchmark::DoNotOptimize(Game::Zintar::Content::CheckContent());
  app::HeadlessMatches matches(game, app::HumanShooter::Scripted);
  if (!matches.BeginMatch()) return -1.0;
  game.Frame();
  device.Finish();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Each start runs in a child process of its own, since the game's bring-up happens once a process; the time is
// measured inside it, so starting the program itself (loading and linking) is left out.
void BM_StartToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    const bench_support::BenchFolder folder;
    const std::filesystem::path& dataDir = folder.Path();
    int channel[2];
    if (pipe(channel) != 0) {
      state.SkipWithError("no pipe to the child");
      break;
    }
    const pid_t child = fork();
    if (child == 0) {
      close(channel[0]);
      const double seconds = StartToFirstFrame(dataDir);
      const ssize_t written = write(channel[1], &seconds, sizeof seconds);
      _exit(written == sizeof seconds ? 0 : 1);
    }
    close(channel[1]);
    double seconds = -1.0;
    const bool read = child > 0 && ::read(channel[0], &seconds, sizeof seconds) == sizeof seconds;
    close(channel[0]);
    if (child > 0) waitpid(child, nullptr, 0);
    if (!read || seconds < 0.0) {
      state.SkipWithError("the game could not be started and drawn; the child's log says why");
      break;
    }
    state.SetIterationTime(seconds);
  }
}
BENCHMARK(BM_StartToFirstFrame)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
