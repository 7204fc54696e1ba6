#include <cstdio>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/headless/HeadlessGame.h"
#include "app/headless/HeadlessMatches.h"
#include "content/ContentCheck.h"
#include "engine/ui/EventSystem.h"
#include "engine/base/Log.h"
#include "framework/log/QelLog.h"

namespace {

const char* const kHeadlessHelp =
    "  --matches N         plays N matches through the game's own screens: a scripted player presses play on the\n"
    "                      main menu and, on the result panel, Continue when it is offered, else Home; a scripted\n"
    "                      finger takes the shots. Each match prints, once its result is booked, one line\n"
    "                      MATCH match= world= winner= turns= seconds= <side>_stages= _goals= _saves= _posts=\n"
    "                      _misses= (sides player, left, right) level= coins=, where world is the world the match\n"
    "                      was played in and level and coins are the saved values after the booking\n"
    "  --seed N            the same seed gives the same lines byte for byte\n";

}  // namespace

int main(int argc, char** argv) {
  const std::string program = "zintar-headless";
  app::ParsedOptions parsed = app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.ok()) {
    std::fprintf(stderr, "%s: %s\n%s", program.c_str(), parsed.error.c_str(), app::UsageText(program).c_str());
    return 2;
  }
  const app::AppOptions& options = parsed.options;
  if (options.showHelp) {
    std::printf("%s%s", app::UsageText(program).c_str(), kHeadlessHelp);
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
  // The scripted player's presses reach the buttons through the event system, as a finger's would.
  engine::ui::EventSystem events(game.GetEngine());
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
