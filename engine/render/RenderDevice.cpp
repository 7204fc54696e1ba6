/*
 * Keeps the state render devices share: the frame count, the last camera and a viewport size
 * mirrored to Screen and the interface. Render updates its records before calling DrawFrame, and
 * Resize does so before OnResize, so a derived device finds them current.
 */
#include "engine/render/RenderDevice.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiScreen.h"

namespace engine {
namespace {

void ApplyScreenSize(glm::ivec2 size) {
  Screen::SetResolution(size.x, size.y);
  ui::UiScreen::SetSize(static_cast<float>(size.x), static_cast<float>(size.y));
}

}  // namespace

RenderDevice::RenderDevice(int width, int height) : viewportSize_(std::max(1, width), std::max(1, height)) {
  // OnResize is not called here, since a virtual call from this constructor cannot reach the
  // derived device.
  ApplyScreenSize(viewportSize_);
}

RenderDevice::~RenderDevice() = default;

void RenderDevice::Render() {
  Camera* camera = Camera::Main();
  lastCamera_ = camera;
  ++frameCount_;
  DrawFrame(camera);
}

void RenderDevice::Resize(int width, int height) {
  if (width < 1 || height < 1) {
    std::string message = "A render device cannot be resized to ";
    message += std::to_string(width);
    message += " x ";
    message += std::to_string(height);
    message += " pixels; it keeps its size.";
    Log::Error(message);
    return;
  }
  viewportSize_ = {width, height};
  ApplyScreenSize(viewportSize_);
  OnResize(width, height);
}

Camera* RenderDevice::LastCamera() const { return lastCamera_.Get(); }

}  // namespace engine
