/*
 * Feeds hand-built SDL events to the window input and checks what comes out: focus and pause calls
 * on a probe component, samples in the pointer queue, and the return values that turn false when
 * the run should end. Events go straight to Handle, past SDL's own queue, so the keyboard and
 * focus tests need no window. The mouse tests open a real one of a known size, because positions
 * are converted from window coordinates to those of the drawn frame.
 */
#include "app/window/WindowInput.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/UiScreen.h"
#include "tests/framework/navigation/NavigationTestScene.h"
#include "tests/support/ProbeComponent.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using engine::ui::PointerSample;

// Only the type and the window event's kind are set; the window id stays 0.
SDL_Event WindowEvent(SDL_WindowEventID what) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = static_cast<Uint8>(what);
  return event;
}

// Takes x and y as SDL reports them, in window coordinates with y down from the top.
SDL_Event MouseButton(Uint32 type, Uint32 windowId, Uint8 button, int x, int y) {
  SDL_Event event{};
  event.type = type;
  event.button.windowID = windowId;
  event.button.button = button;
  event.button.x = x;
  event.button.y = y;
  return event;
}

// Here buttons is a mask of the buttons held, such as SDL_BUTTON_LMASK, not a button's index as in
// MouseButton.
SDL_Event MouseMotion(Uint32 windowId, Uint32 buttons, int x, int y) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.windowID = windowId;
  event.motion.state = buttons;
  event.motion.x = x;
  event.motion.y = y;
  return event;
}

// Member order matters: input is built from sim and pointer, so it comes after them, and log comes
// first so that it outlives the engine whose probe writes into it.
class WindowInputTest : public ::testing::Test {
 protected:
  std::vector<std::string> log;
  testing_support::SimulatedEngine sim;
  engine::ui::PointerInput pointer;
  app::WindowInput input{sim.engine, pointer};
};

TEST_F(WindowInputTest, FocusMinimiseAndCloseBecomeTheEnginesFocusPauseAndQuit) {
  engine::GameObject::Create("Probe")->AddComponent<testing_support::ProbeComponent>("Probe", log);
  sim.StepFrames(1);
  // Drops what the probe logged while starting up, leaving only the calls caused by the events
  // below.
  log.clear();

  EXPECT_TRUE(input.Handle(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)));
  EXPECT_TRUE(input.Handle(WindowEvent(SDL_WINDOWEVENT_MINIMIZED)));
  // A second minimise while paused is no second pause.
  EXPECT_TRUE(input.Handle(WindowEvent(SDL_WINDOWEVENT_MINIMIZED)));
  EXPECT_TRUE(input.IsPaused());
  EXPECT_TRUE(input.Handle(WindowEvent(SDL_WINDOWEVENT_RESTORED)));
  EXPECT_TRUE(input.Handle(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)));
  EXPECT_FALSE(input.IsPaused());
  EXPECT_EQ(log, (std::vector<std::string>{"Probe.OnFocus(false)", "Probe.OnPause(true)", "Probe.OnPause(false)",
                                           "Probe.OnFocus(true)"}));

  EXPECT_FALSE(input.Handle(WindowEvent(SDL_WINDOWEVENT_CLOSE)));
  // No close event waits in SDL's queue, so this false comes from the close handled just before:
  // the quit is remembered.
  EXPECT_FALSE(input.PumpEvents());
}

TEST_F(WindowInputTest, EscapeIsTheBackKeyAndItsSecondPressOnTheMainMenuEndsTheRun) {
  nav_test::Screens screens = nav_test::BuildScreens({.panels = {"MainMenuPanel"}});
  sim.StepFrames(1);
  screens.panels->ChangePanel("MainMenuPanel", nav_test::NavigationType::Queue, nav_test::PanelTransitionType::None);
  sim.StepFrames(2);
  SDL_Event escape{};
  escape.type = SDL_KEYDOWN;
  escape.key.keysym.sym = SDLK_ESCAPE;
  EXPECT_TRUE(input.Handle(escape));
  // The key takes effect through a frame of the engine, so each press is followed by a step before
  // PumpEvents is asked.
  sim.StepFrames(1);
  EXPECT_TRUE(input.PumpEvents()) << "one press on the main menu only arms the quit";
  // SDL marks the key-downs of a held key with a nonzero repeat. Had this one counted, it would
  // have been the second press and ended the run.
  escape.key.repeat = 1;
  EXPECT_TRUE(input.Handle(escape));
  sim.StepFrames(1);
  EXPECT_TRUE(input.PumpEvents()) << "a held key's repeats are no second press";
  escape.key.repeat = 0;
  input.Handle(escape);
  sim.StepFrames(1);
  EXPECT_FALSE(input.PumpEvents());
}

/// Opens a hidden 200 × 100 window on SDL's offscreen driver; closes it when done.
class OffscreenWindowTest : public WindowInputTest {
 protected:
  void SetUp() override {
    // Must come before the video subsystem starts, which is when SDL picks its driver; the 1
    // replaces a value already set.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "SDL's offscreen video driver is unavailable";
    window = SDL_CreateWindow("Test", 0, 0, 200, 100, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    id = SDL_GetWindowID(window);
  }
  void TearDown() override {
    // TearDown runs after a skipped or failed SetUp as well, when window may still be null.
    if (window != nullptr) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The screen size is static and outlives the test, so it is set again here to keep the sizes
    // chosen below from reaching later tests.
    engine::ui::UiScreen::SetSize(1080.0f, 1920.0f);
  }

  SDL_Window* window = nullptr;
  Uint32 id = 0;
};

TEST_F(OffscreenWindowTest, TheLeftButtonIsTheSingleTouchInPixelsWithYUp) {
  // Frame and window have the same size, so the scale is 1 and only the flip of y shows.
  engine::ui::UiScreen::SetSize(200.0f, 100.0f);

  input.Handle(MouseMotion(id, 0, 5, 5));  // hovering is no touch
  input.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, id, SDL_BUTTON_RIGHT, 5, 5));
  input.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, id, SDL_BUTTON_LEFT, 10, 20));
  input.Handle(MouseMotion(id, SDL_BUTTON_LMASK, 40, 30));
  // Releasing the right button during a left drag must not end the touch.
  input.Handle(MouseButton(SDL_MOUSEBUTTONUP, id, SDL_BUTTON_RIGHT, 40, 30));
  input.Handle(MouseButton(SDL_MOUSEBUTTONUP, id, SDL_BUTTON_LEFT, 50, 90));
  const std::vector<PointerSample> samples = pointer.Drain();

  // Six events leave three samples: the hover and both right button events add none. With a height
  // of 100, y = 20, 30 and 90 become 80, 70 and 10.
  ASSERT_EQ(samples.size(), 3u);
  EXPECT_EQ(samples[0].kind, PointerSample::Kind::Press);
  EXPECT_EQ(samples[0].position, (engine::ui::Vector2{10.0f, 80.0f}));
  EXPECT_EQ(samples[1].kind, PointerSample::Kind::Move);
  EXPECT_EQ(samples[1].position, (engine::ui::Vector2{40.0f, 70.0f}));
  EXPECT_EQ(samples[2].kind, PointerSample::Kind::Release);
  EXPECT_EQ(samples[2].position, (engine::ui::Vector2{50.0f, 10.0f}));
}

TEST_F(OffscreenWindowTest, TheMouseLandsWhereTheFrameStretchedOverTheWindowShowsIt) {
  // The game draws at a lower resolution than the window, or at a higher one, and each frame fills the window.
  struct Case {
    engine::ui::Vector2 drawn;
    engine::ui::Vector2 expected;
  };
  // The window is 200 × 100 and the click at (10, 20) lies 80 above its bottom. Drawn at 100 × 50
  // the scale is 0.5, giving (5, 40); at 400 × 200 it is 2, giving (20, 160).
  for (const Case& c : {Case{{100.0f, 50.0f}, {5.0f, 40.0f}}, Case{{400.0f, 200.0f}, {20.0f, 160.0f}}}) {
    engine::ui::UiScreen::SetSize(c.drawn.x, c.drawn.y);
    input.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, id, SDL_BUTTON_LEFT, 10, 20));
    // Drain empties the queue, so the second case sees its own press alone.
    const std::vector<PointerSample> samples = pointer.Drain();
    ASSERT_EQ(samples.size(), 1u);
    EXPECT_EQ(samples[0].position, c.expected) << "drawn at " << c.drawn.x << " x " << c.drawn.y;
  }
}

}  // namespace
