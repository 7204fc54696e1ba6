#include <benchmark/benchmark.h>

#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/support/BenchFolder.h"

namespace {

using Clock = std::chrono::steady_clock;

// The headless program's fixed frame rate.
constexpr double kFramesPerSecond = 60.0;

/// The simulated seconds of one MATCH line, 0 for any other line.
double MatchSeconds(const std::string& line) {
  if (!line.starts_with("MATCH ")) return 0.0;
  const size_t at = line.find(" seconds=");
  return at == std::string::npos ? 0.0 : std::strtod(line.c_str() + at + 9, nullptr);
}

/// The frames of the closing "quit after N frames" log line, 0 for any other line.
long QuitFrames(const std::string& line) {
  const size_t at = line.find("quit after ");
  return at == std::string::npos ? 0 : std::strtol(line.c_str() + at + 11, nullptr, 10);
}

struct Run {
  bool ok = false;
  double matchSeconds = 0.0;
  int matches = 0;
  long frames = 0;
};

/// Runs the headless program to its end with the arguments; the MATCH lines it printed and the frames it ran.
Run RunHeadless(const std::string& arguments) {
  const bench_support::BenchFolder data;
  std::string command = ZINTAR_HEADLESS_PROGRAM;
  command += " ";
  command += arguments;
  command += " --offline --data-dir '";
  command += data.Path().string();
  command += "' --log-level info 2>&1";
  Run run;
  if (FILE* out = popen(command.c_str(), "r")) {
    std::string line;
    for (int c = std::fgetc(out); c != EOF; c = std::fgetc(out)) {
      if (c != '\n') {
        line += static_cast<char>(c);
        continue;
      }
      if (const double seconds = MatchSeconds(line); seconds > 0.0) {
        run.matchSeconds += seconds;
        ++run.matches;
      }
      if (const long frames = QuitFrames(line); frames > 0) run.frames = frames;
      line.clear();
    }
    const int status = pclose(out);
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  return run;
}

// The whole program, as a player of the headless runner sees it: start, N seeded matches through the hub (menu,
// match, result panel, the way on), quit. Per wall-clock second of the whole process, start-up included: the
// simulated seconds of the MATCH lines, and those of every frame run (menus, waits and celebrations too); five
// runs and their median.
void BM_HeadlessProcessMatches(benchmark::State& state) {
  const int matches = static_cast<int>(state.range(0));
  double matchSeconds = 0.0;
  double frameSeconds = 0.0;
  double wallSeconds = 0.0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    std::string arguments = "--matches ";
    arguments += std::to_string(matches);
    arguments += " --seed 3";
    const Run run = RunHeadless(arguments);
    wallSeconds += std::chrono::duration<double>(Clock::now() - start).count();
    if (!run.ok || run.matches != matches) {
      state.SkipWithError("the headless program failed or printed too few MATCH lines");
      break;
    }
    matchSeconds += run.matchSeconds;
    frameSeconds += static_cast<double>(run.frames) / kFramesPerSecond;
  }
  const double iterations = static_cast<double>(state.iterations());
  state.counters["match_s_per_s"] = wallSeconds > 0.0 ? matchSeconds / wallSeconds : 0.0;
  state.counters["match_s"] = matchSeconds / iterations;
  state.counters["simulated_s_per_s"] = wallSeconds > 0.0 ? frameSeconds / wallSeconds : 0.0;
  state.counters["simulated_s"] = frameSeconds / iterations;
}

BENCHMARK(BM_HeadlessProcessMatches)
    ->Arg(40)
    ->Iterations(1)
    ->Repetitions(5)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// Start-up, 60 frames and quit: the wait before the first screen and at exit.
void BM_HeadlessProcessStartUp(benchmark::State& state) {
  for (auto _ : state) {
    if (!RunHeadless("--seconds 1").ok) {
      state.SkipWithError("the headless program failed");
      break;
    }
  }
}

BENCHMARK(BM_HeadlessProcessStartUp)->Iterations(1)->Repetitions(5)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
