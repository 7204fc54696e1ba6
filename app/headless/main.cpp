#include <cstdio>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/headless/HeadlessGame.h"
#include "app/headless/HeadlessMatches.h"
#include "content/ContentCheck.h"
#include "engine/base/Log.h"
#include "framework/log/QelLog.h"

int main(int argc, char** argv) {
  const std::string program = "zintar-headless";
  app::ParsedOptions parsed = app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.ok()) {
    std::fprintf(stderr, "%s: %s\n%s", program.c_str(), parsed.error.c_str(), app::UsageText(program).c_str());
    return 2;
  }
  const app::AppOptions& options = parsed.options;
  if (options.showHelp) {
    std::printf("%s", app::UsageText(program).c_str());
    return 0;
  }
  if (options.window || !options.screenshot.empty() || !options.screenshotsDir.empty()) {
    std::fprintf(stderr, "%s: --window, --screenshot and --screenshots are for the windowed game (zintar)\n",
                 program.c_str());
    return 2;
  }
  if (options.logLevel) {
    Qelvane::Plugins::QelLog::QelLog::IsDebugModeOn = true;
    Qelvane::Plugins::QelLog::QelLog::MinimumLevel = *options.logLevel;
  }

  app::HeadlessGame game(options);
  const int refusedFields = Game::Zintar::Content::CheckContent();
  engine::Log::Info(program + ": content check " +
                    (refusedFields == 0 ? std::string("passed") : std::to_string(refusedFields) + " field(s) failed"));
  if (options.matches) {
    engine::Log::Info(program + ": playing " + std::to_string(*options.matches) + " matches, data in " +
                      options.dataDir.string());
    app::HeadlessMatches matches(game);
    while (matches.Played() < *options.matches) {
      const std::string line = matches.PlayMatch();
      std::printf("%s\n", line.c_str());
      std::fflush(stdout);
    }
    engine::Log::Info(program + ": quit after " + std::to_string(game.Frames()) + " frames");
    return 0;
  }
  const long frames = app::HeadlessGame::FramesFor(options.seconds);
  engine::Log::Info(program + ": running " + std::to_string(frames) + " frames (" + std::to_string(options.seconds) +
                    " simulated seconds), data in " + options.dataDir.string());
  for (long frame = 0; frame < frames; ++frame) game.Frame();
  engine::Log::Info(program + ": quit after " + std::to_string(frames) + " frames");
  return 0;
}
