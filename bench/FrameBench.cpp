/*
 * Times one engine frame under two loads: awake objects that also run coroutines, and a scene
 * where nine objects in ten are inactive. Both build the scene and run one frame untimed, then
 * advance a virtual clock by 1/60 s before each timed frame, so simulated time does not depend on
 * how fast the machine runs.
 */
#include <benchmark/benchmark.h>

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"

namespace {

constexpr int kObjects = 1000;
constexpr int kComponentsPerObject = 3;
constexpr int kRoutines = 1000;

struct Spinner : engine::Component {
  float angle = 0.0f;
  void OnUpdate() override { angle += 1.0f; }
  void OnFixedUpdate() override { angle -= 0.5f; }
  void OnLateUpdate() override { angle *= 0.999f; }
};

engine::Routine Ticking(int* ticks) {
  for (;;) {
    ++*ticks;
    co_yield engine::NextFrame{};
  }
}

engine::Routine Waiting() {
  // A quarter second at 1/60 s a frame is about 15 frames, and between wake-ups these routines
  // stay suspended.
  for (;;) co_yield engine::WaitForSeconds(0.25f);
}

void BM_FrameWithObjectsAndRoutines(benchmark::State& state) {
  engine::VirtualClock clock;
  engine::Engine engine(clock);
  int ticks = 0;
  for (int i = 0; i < kObjects; ++i) {
    engine::GameObject* object = engine::GameObject::Create("object");
    Spinner* first = nullptr;
    for (int c = 0; c < kComponentsPerObject; ++c) {
      Spinner* spinner = object->AddComponent<Spinner>();
      if (first == nullptr) first = spinner;
    }
    // One routine per object, on its first component: even indices tick every frame, odd ones
    // wait, 500 of each.
    first->StartRoutine(i % 2 == 0 ? Ticking(&ticks) : Waiting());
  }
  clock.Advance(1.0 / 60.0);
  engine.Frame();  // warm-up: every component starts here

  for (auto _ : state) {
    clock.Advance(1.0 / 60.0);
    engine.Frame();
  }
  benchmark::DoNotOptimize(ticks);
  state.counters["objects"] = kObjects;
  state.counters["components"] = static_cast<double>(engine.ComponentCount());
  state.counters["routines"] = static_cast<double>(engine.Routines().Count());
}

// Most objects of a scene sleep (closed panels, pooled balls) while their components keep their place in the frame's
// lists: a frame should cost what the awake ones do.
void BM_FrameWithMostObjectsAsleep(benchmark::State& state) {
  engine::VirtualClock clock;
  engine::Engine engine(clock);
  for (int i = 0; i < kObjects * 10; ++i) {
    engine::GameObject* object = engine::GameObject::Create("object");
    for (int c = 0; c < kComponentsPerObject; ++c) object->AddComponent<Spinner>();
    // Indices 0, 10, 20 and so on stay active: 1,000 of 10,000 objects, with 3,000 of the 30,000
    // components.
    if (i % 10 != 0) object->SetActive(false);
  }
  clock.Advance(1.0 / 60.0);
  engine.Frame();

  for (auto _ : state) {
    clock.Advance(1.0 / 60.0);
    engine.Frame();
  }
  state.counters["objects"] = kObjects * 10;
  // Has to match the one-in-ten rule of the setup loop, since it is not measured from the engine.
  state.counters["awake"] = kObjects;
  state.counters["components"] = static_cast<double>(engine.ComponentCount());
}

}  // namespace

BENCHMARK(BM_FrameWithObjectsAndRoutines)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithMostObjectsAsleep)->Unit(benchmark::kMicrosecond);
