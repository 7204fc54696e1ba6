/*
 * Opens an SDL window with an OpenGL 3.3 core context and hands both out behind the GlContext
 * interface. The opener starts SDL video, makes the window, then the context, and makes that
 * current; when one of these fails it fills the failure text, undoes the earlier ones and returns
 * null. On success the returned object owns the window, the context and one start of SDL video
 * until it is destroyed.
 */
#include <SDL.h>

#include "engine/render/GlContext.h"
#include "engine/render/GlRenderDevice.h"

namespace engine {
namespace {

class SdlWindowContext final : public GlContext {
 public:
  SdlWindowContext(SDL_Window* window, SDL_GLContext context) : window_(window), context_(context) {}

  // Releases in reverse order of creation: the context needs its window, and both need SDL video
  // running.
  ~SdlWindowContext() override {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  std::string Describe() const override {
    std::string text = "SDL window (";
    text += SDL_GetCurrentVideoDriver();
    text += ')';
    return text;
  }
  void MakeCurrent() override {
    if (SDL_GL_GetCurrentContext() != context_) SDL_GL_MakeCurrent(window_, context_);
  }
  void* ProcAddress(const char* name) const override { return SDL_GL_GetProcAddress(name); }
  bool HasWindow() const override { return true; }
  glm::ivec2 DrawableSize() const override {
    glm::ivec2 size{0, 0};
    SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
    return size;
  }
  void Present() override { SDL_GL_SwapWindow(window_); }

 private:
  SDL_Window* window_;
  SDL_GLContext context_;
};

// Call it before any clean-up, since later SDL calls may replace the error text it reads.
std::string SdlFailure(const char* what) {
  std::string text = what;
  text += " (";
  text += SDL_GetError();
  text += ')';
  return text;
}

}  // namespace

std::unique_ptr<GlContext> OpenSdlWindowContext(const WindowDesc& desc, std::string& failure) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    failure = SdlFailure("SDL video could not start");
    return nullptr;
  }
  // SDL reads these attributes while making the window and context, so they must be set first.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // Frames are drawn into the device's own framebuffer and copied here, so the window needs colour only.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  SDL_Window* window = SDL_CreateWindow(desc.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        desc.width, desc.height, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
  if (window == nullptr) {
    failure = SdlFailure("the window could not be made");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (context == nullptr) {
    failure = SdlFailure("the window has no GL 3.3 core context");
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  // From here the result owns both handles, so the early return below releases them through its
  // destructor.
  auto result = std::make_unique<SdlWindowContext>(window, context);
  if (SDL_GL_MakeCurrent(window, context) != 0) {
    failure = SdlFailure("the window's context could not be made current");
    return nullptr;
  }
  // A missing vertical sync only means frames are not paced by the display.
  SDL_GL_SetSwapInterval(desc.vsync ? 1 : 0);
  return result;
}

}  // namespace engine
