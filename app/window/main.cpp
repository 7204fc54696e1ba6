#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/AppOptions.h"
#include "app/QuitSignals.h"
#include "app/headless/HeadlessGame.h"
#include "app/headless/HeadlessMatches.h"
#include "app/window/ScreenshotRecorder.h"
#include "app/window/WindowInput.h"
#include "content/ContentCheck.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/base/FileAccess.h"
#include "engine/base/Log.h"
#include "engine/prefs/DataFolderLock.h"
#include "engine/render/FrameRate.h"
#include "engine/render/FrameRatePacer.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenSizeFollower.h"
#include "engine/ui/EventSystem.h"
#include "framework/log/QelLog.h"

namespace {

const std::string kProgram = "zintar";

/// What the window's options do, printed after the usage line.
const char* const kWindowHelp =
    "Plays matches in a window, one after another; drag with the left mouse button to aim and release to shoot.\n"
    "  --window WxH        size of the window in pixels (default 1280x720)\n"
    "  --screenshot PATH   no window on screen: plays --seconds simulated seconds (default 30) offscreen, the\n"
    "                      player's shots taken by a scripted finger so the picture shows a match under way,\n"
    "                      and writes the last frame drawn to PATH as a PNG\n"
    "  --screenshots DIR   the same offscreen run, writing DIR/<content type>.png the first time each panel,\n"
    "                      popup or overlay is fully open; before its first match the finger opens the\n"
    "                      customization screen and the premium shop so they are pictured too\n";

/// Real seconds since SDL started.
double RealSeconds() {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

/// The SDL window's swap interval and real time, for pacing its frames.
engine::FrameRatePacer::Platform SdlPacing() {
  return {[](int interval) { return SDL_GL_SetSwapInterval(interval) == 0; }, &RealSeconds,
          [](double seconds) { SDL_Delay(static_cast<Uint32>(seconds * 1000.0)); }};
}

/// Prints the line of every match booked since the last frame.
void PrintBookedMatches(app::HeadlessMatches& matches) {
  for (const std::string& line : matches.TakeLines()) std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

/// Logs the quit a signal asked for; the exit code that reports it.
int QuitOnSignal(long frames) {
  const int signal = app::QuitSignals::Received();
  engine::Log::Info(kProgram + ": " + app::QuitSignals::Name(signal) + " received; quit after " +
                    std::to_string(frames) + " frames");
  return app::QuitSignals::ExitCode(signal);
}

}  // namespace

// Standard output carries the MATCH lines and nothing else; the log and every message go to standard error.
int main(int argc, char** argv) {
  app::ParsedOptions parsed = app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
  const std::string usage = app::UsageText(kProgram, app::Program::Window);
  if (!parsed.ok()) {
    std::fprintf(stderr, "%s: %s\n%s", kProgram.c_str(), parsed.error.c_str(), usage.c_str());
    return 2;
  }
  const app::AppOptions& options = parsed.options;
  if (options.showHelp) {
    std::printf("%s%s", usage.c_str(), kWindowHelp);
    return 0;
  }
  const bool screenshot = !options.screenshot.empty();
  // A picture that cannot be written is refused now, not after the simulated seconds have been played.
  if (std::string reason; screenshot && !engine::ProbeWritableFile(options.screenshot, reason)) {
    std::fprintf(stderr, "%s: --screenshot cannot write '%s': it %s\n", kProgram.c_str(),
                 options.screenshot.string().c_str(), reason.c_str());
    return 2;
  }
  if (options.logLevel) {
    Qelvane::Plugins::QelLog::QelLog::IsDebugModeOn = true;
    Qelvane::Plugins::QelLog::QelLog::MinimumLevel = *options.logLevel;
  }
  const bool screenshots = !options.screenshotsDir.empty();
  const bool offscreen = screenshot || screenshots;
  // A screenshot needs no display: SDL's offscreen driver, unless the caller picked a driver.
  if (offscreen) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  // SIGTERM and SIGINT are ours in every mode, so they quit through the same path as closing the window.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  app::QuitSignals signals;

  // Held until exit, so a second game cannot play on this folder's save meanwhile.
  engine::DataFolderLock folderLock(options.dataDir);
  if (folderLock.InUseElsewhere()) {
    std::fprintf(stderr, "%s: the data folder \"%s\" is in use by another running game; quit that one first, or "
                 "give this one another folder with --data-dir\n", kProgram.c_str(), options.dataDir.c_str());
    return 1;
  }
  app::HeadlessGame game(options, std::make_unique<engine::audio::MixerAudioBackend>());
  // Landscape by default: the stage cameras frame the three shooters side by side.
  engine::WindowDesc window;
  window.width = 1280;
  window.height = 720;
  if (options.window) {
    window.width = options.window->width;
    window.height = options.window->height;
  }
  // Simulated frames of a screenshot run need not wait for a display's refresh.
  window.vsync = !offscreen && engine::FrameRate::VSync();
  std::unique_ptr<engine::GlRenderDevice> opened = engine::GlRenderDevice::OpenWindow(window);
  if (opened == nullptr) {
    std::fprintf(stderr, "%s: no window could be opened; the reason is in the log\n", kProgram.c_str());
    return 1;
  }
  engine::GlRenderDevice& device = *opened;
  engine::RenderSystem render(game.GetEngine(), std::move(opened));
  engine::ui::EventSystem events(game.GetEngine());
  app::WindowInput input(game.GetEngine(), events.Input());
  engine::ScreenSizeFollower screenSize(game.GetEngine(), device);

  const int refusedFields = Game::Zintar::Content::CheckContent();
  engine::Log::Info(kProgram + ": content check " +
                    (refusedFields == 0 ? std::string("passed") : std::to_string(refusedFields) + " field(s) failed"));
  // Nobody aims in a screenshot run, so the scripted finger shoots and the picture shows a match under way.
  app::HeadlessMatches matches(game, offscreen ? app::HumanShooter::Scripted : app::HumanShooter::Pointer);
  // The screens off the match loop are pictured too: the finger looks round the menu before its first match.
  if (screenshots) matches.TourMenu();

  if (offscreen) {
    std::unique_ptr<app::ScreenshotRecorder> recorder;
    if (screenshots)
      recorder = std::make_unique<app::ScreenshotRecorder>(options.screenshotsDir,
                                                           [&device] { return device.ReadPixels(); });
    const long frames = app::HeadlessGame::FramesFor(options.seconds);
    for (long frame = 0; frame < frames; ++frame) {
      if (app::QuitSignals::Received() != 0) return QuitOnSignal(game.Frames());
      game.Frame();
      PrintBookedMatches(matches);
      if (recorder != nullptr) recorder->FrameDrawn();
    }
    if (screenshots)
      engine::Log::Info(kProgram + ": wrote " + std::to_string(recorder->Written().size()) + " screen pictures to " +
                        options.screenshotsDir.string());
    if (!screenshot) return 0;
    if (!device.ReadPixels().SavePng(options.screenshot)) return 1;
    std::string line = kProgram;
    line += ": wrote ";
    line += options.screenshot.string();
    line += " after ";
    line += std::to_string(frames);
    line += " frames; the scripted finger swiped ";
    line += std::to_string(matches.ScriptedSwipes());
    line += " times";
    engine::Log::Info(line);
    return 0;
  }
  engine::FrameRatePacer pacer(SdlPacing());
  // The window's game runs on real time: each frame advances the clock by the time the one before took.
  double frameStart = RealSeconds();
  double frameSeconds = app::HeadlessGame::kFrameSeconds;
  while (input.PumpEvents()) {
    if (app::QuitSignals::Received() != 0) return QuitOnSignal(game.Frames());
    game.Frame(frameSeconds);
    PrintBookedMatches(matches);
    pacer.FramePresented();
    const double now = RealSeconds();
    frameSeconds = std::max(0.0, now - frameStart);
    frameStart = now;
  }
  engine::Log::Info(kProgram + ": window closed after " + std::to_string(game.Frames()) + " frames");
  return 0;
}
