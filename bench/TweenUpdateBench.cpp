/*
 * Measures one engine frame while a TweenManager drives 1,000 tweens, a quarter of them of each of
 * four sorts. Setup starts the tweens and runs one untimed frame; each iteration then moves the
 * virtual clock on by a sixtieth of a second and runs a frame.
 */
#include <benchmark/benchmark.h>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"

namespace {

constexpr int kTweens = 1000;

// A frame with 1,000 endless tweens running: moves, scales, fades of plain values and rotations, as a
// busy screen of the game has them.
void BM_FrameWithRunningTweens(benchmark::State& state) {
  namespace tween = engine::tween;
  engine::VirtualClock clock;
  engine::Engine engine(clock);
  tween::TweenManager tweens(engine);
  float alphas[kTweens / 4] = {};
  for (int i = 0; i < kTweens; ++i) {
    engine::Transform& transform = engine::GameObject::Create("tweened")->GetTransform();
    tween::Tween t;
    switch (i % 4) {
      case 0:
        t = tween::MoveLocal(transform, engine::Vector3(1.0f, 2.0f, 3.0f), 0.5f);
        break;
      case 1:
        t = tween::ScaleUniform(transform, 2.0f, 0.75f);
        break;
      case 2: {
        // i / 4 gives each fade its own slot: 2 uses slot 0, 6 slot 1 and 998 slot 249. The
        // lambdas refer to the slot itself, so it must stay in place while frames run.
        float& alpha = alphas[i / 4];
        t = tween::To([&alpha] { return alpha; }, [&alpha](float a) { alpha = a; }, 1.0f, 0.3f).SetTarget(transform);
        break;
      }
      default:
        t = tween::RotateLocal(transform, engine::Vector3(0.0f, 180.0f, 0.0f), 1.0f);
        break;
    }
    // Without endless loops even the longest tween, one second, would end after about 60 frames
    // and the load would drop.
    t.SetLoops(-1, tween::LoopType::Yoyo).SetEase(tween::Ease::InOutSine);
  }
  clock.Advance(1.0 / 60.0);
  engine.Frame();  // warm-up: every tween reads its start here

  for (auto _ : state) {
    clock.Advance(1.0 / 60.0);
    engine.Frame();
  }
  benchmark::DoNotOptimize(alphas);
  state.counters["tweens"] = static_cast<double>(tweens.Count());
}

}  // namespace

BENCHMARK(BM_FrameWithRunningTweens)->Unit(benchmark::kMicrosecond);
