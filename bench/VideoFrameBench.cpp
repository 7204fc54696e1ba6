/*
 * Measures playing a generated video clip through the engine, with or without drawing it on a GL
 * device. RunFrames does the work for both benchmarks: it writes the clip to a temporary file,
 * sets up a player that fills a render texture and a raw image that shows it, and runs one untimed
 * frame. Each iteration then advances the virtual clock by one clip frame. The file is removed at
 * the end.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/video/VideoPlayer.h"
#include "tests/support/TestVideo.h"

namespace {

// The promotion's texture and a clip of its size.
constexpr int kWidth = 360;
constexpr int kHeight = 480;
constexpr int kFramesPerSecond = 30;
// At 30 frames a second this makes a clip of three seconds.
constexpr int kFrames = 90;

/// Times one video frame a game frame: decoded, converted and stretched into a 360 × 480 texture; on a GL
/// device also uploaded and drawn through a raw image, with glFinish.
void RunFrames(benchmark::State& state, bool gpu) {
  // The process id keeps two runs at the same time from writing to one file. Both benchmarks in a
  // process use the same name, one after the other.
  const std::filesystem::path video =
      std::filesystem::temp_directory_path() / ("video-frame-bench-" + std::to_string(getpid()) + ".mp4");
  if (!testing_support::TestVideo::WriteDetailed(video, kFrames, kWidth, kHeight, kFramesPerSecond)) {
    state.SkipWithError("the clip could not be written");
    return;
  }
  engine::VirtualClock clock;
  engine::Engine engine(clock);
  // Stays null when no GPU is asked for, and the later checks on it then skip drawing and the GPU
  // label.
  std::unique_ptr<engine::GlRenderDevice> device;
  if (gpu) {
    device = engine::GlRenderDevice::OpenHeadless(kWidth, kHeight);
    if (device == nullptr) {
      state.SkipWithError("EGL surfaceless GL is unavailable on this machine");
      // The clip is already on disk here, so this early return has to remove it too.
      std::filesystem::remove(video);
      return;
    }
  }
  engine::RenderTexture texture(kWidth, kHeight);
  engine::GameObject* canvas = engine::GameObject::Create("Canvas");
  canvas->AddComponent<engine::ui::Canvas>();
  engine::GameObject* picture = engine::GameObject::Create("Promotion", canvas);
  engine::ui::RectTransform& rect = engine::ui::RectTransform::Of(*picture);
  rect.SetAnchorMin({0.0f, 0.0f});
  rect.SetAnchorMax({1.0f, 1.0f});
  rect.SetSizeDelta({0.0f, 0.0f});
  picture->AddComponent<engine::ui::RawImage>()->SetTexture(&texture);
  auto* player = picture->AddComponent<engine::VideoPlayer>();
  player->SetTargetTexture(&texture);
  // A run can take more iterations than the clip's 90 frames; looping keeps a frame coming for
  // each of them.
  player->SetLooping(true);
  player->SetUrl(video.string());
  player->Play();
  const double frameSeconds = 1.0 / kFramesPerSecond;
  clock.Advance(frameSeconds);
  engine.Frame();
  for (auto _ : state) {
    clock.Advance(frameSeconds);
    engine.Frame();
    if (device != nullptr) {
      device->Render();
      // Waits for the GPU, so that the drawing is counted in the iteration that asked for it.
      device->Finish();
    }
  }
  state.counters["frames"] = static_cast<double>(player->FramesShown());
  state.counters["pixels"] = kWidth * kHeight;
  if (device != nullptr) state.SetLabel(device->GpuName());
  std::filesystem::remove(video);
}

void BM_VideoFrameDecode(benchmark::State& state) { RunFrames(state, false); }
BENCHMARK(BM_VideoFrameDecode)->Unit(benchmark::kMillisecond);

void BM_VideoFrameDecodeAndDraw(benchmark::State& state) { RunFrames(state, true); }
BENCHMARK(BM_VideoFrameDecodeAndDraw)->Unit(benchmark::kMillisecond);

}  // namespace
