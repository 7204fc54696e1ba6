#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

namespace engine {

struct WindowDesc;

/// A GL 3.3 core context for the GL render device to draw with, and where its frames go: nowhere (headless)
/// or a window. Engine-internal; the backends live in EglSurfacelessContext.cpp and SdlWindowContext.cpp.
class GlContext {
 public:
  virtual ~GlContext() = default;

  /// Where the context came from, for log lines.
  virtual std::string Describe() const = 0;
  /// Makes it the calling thread's current context.
  virtual void MakeCurrent() = 0;
  /// The address of one of its GL functions, or null.
  virtual void* ProcAddress(const char* name) const = 0;
  /// Whether frames are shown in a window: the device copies each frame to the window's framebuffer (0) and
  /// presents it.
  virtual bool HasWindow() const = 0;
  /// Pixels of the window's framebuffer; (0, 0) without a window.
  virtual glm::ivec2 DrawableSize() const = 0;
  /// Shows what was drawn to the window's framebuffer; nothing without a window.
  virtual void Present() = 0;
};

/// A headless context on Mesa's surfaceless platform (no window, no display server), made current;
/// null, with the reason in `failure`, where that platform or a GL 3.3 core context is unavailable.
std::unique_ptr<GlContext> OpenEglSurfacelessContext(std::string& failure);
/// A context on a new desktop window (the offscreen video driver gives one without a display), made current;
/// null, with the reason in `failure`, when no window or context can be made.
std::unique_ptr<GlContext> OpenSdlWindowContext(const WindowDesc& desc, std::string& failure);

}  // namespace engine
