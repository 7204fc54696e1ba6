#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/AppOptions.h"
#include "app/headless/HeadlessGame.h"
#include "app/headless/HeadlessMatches.h"
#include "app/window/WindowInput.h"
#include "content/ContentCheck.h"
#include "engine/base/Log.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/EventSystem.h"
#include "framework/log/QelLog.h"

namespace {

const std::string kProgram = "zintar";

/// Starts the first match, and the next one whenever the last has ended; false when one cannot be built.
bool KeepPlaying(app::HeadlessMatches& matches) {
  if (matches.Played() > 0 && matches.MatchRunning()) return true;
  if (matches.Played() > 0) engine::Log::Info(kProgram + ": " + matches.EndMatch());
  return matches.BeginMatch();
}

}  // namespace

int main(int argc, char** argv) {
  app::ParsedOptions parsed = app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.ok()) {
    std::fprintf(stderr, "%s: %s\n%s", kProgram.c_str(), parsed.error.c_str(), app::UsageText(kProgram).c_str());
    return 2;
  }
  const app::AppOptions& options = parsed.options;
  if (options.showHelp) {
    std::printf("%s", app::UsageText(kProgram).c_str());
    return 0;
  }
  if (options.logLevel) {
    Qelvane::Plugins::QelLog::QelLog::IsDebugModeOn = true;
    Qelvane::Plugins::QelLog::QelLog::MinimumLevel = *options.logLevel;
  }
  const bool screenshot = !options.screenshot.empty();
  // A screenshot needs no display: SDL's offscreen driver, unless the caller picked a driver.
  if (screenshot) setenv("SDL_VIDEODRIVER", "offscreen", 0);

  app::HeadlessGame game(options);
  engine::WindowDesc window;
  if (options.window) {
    window.width = options.window->width;
    window.height = options.window->height;
  }
  // Simulated frames of a screenshot run need not wait for a display's refresh.
  window.vsync = !screenshot;
  std::unique_ptr<engine::GlRenderDevice> opened = engine::GlRenderDevice::OpenWindow(window);
  if (opened == nullptr) {
    std::fprintf(stderr, "%s: no window could be opened; the reason is in the log\n", kProgram.c_str());
    return 1;
  }
  engine::GlRenderDevice& device = *opened;
  engine::RenderSystem render(game.GetEngine(), std::move(opened));
  engine::ui::EventSystem events(game.GetEngine());
  app::WindowInput input(game.GetEngine(), events.Input());

  const int refusedFields = Game::Zintar::Content::CheckContent();
  engine::Log::Info(kProgram + ": content check " +
                    (refusedFields == 0 ? std::string("passed") : std::to_string(refusedFields) + " field(s) failed"));
  app::HeadlessMatches matches(game, app::HumanShooter::Pointer);

  if (screenshot) {
    const long frames = app::HeadlessGame::FramesFor(options.seconds);
    for (long frame = 0; frame < frames; ++frame) {
      if (!KeepPlaying(matches)) return 1;
      game.Frame();
    }
    if (!device.ReadPixels().SavePng(options.screenshot)) return 1;
    engine::Log::Info(kProgram + ": wrote " + options.screenshot.string() + " after " + std::to_string(frames) +
                      " frames");
    return 0;
  }
  while (input.PumpEvents()) {
    if (!KeepPlaying(matches)) return 1;
    game.Frame();
  }
  engine::Log::Info(kProgram + ": window closed after " + std::to_string(game.Frames()) + " frames");
  return 0;
}
