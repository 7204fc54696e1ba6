#include "engine/render/ScreenSizeFollower.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Screen.h"

namespace engine {

// The camera brain's step is the last before the render step, so the new size holds for the whole frame drawn.
ScreenSizeFollower::ScreenSizeFollower(Engine& engine, RenderDevice& device)
    : engine_(engine), device_(device), hook_(engine.AddHook(FramePhase::CameraBrain, [this] { Follow(); })) {}

ScreenSizeFollower::~ScreenSizeFollower() { engine_.RemoveHook(hook_); }

bool ScreenSizeFollower::Follow() {
  const glm::ivec2 wanted(Screen::Width(), Screen::Height());
  if (wanted == device_.ViewportSize()) return false;
  std::string message = "Frames are drawn at ";
  message += std::to_string(wanted.x);
  message += " x ";
  message += std::to_string(wanted.y);
  message += " pixels from now on.";
  Log::Info(message);
  device_.Resize(wanted.x, wanted.y);
  return true;
}

}  // namespace engine
