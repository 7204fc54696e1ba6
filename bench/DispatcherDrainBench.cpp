// Cost of the main-thread dispatcher's drain in the frame's input step with 1,000 actions queued by SDK threads.
#include <benchmark/benchmark.h>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/sdk/MainThreadDispatcher.h"

namespace {

void BM_DrainThousandActions(benchmark::State& state) {
  engine::VirtualClock clock;
  engine::Engine engine(clock);
  engine::MainThreadDispatcher dispatcher(engine);
  const engine::MainThreadDispatcher::Poster poster = dispatcher.GetPoster();
  long sum = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < 1000; ++i) poster.Post([&sum, i] { sum += i; });
    state.ResumeTiming();
    benchmark::DoNotOptimize(dispatcher.Drain());
  }
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_DrainThousandActions)->Unit(benchmark::kMicrosecond);

}  // namespace
