#include <benchmark/benchmark.h>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

namespace {

constexpr int kSystems = 100;

// Looping emitters as a match keeps them (dust, sparks, confetti): each holds about 60 particles, a few of which
// expire and are replaced every frame.
void BM_FrameWithParticleSystems(benchmark::State& state) {
  engine::VirtualClock clock;
  engine::Engine engine(clock);
  for (int i = 0; i < kSystems; ++i) {
    engine::GameObject* object = engine::GameObject::Create("effect");
    object->AddComponent<engine::ParticleSystem>(
        engine::ParticleSystemDesc{.duration = 2.0f, .startLifetime = 1.0f, .rateOverTime = 60.0f});
  }
  for (int warm = 0; warm < 120; ++warm) {  // two seconds: every system holds a full lifetime of particles
    clock.Advance(1.0 / 60.0);
    engine.Frame();
  }

  for (auto _ : state) {
    clock.Advance(1.0 / 60.0);
    engine.Frame();
  }
  int particles = 0;
  for (const engine::ParticleSystem* system : engine::ParticleSystem::AllEnabled()) particles += system->ParticleCount();
  state.counters["systems"] = kSystems;
  state.counters["particles"] = particles;
}

}  // namespace

BENCHMARK(BM_FrameWithParticleSystems)->Unit(benchmark::kMicrosecond);
