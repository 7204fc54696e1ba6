#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace {

constexpr int kChains = 300;
constexpr int kDepth = 4;

// A physics step's reads: every body's world pose read from chains of authored objects, while one object (the ball)
// moves each step. Only the moving object's own values are stale; the still chains keep theirs.
void BM_WorldPoseReadsWithOneMovingObject(benchmark::State& state) {
  engine::VirtualClock clock;
  engine::Engine engine(clock);
  std::vector<engine::Transform*> leaves;
  for (int chain = 0; chain < kChains; ++chain) {
    engine::GameObject* parent = nullptr;
    for (int level = 0; level < kDepth; ++level) {
      parent = engine::GameObject::Create("link", parent);
      parent->GetTransform().SetLocalPosition(engine::Vector3(0.5f * level, 0.25f * chain, 1.0f));
      parent->GetTransform().SetLocalEulerAngles(engine::Vector3(5.0f * level, 3.0f * chain, 0.0f));
    }
    leaves.push_back(&parent->GetTransform());
  }
  engine::Transform& ball = engine::GameObject::Create("ball")->GetTransform();
  float x = 0.0f;
  for (auto _ : state) {
    x += 0.01f;
    ball.SetPosition(engine::Vector3(x, 1.0f, 0.0f));
    ball.SetRotation(engine::Transform::Euler(engine::Vector3(x, 0.0f, 0.0f)));
    engine::Vector3 sum(0.0f);
    for (engine::Transform* leaf : leaves) {
      sum += leaf->Position();
      sum += leaf->LossyScale();
      sum += leaf->Rotation() * engine::Vector3(0.0f, 0.0f, 1.0f);
    }
    sum += ball.Position();
    benchmark::DoNotOptimize(sum);
  }
  state.counters["objects"] = kChains * kDepth + 1;
}

}  // namespace

BENCHMARK(BM_WorldPoseReadsWithOneMovingObject)->Unit(benchmark::kMicrosecond);
