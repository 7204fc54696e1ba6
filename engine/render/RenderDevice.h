#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/render/RgbaImage.h"

namespace engine {

class Camera;

/// What draws the game each frame: the scene through the main camera over the skybox colour, then every
/// canvas of the interface in sorting order. The app picks one at bring-up, a GL device (GlRenderDevice) or
/// the null twin (NullRenderDevice) that does no GPU work; both keep what callers read back. While a device
/// lives it sets the Screen's and the interface's size to its own.
class RenderDevice {
 public:
  virtual ~RenderDevice();
  RenderDevice(const RenderDevice&) = delete;
  RenderDevice& operator=(const RenderDevice&) = delete;

  /// Draws one frame (a window device also shows it). The render step of the frame loop calls this.
  void Render();
  /// Changes the size drawn at, in pixels, and the Screen's and the interface's with it; sizes below one
  /// pixel are refused with an error.
  void Resize(int width, int height);

  /// Frames rendered since the device was made.
  int64_t FrameCount() const { return frameCount_; }
  /// The camera the last frame was drawn through; null when there was none or it is gone since.
  Camera* LastCamera() const;
  /// Width and height in pixels of what each frame covers.
  glm::ivec2 ViewportSize() const { return viewportSize_; }

  /// The last frame's pixels, rows from the top; empty from a device that draws nothing.
  virtual RgbaImage ReadPixels() = 0;
  /// Waits until the GPU has done everything asked of it so far, so a frame can be timed; returns at once
  /// without a GPU.
  virtual void Finish() = 0;

 protected:
  /// Takes the size in pixels (at least one each way) and sets the Screen's and the interface's to it.
  RenderDevice(int width, int height);

  /// Draws the frame through the camera (null: the skybox colour and the interface only).
  virtual void DrawFrame(Camera* camera) = 0;
  /// The size changed to the one given, already checked.
  virtual void OnResize(int width, int height) = 0;

 private:
  int64_t frameCount_ = 0;
  Ref<Camera> lastCamera_;
  glm::ivec2 viewportSize_{0, 0};
};

}  // namespace engine
