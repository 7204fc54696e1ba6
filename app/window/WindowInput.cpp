#include "app/window/WindowInput.h"

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/UiScreen.h"
#include "framework/navigation/Nav.h"

namespace app {
namespace {

/// The mouse position in window points as a screen position in the pixels the game draws, y up. Each frame is
/// stretched over the whole window, whatever the density of its display or the size the game draws at.
engine::ui::Vector2 ToScreen(Uint32 windowId, int x, int y) {
  const engine::ui::Vector2 drawn = engine::ui::UiScreen::Size();
  SDL_Window* window = SDL_GetWindowFromID(windowId);
  int points[2] = {0, 0};
  if (window != nullptr) SDL_GetWindowSize(window, &points[0], &points[1]);
  if (points[0] < 1 || points[1] < 1) return {static_cast<float>(x), drawn.y - static_cast<float>(y)};
  const float scaleX = drawn.x / static_cast<float>(points[0]);
  const float scaleY = drawn.y / static_cast<float>(points[1]);
  return {static_cast<float>(x) * scaleX, drawn.y - static_cast<float>(y) * scaleY};
}

}  // namespace

WindowInput::WindowInput(engine::Engine& engine, engine::ui::PointerInput& pointer)
    : engine_(engine),
      pointer_(pointer),
      backKey_(engine),
      quitRequested_(Qelvane::Plugins::QelNavigation::Nav::QuitRequested().Subscribe([this] { quit_ = true; })) {}

bool WindowInput::PumpEvents() {
  SDL_Event event;
  while (!quit_ && SDL_PollEvent(&event) != 0) Handle(event);
  // A minimised game draws nothing and runs no frames until it is restored.
  while (!quit_ && paused_ && SDL_WaitEvent(&event) != 0) Handle(event);
  return !quit_;
}

bool WindowInput::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_KEYDOWN:
      if (event.key.repeat == 0 && (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK))
        backKey_.Press();
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT)
        pointer_.Press(ToScreen(event.button.windowID, event.button.x, event.button.y));
      break;
    case SDL_MOUSEMOTION:
      if ((event.motion.state & SDL_BUTTON_LMASK) != 0)
        pointer_.Move(ToScreen(event.motion.windowID, event.motion.x, event.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT)
        pointer_.Release(ToScreen(event.button.windowID, event.button.x, event.button.y));
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: engine_.DispatchFocus(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: engine_.DispatchFocus(false); break;
        case SDL_WINDOWEVENT_MINIMIZED: SetPaused(true); break;
        case SDL_WINDOWEVENT_RESTORED: SetPaused(false); break;
        case SDL_WINDOWEVENT_CLOSE: quit_ = true; break;
        default: break;
      }
      break;
    default:
      break;
  }
  return !quit_;
}

void WindowInput::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  engine_.DispatchPause(paused);
}

}  // namespace app
