#pragma once

#include "engine/core/Engine.h"

namespace Qelvane::Plugins::QelNavigation {

/// The device's back key (Escape on the desktop), bound to Nav::HandleEscapeButton. The bring-up creates one (its
/// constructor adds the input-step hook, its destructor removes it) and the window calls Press when the key goes
/// down. Presses are handled in the frame's input step, like pointer input, one HandleEscapeButton each.
class BackKeyInput {
 public:
  /// Hooks into the engine's input step; the engine must outlive it.
  explicit BackKeyInput(engine::Engine& engine);
  ~BackKeyInput();
  BackKeyInput(const BackKeyInput&) = delete;
  BackKeyInput& operator=(const BackKeyInput&) = delete;

  /// The back key went down; handled at the next input step.
  void Press() { ++pendingPresses_; }

 private:
  void HandlePresses();

  engine::Engine& engine_;
  engine::Engine::HookId hook_ = 0;
  int pendingPresses_ = 0;
};

}  // namespace Qelvane::Plugins::QelNavigation
