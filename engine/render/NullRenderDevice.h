#pragma once

#include "engine/render/RenderDevice.h"

namespace engine {

/// The render device of headless runs and tests: counts frames and keeps the camera and size of each, with
/// no GPU work and no pixels.
class NullRenderDevice final : public RenderDevice {
 public:
  /// A device of the size in pixels (at least one each way); a 1080 × 1920 portrait phone by default.
  explicit NullRenderDevice(int width = 1080, int height = 1920) : RenderDevice(width, height) {}

  /// Always empty: nothing is drawn.
  RgbaImage ReadPixels() override { return {}; }
  void Finish() override {}

 protected:
  void DrawFrame(Camera*) override {}
  void OnResize(int, int) override {}
};

}  // namespace engine
