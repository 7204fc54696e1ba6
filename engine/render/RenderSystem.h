#pragma once

#include <memory>

#include "engine/core/Engine.h"

namespace engine {

class RenderDevice;

/// Plugs a render device into the frame loop: while it lives, the render step of every frame draws through
/// the device. The bring-up creates one with the device it chose.
class RenderSystem {
 public:
  /// Takes the device and adds the render step to the engine, which must outlive this. Without a device
  /// (null) it logs an error and uses a null device of the Screen's size.
  RenderSystem(Engine& engine, std::unique_ptr<RenderDevice> device);
  ~RenderSystem();
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  /// The device frames are drawn with; valid while this lives.
  RenderDevice& Device() { return *device_; }

 private:
  Engine& engine_;
  std::unique_ptr<RenderDevice> device_;
  Engine::HookId hook_;
};

}  // namespace engine
