#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/AppOptions.h"
#include "app/headless/HeadlessGame.h"
#include "app/headless/HeadlessMatches.h"
#include "engine/ui/EventSystem.h"
#include "tests/support/TempFolder.h"

namespace {

// Everything the game keeps beyond one bring-up (static events, delayed actions, registries) must let go of the
// first game's objects, so a second game in the same process comes up and plays as the first did.
TEST(HeadlessGameLifetimeTest, TheGameComesUpPlaysAMatchAndTearsDownTwiceInOneProcess) {
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    testing_support::TempFolder folder;
    app::AppOptions options;
    options.dataDir = folder.Path();
    options.seed = 7;
    options.reachability = app::Reachability::Offline;
    app::HeadlessGame game(options);
    // The scripted player presses play and its finger shoots through the event system.
    engine::ui::EventSystem events(game.GetEngine());
    app::HeadlessMatches matches(game);
    const std::string line = matches.PlayMatch([] { return false; }).value_or("no line");
    EXPECT_TRUE(line.starts_with("MATCH ")) << line;
    EXPECT_NE(line.find(" winner="), std::string::npos) << line;
    EXPECT_EQ(line.find(" winner=none"), std::string::npos) << line;
  }
}

// Probing for a sound card costs start-up time and memory; the headless game plays its sounds on a silent device,
// even where a device would open.
TEST(HeadlessGameLifetimeTest, TheHeadlessGameOpensNoSoundDevice) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  testing_support::TempFolder folder;
  app::AppOptions options;
  options.dataDir = folder.Path();
  options.reachability = app::Reachability::Offline;
  app::HeadlessGame game(options);
  for (int frame = 0; frame < 30; ++frame) game.Frame();
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

}  // namespace
