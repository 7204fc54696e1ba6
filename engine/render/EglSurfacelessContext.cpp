/*
 * Opens a desktop GL 3.3 core context through EGL with no window or surface.
 * OpenEglSurfacelessContext checks the extensions, initialises the display, picks a configuration
 * if one is needed, then creates the context and makes it current, filling in the failure text
 * when a step fails. Contexts share one display, and a count of open ones decides when it may be
 * terminated.
 */
#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <string_view>

#include "engine/render/GlContext.h"

namespace engine {
namespace {

// Compares whole space-separated names, because a plain substring search would find
// EGL_KHR_create_context inside EGL_KHR_create_context_no_error. A null list, which a failed query
// returns, offers nothing.
bool HasExtension(const char* extensions, std::string_view name) {
  if (extensions == nullptr) return false;
  std::string_view list(extensions);
  for (size_t start = 0; start < list.size();) {
    size_t end = list.find(' ', start);
    if (end == std::string_view::npos) end = list.size();
    if (list.substr(start, end - start) == name) return true;
    start = end + 1;
  }
  return false;
}

std::string ErrorText(const char* what) {
  std::string text = what;
  text += " (EGL error 0x";
  constexpr char kDigits[] = "0123456789abcdef";
  // Reading the error also resets it, so this has to run before any further EGL call, such as the
  // eglTerminate in the failure paths. Code 0x3001 is written as the digits 3, 0, 0, 1.
  const EGLint error = eglGetError();
  for (int shift = 12; shift >= 0; shift -= 4) text += kDigits[(error >> shift) & 0xF];
  text += ')';
  return text;
}

// Every device on the surfaceless platform shares its one display; the last to close terminates it.
int& OpenContextCount() {
  static int count = 0;
  return count;
}

class EglSurfacelessContext final : public GlContext {
 public:
  EglSurfacelessContext(EGLDisplay display, EGLContext context) : display_(display), context_(context) {
    ++OpenContextCount();
  }

  ~EglSurfacelessContext() override {
    // A context that is still current would only be marked for deletion, so it is released first;
    // another current context is left alone.
    if (eglGetCurrentContext() == context_) eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_, context_);
    // Terminating earlier would invalidate the contexts that other devices still have on this
    // display.
    if (--OpenContextCount() == 0) {
      eglTerminate(display_);
      eglReleaseThread();
    }
  }

  std::string Describe() const override { return "EGL surfaceless"; }
  void MakeCurrent() override {
    if (eglGetCurrentContext() != context_) eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
  }
  void* ProcAddress(const char* name) const override { return reinterpret_cast<void*>(eglGetProcAddress(name)); }
  bool HasWindow() const override { return false; }
  glm::ivec2 DrawableSize() const override { return {0, 0}; }
  void Present() override {}

 private:
  EGLDisplay display_;
  EGLContext context_;
};

}  // namespace

std::unique_ptr<GlContext> OpenEglSurfacelessContext(std::string& failure) {
  // Querying without a display lists the client extensions, which must name the platform before a
  // display can be asked of it.
  if (!HasExtension(eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS), "EGL_MESA_platform_surfaceless")) {
    failure = "EGL offers no surfaceless platform (EGL_MESA_platform_surfaceless)";
    return nullptr;
  }
  EGLDisplay display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (display == EGL_NO_DISPLAY) {
    failure = ErrorText("the surfaceless EGL display could not be opened");
    return nullptr;
  }
  EGLint major = 0;
  EGLint minor = 0;
  // Initialising a display that another device already initialised has no effect beyond returning
  // its version.
  if (eglInitialize(display, &major, &minor) == EGL_FALSE) {
    failure = ErrorText("the surfaceless EGL display could not be initialised");
    return nullptr;
  }
  // From here on a failure leaves the display as other devices may be using it; the last one terminates it.
  const char* extensions = eglQueryString(display, EGL_EXTENSIONS);
  if (!HasExtension(extensions, "EGL_KHR_surfaceless_context") || !HasExtension(extensions, "EGL_KHR_create_context")) {
    failure = "the EGL display cannot make a context without a surface";
    // The count covers finished contexts only, so zero means nobody else uses the display.
    if (OpenContextCount() == 0) eglTerminate(display);
    return nullptr;
  }
  // With EGL_KHR_no_config_context this placeholder goes straight to eglCreateContext; otherwise a
  // real configuration replaces it.
  EGLConfig config = EGL_NO_CONFIG_KHR;
  if (!HasExtension(extensions, "EGL_KHR_no_config_context")) {
    const EGLint wanted[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
    EGLint found = 0;
    // eglChooseConfig can succeed with no match, so the number found is tested too.
    if (eglChooseConfig(display, wanted, &config, 1, &found) == EGL_FALSE || found < 1) {
      failure = ErrorText("the EGL display has no configuration for desktop GL");
      if (OpenContextCount() == 0) eglTerminate(display);
      return nullptr;
    }
  }
  const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                               3,
                               EGL_CONTEXT_MINOR_VERSION,
                               3,
                               EGL_CONTEXT_OPENGL_PROFILE_MASK,
                               EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                               EGL_NONE};
  EGLContext context = EGL_NO_CONTEXT;
  // EGL starts each thread on OpenGL ES, so desktop GL must be bound before the context is
  // created.
  if (eglBindAPI(EGL_OPENGL_API) == EGL_TRUE)
    context = eglCreateContext(display, config, EGL_NO_CONTEXT, attributes);
  if (context == EGL_NO_CONTEXT) {
    failure = ErrorText("EGL could not make a GL 3.3 core context");
    if (OpenContextCount() == 0) eglTerminate(display);
    return nullptr;
  }
  // The object now owns the context and is counted. If making it current fails, returning null
  // destroys it, and its destructor does the clean-up that the earlier paths do by hand.
  auto result = std::make_unique<EglSurfacelessContext>(display, context);
  if (eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context) == EGL_FALSE) {
    failure = ErrorText("the EGL context could not be made current without a surface");
    return nullptr;
  }
  return result;
}

}  // namespace engine
