/*
 * Runs a render device in the engine's render phase for as long as the object lives.
 */
#include "engine/render/RenderSystem.h"

#include "engine/base/Log.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/Screen.h"

namespace engine {

RenderSystem::RenderSystem(Engine& engine, std::unique_ptr<RenderDevice> device)
    : engine_(engine), device_(std::move(device)) {
  if (device_ == nullptr) {
    Log::Error("The render system was given no device; frames are counted by a null device instead.");
    device_ = std::make_unique<NullRenderDevice>(Screen::Width(), Screen::Height());
  }
  // The hook captures this and uses device_, so the destructor removes it before the members are
  // destroyed.
  hook_ = engine_.AddHook(FramePhase::Render, [this] { device_->Render(); });
}

RenderSystem::~RenderSystem() { engine_.RemoveHook(hook_); }

}  // namespace engine
