/*
 * Counts back key presses and hands them to the navigation during the engine's input step.
 */
#include "framework/navigation/BackKeyInput.h"

#include <utility>

#include "framework/navigation/Nav.h"

namespace Qelvane::Plugins::QelNavigation {

BackKeyInput::BackKeyInput(engine::Engine& engine)
    : engine_(engine), hook_(engine_.AddHook(engine::FramePhase::Input, [this] { HandlePresses(); })) {}

BackKeyInput::~BackKeyInput() { engine_.RemoveHook(hook_); }

void BackKeyInput::HandlePresses() {
  // The count is taken and zeroed before the first call, so a press arriving during handling waits
  // for the next input step.
  for (int presses = std::exchange(pendingPresses_, 0); presses > 0; --presses) Nav::HandleEscapeButton();
}

}  // namespace Qelvane::Plugins::QelNavigation
