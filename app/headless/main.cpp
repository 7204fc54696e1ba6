/*
 * Runs the game without a window, either for a number of matches or for a stretch of simulated
 * time. Options are settled first, so help and usage errors return before the data folder is
 * locked or a game is built. Match mode prints one line per finished match, while the timed mode
 * just steps frames. Both modes poll for a quit signal and leave through QuitOnSignal. The exit
 * code is 2 for unusable options, 1 for a data folder in use, 0 for help or a completed run, and
 * otherwise the one belonging to the signal.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/QuitSignals.h"
#include "app/headless/HeadlessGame.h"
#include "app/headless/HeadlessMatches.h"
#include "content/ContentCheck.h"
#include "engine/ui/EventSystem.h"
#include "engine/base/Log.h"
#include "engine/prefs/DataFolderLock.h"
#include "framework/log/QelLog.h"

namespace {

const std::string kProgram = "zintar-headless";

/// Logs the quit a signal asked for; the exit code that reports it.
int QuitOnSignal(long frames) {
  const int signal = app::QuitSignals::Received();
  engine::Log::Info(kProgram + ": " + app::QuitSignals::Name(signal) + " received; quit after " +
                    std::to_string(frames) + " frames");
  return app::QuitSignals::ExitCode(signal);
}

// Printed after the shared usage text for help only; a parse error shows the usage without it.
const char* const kHeadlessHelp =
    "  --matches N         plays N matches through the game's own screens: a scripted player presses play on the\n"
    "                      main menu, opens a lootbox given for nothing (and closes one that needs a video) and,\n"
    "                      on the result panel, Continue when it is offered, else Home; a scripted finger takes\n"
    "                      the shots. Each match prints, once its result is booked, one line\n"
    "                      MATCH match= world= winner= turns= seconds= <side>_stages= _goals= _saves= _posts=\n"
    "                      _misses= (sides player, left, right) level= coins=, where world is the world the match\n"
    "                      was played in and level and coins are the saved values after the booking\n"
    "  --seed N            the same seed gives the same lines byte for byte\n";

}  // namespace

// Standard output carries the MATCH lines and nothing else; the log and every message go to standard error.
int main(int argc, char** argv) {
  app::ParsedOptions parsed = app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
  const std::string usage = app::UsageText(kProgram, app::Program::Headless);
  if (!parsed.ok()) {
    std::fprintf(stderr, "%s: %s\n%s", kProgram.c_str(), parsed.error.c_str(), usage.c_str());
    return 2;
  }
  const app::AppOptions& options = parsed.options;
  if (options.showHelp) {
    std::printf("%s%s", usage.c_str(), kHeadlessHelp);
    return 0;
  }
  // Options of the windowed game are refused rather than ignored. Help is tested earlier, so
  // asking for it together with one of these still prints the help.
  if (options.window || !options.screenshot.empty() || !options.screenshotsDir.empty()) {
    std::fprintf(stderr, "%s: --window, --screenshot and --screenshots are for the windowed game (zintar)\n",
                 kProgram.c_str());
    return 2;
  }
  // Without a level on the command line both log settings keep the values they already have.
  if (options.logLevel) {
    Qelvane::Plugins::QelLog::QelLog::IsDebugModeOn = true;
    Qelvane::Plugins::QelLog::QelLog::MinimumLevel = *options.logLevel;
  }

  // Held until exit, so a second game cannot play on this folder's save meanwhile.
  engine::DataFolderLock folderLock(options.dataDir);
  // Tested before the game is constructed, so a refused start never builds one on a folder another
  // game is using.
  if (folderLock.InUseElsewhere()) {
    std::fprintf(stderr, "%s: the data folder \"%s\" is in use by another running game; quit that one first, or "
                 "give this one another folder with --data-dir\n", kProgram.c_str(), options.dataDir.c_str());
    return 1;
  }
  // Locals are destroyed in reverse order: the event system goes before the game whose engine it
  // was given, and the folder lock goes last, after the game is gone.
  app::QuitSignals signals;
  app::HeadlessGame game(options);
  // The scripted player's presses reach the buttons through the event system, as a finger's would.
  engine::ui::EventSystem events(game.GetEngine());
  // Refused fields are only counted and logged; the run goes on with them.
  const int refusedFields = Game::Zintar::Content::CheckContent();
  engine::Log::Info(kProgram + ": content check " +
                    (refusedFields == 0 ? std::string("passed") : std::to_string(refusedFields) + " field(s) failed"));
  if (options.matches) {
    engine::Log::Info(kProgram + ": playing " + std::to_string(*options.matches) + " matches, data in " +
                      options.dataDir.string());
    app::HeadlessMatches matches(game);
    while (matches.Played() < *options.matches) {
      // The match gets the signal check as a callback, so it can ask for itself whether to stop.
      // An empty result is treated as a quit on a signal, and no line is printed for that match.
      const std::optional<std::string> line = matches.PlayMatch(&app::QuitSignals::Received);
      if (!line) return QuitOnSignal(game.Frames());
      std::printf("%s\n", line->c_str());
      // Output to a pipe or file is normally buffered in blocks; flushing lets a reader see each
      // match as it ends.
      std::fflush(stdout);
      // Tested after printing, so a match that did finish keeps its line. A signal seen here
      // decides the exit code even when this was the last match asked for.
      if (app::QuitSignals::Received() != 0) return QuitOnSignal(game.Frames());
    }
    engine::Log::Info(kProgram + ": quit after " + std::to_string(game.Frames()) + " frames");
    return 0;
  }
  const long frames = app::HeadlessGame::FramesFor(options.seconds);
  engine::Log::Info(kProgram + ": running " + std::to_string(frames) + " frames (" + std::to_string(options.seconds) +
                    " simulated seconds), data in " + options.dataDir.string());
  for (long frame = 0; frame < frames; ++frame) {
    // Polled between frames, so a frame under way is completed before the quit.
    if (app::QuitSignals::Received() != 0) return QuitOnSignal(game.Frames());
    game.Frame();
  }
  engine::Log::Info(kProgram + ": quit after " + std::to_string(frames) + " frames");
  return 0;
}
