#pragma once

#include "engine/base/Event.h"
#include "framework/navigation/BackKeyInput.h"

namespace engine {
class Engine;
}

namespace engine::ui {
class PointerInput;
}

union SDL_Event;

namespace app {

/// Turns the window's events into the engine's: the left mouse button is the single touch (press, drag and
/// release go to the pointer input, in the pixels the game draws, with y up), focus is the application's focus,
/// minimising pauses it until the window is restored, Escape is the device's back key, and closing the window
/// or the back key's quit (a second press on the main menu) asks to quit.
class WindowInput {
 public:
  /// The engine and the pointer input must outlive this; it hooks the back key into the engine's input step.
  WindowInput(engine::Engine& engine, engine::ui::PointerInput& pointer);

  /// Handles every waiting event; while minimised it waits for the window to come back. False once the window
  /// was closed.
  bool PumpEvents();
  /// Handles one event; false when it asks to quit.
  bool Handle(const SDL_Event& event);
  /// Whether the application is paused because the window is minimised.
  bool IsPaused() const { return paused_; }

 private:
  void SetPaused(bool paused);

  engine::Engine& engine_;
  engine::ui::PointerInput& pointer_;
  Qelvane::Plugins::QelNavigation::BackKeyInput backKey_;
  engine::Subscription quitRequested_;
  bool paused_ = false;
  bool quit_ = false;
};

}  // namespace app
