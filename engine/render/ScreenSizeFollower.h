#pragma once

#include "engine/core/Engine.h"

namespace engine {

class RenderDevice;

/// Keeps a render device drawing at the Screen's resolution: live quality tuning lowers it to draw fewer pixels,
/// and a window device scales each frame to the window, which keeps its size. The device is resized just before the
/// render step, so the frame drawn, the interface's layout and its hit tests all use the new size from then on.
class ScreenSizeFollower {
 public:
  /// Adds the check to the engine's frame; the engine and the device must outlive this.
  ScreenSizeFollower(Engine& engine, RenderDevice& device);
  ~ScreenSizeFollower();
  ScreenSizeFollower(const ScreenSizeFollower&) = delete;
  ScreenSizeFollower& operator=(const ScreenSizeFollower&) = delete;

  /// Resizes the device when the Screen's resolution differs from its size; true when it did.
  bool Follow();

 private:
  Engine& engine_;
  RenderDevice& device_;
  Engine::HookId hook_;
};

}  // namespace engine
