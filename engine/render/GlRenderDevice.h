#pragma once

#include <memory>
#include <string>

#include "engine/render/RenderDevice.h"

namespace engine {

class GlContext;

/// Creation parameters of a window a GL device draws into.
struct WindowDesc {
  std::string title = "Zintar";  ///< shown in the window's title bar
  int width = 540;               ///< pixels
  int height = 960;              ///< pixels
  bool vsync = true;             ///< whether presenting waits for the display's refresh
};

/// The render device that draws with OpenGL 3.3 core, the same way through every context: headless through
/// Mesa's surfaceless platform (screenshots and tests, no display needed) or into a desktop window (the game;
/// whole-game runs in CI pick the offscreen video driver, which needs no display). Each frame is drawn into the device's own RGBA8 framebuffer, which a
/// window device then copies to the window and presents. Lays the interface out before drawing it.
class GlRenderDevice final : public RenderDevice {
 public:
  /// A headless device of the size in pixels; null, with the reason logged as an error, where the surfaceless
  /// platform or a GL 3.3 core context is unavailable.
  static std::unique_ptr<GlRenderDevice> OpenHeadless(int width, int height);
  /// A device drawing into a new window of the description's size; null, with the reason logged as an error,
  /// when no window or GL 3.3 core context can be made.
  static std::unique_ptr<GlRenderDevice> OpenWindow(const WindowDesc& desc);
  ~GlRenderDevice() override;

  /// The last frame's pixels, rows from the top.
  RgbaImage ReadPixels() override;
  /// glFinish: returns once the GPU has drawn everything asked of it.
  void Finish() override;
  /// The GL implementation as its driver names it, e.g. "llvmpipe (LLVM 15.0.6, 256 bits)".
  const std::string& GpuName() const;

 protected:
  void DrawFrame(Camera* camera) override;
  void OnResize(int width, int height) override;

 private:
  struct State;

  GlRenderDevice(int width, int height, std::unique_ptr<State> state);
  static std::unique_ptr<GlRenderDevice> Open(const char* kind, std::unique_ptr<GlContext> context,
                                              std::string failure, int width, int height);

  std::unique_ptr<State> state_;
};

}  // namespace engine
