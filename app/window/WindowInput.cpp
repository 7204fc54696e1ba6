#include "app/window/WindowInput.h"

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/ui/PointerInput.h"

namespace app {
namespace {

/// The mouse position in window points as a screen position in drawn pixels, y up.
engine::ui::Vector2 ToScreen(Uint32 windowId, int x, int y) {
  SDL_Window* window = SDL_GetWindowFromID(windowId);
  if (window == nullptr) return {static_cast<float>(x), static_cast<float>(y)};
  int points[2] = {1, 1};
  int pixels[2] = {1, 1};
  SDL_GetWindowSize(window, &points[0], &points[1]);
  SDL_GL_GetDrawableSize(window, &pixels[0], &pixels[1]);
  // High-density displays draw more pixels than the window has points.
  const float scaleX = points[0] > 0 ? static_cast<float>(pixels[0]) / static_cast<float>(points[0]) : 1.0f;
  const float scaleY = points[1] > 0 ? static_cast<float>(pixels[1]) / static_cast<float>(points[1]) : 1.0f;
  return {static_cast<float>(x) * scaleX, static_cast<float>(pixels[1]) - static_cast<float>(y) * scaleY};
}

}  // namespace

WindowInput::WindowInput(engine::Engine& engine, engine::ui::PointerInput& pointer)
    : engine_(engine), pointer_(pointer) {}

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
