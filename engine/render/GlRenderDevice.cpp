/*
 * Opens a GL context, builds a framebuffer and drawing passes on it, and renders frames into that
 * framebuffer. Both ways of opening meet in Open, which returns a complete device or logs one
 * error and returns null. DrawFrame renders the cameras that have target textures, then the scene,
 * then the interface, and copies the result to the window if there is one. GL calls act on
 * whichever context is current, so DrawFrame, OnResize, ReadPixels and Finish each make the
 * device's own current first.
 */
#include "engine/render/GlRenderDevice.h"

#include <GL/glcorearb.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/GlContext.h"
#include "engine/render/GlFunctions.h"
#include "engine/render/GlInterfacePass.h"
#include "engine/render/GlRenderTextures.h"
#include "engine/render/GlScenePass.h"
#include "engine/render/GlTextureCache.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiScreen.h"

namespace engine {

/// Everything GL of one device, torn down with its context current and in reverse order of building.
struct GlRenderDevice::State {
  explicit State(std::unique_ptr<GlContext> owned) : context(std::move(owned)) {}

  // The interface pass refers to the render textures and the scene pass was given the texture
  // cache, so each goes before what it uses. The context is the first member declared and
  // therefore destroyed last.
  ~State() {
    context->MakeCurrent();
    interfacePass.reset();
    renderTextures.reset();
    scenePass.reset();
    textures.reset();
    // An incomplete table may lack the very functions called below, and in that case no buffers
    // were generated yet.
    if (!loaded) return;
    gl.DeleteRenderbuffers(1, &colorBuffer);
    gl.DeleteRenderbuffers(1, &depthStencilBuffer);
    gl.DeleteFramebuffers(1, &framebuffer);
  }

  /// Sizes the framebuffer's colour and depth-stencil buffers; false when the driver refuses the result.
  bool SizeFramebuffer(glm::ivec2 size) {
    // New storage replaces the old, and its contents are undefined until the next clear. The
    // device's framebuffer is left bound.
    gl.BindRenderbuffer(GL_RENDERBUFFER, colorBuffer);
    gl.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    gl.BindRenderbuffer(GL_RENDERBUFFER, depthStencilBuffer);
    // Eight stencil bits can count the 255 nested masks the interface pass allows.
    gl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
    gl.BindRenderbuffer(GL_RENDERBUFFER, 0);
    gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencilBuffer);
    return gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }

  std::unique_ptr<GlContext> context;
  GlFunctions gl;
  /// Whether every function of the table was found.
  bool loaded = false;
  std::string gpuName;
  gl::Uint framebuffer = 0;
  gl::Uint colorBuffer = 0;
  gl::Uint depthStencilBuffer = 0;
  std::unique_ptr<GlTextureCache> textures;
  std::unique_ptr<GlScenePass> scenePass;
  std::unique_ptr<GlRenderTextures> renderTextures;
  std::unique_ptr<GlInterfacePass> interfacePass;
  UiDrawList interfaceList;
};

std::unique_ptr<GlRenderDevice> GlRenderDevice::OpenHeadless(int width, int height) {
  std::string failure;
  std::unique_ptr<GlContext> context = OpenEglSurfacelessContext(failure);
  return Open("A headless GL device", std::move(context), std::move(failure), width, height);
}

// SDL_VIDEODRIVER=offscreen in the environment gives a window without a display, as whole-game CI runs use.
std::unique_ptr<GlRenderDevice> GlRenderDevice::OpenWindow(const WindowDesc& desc) {
  std::string failure;
  std::unique_ptr<GlContext> context = OpenSdlWindowContext(desc, failure);
  return Open("A windowed GL device", std::move(context), std::move(failure), desc.width, desc.height);
}

// A null `context` arrives with its reason in `failure`; otherwise the steps below fill that in. A
// failing step resets `state`, whose destructor frees what was built so far, and every failure
// ends in the same log call.
std::unique_ptr<GlRenderDevice> GlRenderDevice::Open(const char* kind, std::unique_ptr<GlContext> context,
                                                     std::string failure, int width, int height) {
  auto state = context != nullptr ? std::make_unique<State>(std::move(context)) : nullptr;
  if (state != nullptr && !state->gl.Load([&state](const char* name) { return state->context->ProcAddress(name); },
                                          failure)) {
    failure.insert(0, "the context lacks ");
    state.reset();
  }
  // Set before the first GL object is generated, so the destructor deletes the buffers if a later
  // step fails.
  if (state != nullptr) state->loaded = true;
  // A renderbuffer without pixels would leave the framebuffer incomplete, so a request for 0 by
  // 600 opens as 1 by 600.
  const glm::ivec2 size(std::max(1, width), std::max(1, height));
  if (state != nullptr) {
    GlFunctions& gl = state->gl;
    const gl::Ubyte* renderer = gl.GetString(GL_RENDERER);
    state->gpuName = renderer != nullptr ? reinterpret_cast<const char*>(renderer) : "an unnamed GL driver";
    gl.GenFramebuffers(1, &state->framebuffer);
    gl.GenRenderbuffers(1, &state->colorBuffer);
    gl.GenRenderbuffers(1, &state->depthStencilBuffer);
    state->textures = std::make_unique<GlTextureCache>(gl);
    state->scenePass = std::make_unique<GlScenePass>(gl, *state->textures);
    state->renderTextures = std::make_unique<GlRenderTextures>(gl);
    state->interfacePass = std::make_unique<GlInterfacePass>(gl, *state->renderTextures);
    if (!state->SizeFramebuffer(size)) {
      failure = "its RGBA8 framebuffer with depth and stencil is incomplete";
      state.reset();
    } else if (!state->scenePass->Create(failure) || !state->interfacePass->Create(failure)) {
      state.reset();
    }
  }
  if (state == nullptr) {
    std::string message = kind;
    message += " could not be opened: ";
    message += failure;
    message += '.';
    Log::Error(message);
    return nullptr;
  }
  std::string message = kind;
  message += " draws with ";
  message += state->gpuName;
  message += " through ";
  message += state->context->Describe();
  message += '.';
  Log::Info(message);
  // The constructor is private, out of reach of make_unique.
  return std::unique_ptr<GlRenderDevice>(new GlRenderDevice(size.x, size.y, std::move(state)));
}

GlRenderDevice::GlRenderDevice(int width, int height, std::unique_ptr<State> state)
    : RenderDevice(width, height), state_(std::move(state)) {}

// Defaulted here, where State is a complete type, as unique_ptr needs in order to delete it.
GlRenderDevice::~GlRenderDevice() = default;

const std::string& GlRenderDevice::GpuName() const { return state_->gpuName; }

void GlRenderDevice::DrawFrame(Camera* camera) {
  State& state = *state_;
  GlFunctions& gl = state.gl;
  state.context->MakeCurrent();
  // The interface is drawn with the layout the hit tests use, brought up to date first.
  ui::Canvas::ForceUpdateCanvases();

  // Cameras drawing into textures go first, so the interface shows this frame's pictures.
  state.renderTextures->Sync();
  // Clearing obeys the write masks, so a colour or depth mask left off would keep old pixels in
  // place.
  gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  for (Camera* targeting : Camera::AllEnabled()) {
    const RenderTexture* target = targeting->TargetTexture();
    // Cameras that draw to the screen are passed over, and so are those whose target cannot be
    // bound.
    if (target == nullptr || !state.renderTextures->BindTarget(*target)) continue;
    const glm::ivec2 targetSize(target->Width(), target->Height());
    gl.Viewport(0, 0, targetSize.x, targetSize.y);
    gl.DepthMask(GL_TRUE);
    gl.ClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    state.scenePass->Draw(*targeting, targetSize);
  }

  const glm::ivec2 size = ViewportSize();
  // The loop may have left a render texture's framebuffer bound.
  gl.BindFramebuffer(GL_FRAMEBUFFER, state.framebuffer);
  gl.Viewport(0, 0, size.x, size.y);
  gl.DepthMask(GL_TRUE);
  const Color sky = RenderSettings::SkyboxColor();
  gl.ClearColor(sky.r, sky.g, sky.b, sky.a);
  gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  // A camera with a target texture is left to the loop above. Without a camera the interface is
  // still drawn, over the plain sky colour.
  if (camera != nullptr && camera->TargetTexture() == nullptr) state.scenePass->Draw(*camera, size);
  state.interfaceList.Build();
  state.interfacePass->Draw(state.interfaceList, size, ui::UiScreen::Size());

  if (state.context->HasWindow()) {
    const glm::ivec2 drawable = state.context->DrawableSize();
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, state.framebuffer);
    gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Only colour is copied. A 540 by 960 frame is stretched with linear filtering to fill a 1080
    // by 1920 window, while equal sizes are copied pixel for pixel.
    gl.BlitFramebuffer(0, 0, size.x, size.y, 0, 0, drawable.x, drawable.y, GL_COLOR_BUFFER_BIT,
                       drawable == size ? GL_NEAREST : GL_LINEAR);
    state.context->Present();
    gl.BindFramebuffer(GL_FRAMEBUFFER, state.framebuffer);
  }
}

void GlRenderDevice::OnResize(int width, int height) {
  state_->context->MakeCurrent();
  // Failure is logged but not returned, and the device stays open at the new size.
  if (!state_->SizeFramebuffer({width, height})) {
    std::string message = "The GL framebuffer could not be resized to ";
    message += std::to_string(width);
    message += " x ";
    message += std::to_string(height);
    message += "; frames may come out blank.";
    Log::Error(message);
  }
}

RgbaImage GlRenderDevice::ReadPixels() {
  State& state = *state_;
  state.context->MakeCurrent();
  const glm::ivec2 size = ViewportSize();
  // Each side is widened before multiplying, so the byte count of a big frame does not overflow an
  // int.
  std::vector<uint8_t> bottomUp(static_cast<size_t>(size.x) * static_cast<size_t>(size.y) * 4);
  state.gl.BindFramebuffer(GL_READ_FRAMEBUFFER, state.framebuffer);
  state.gl.ReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  // GL's rows run from the bottom, an image's from the top.
  RgbaImage image;
  image.width = size.x;
  image.height = size.y;
  image.pixels.resize(bottomUp.size());
  const size_t rowBytes = static_cast<size_t>(size.x) * 4;
  // In a frame 3 rows high, image row 0 comes from GL row 2, row 1 from row 1 and row 2 from row
  // 0.
  for (int row = 0; row < size.y; ++row)
    std::memcpy(image.pixels.data() + static_cast<size_t>(row) * rowBytes,
                bottomUp.data() + static_cast<size_t>(size.y - 1 - row) * rowBytes, rowBytes);
  return image;
}

void GlRenderDevice::Finish() {
  // glFinish waits for the current context's commands, so the device's own has to be current.
  state_->context->MakeCurrent();
  state_->gl.Finish();
}

}  // namespace engine
