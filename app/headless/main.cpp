#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "framework/log/QelLog.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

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
    std::printf("%s", app::UsageText(program).c_str());
    return 0;
  }
  if (options.logLevel) {
    Qelvane::Plugins::QelLog::QelLog::IsDebugModeOn = true;
    Qelvane::Plugins::QelLog::QelLog::MinimumLevel = *options.logLevel;
  }

  if (options.seed) engine::Random::Global().InitState(*options.seed);

  engine::VirtualClock clock;
  engine::Engine engine(clock);
  engine::PlayerPrefs prefs(engine, engine::SqlitePreferenceStore::Open(options.dataDir));
  const long frames = std::lround(std::ceil(options.seconds / kFrameSeconds - 1e-9));
  engine::Log::Info(program + ": running " + std::to_string(frames) + " frames (" + std::to_string(options.seconds) +
                    " simulated seconds), data in " + options.dataDir.string());
  for (long frame = 0; frame < frames; ++frame) {
    clock.Advance(kFrameSeconds);
    engine.Frame();
  }
  engine.DispatchQuit();
  engine::Log::Info(program + ": quit after " + std::to_string(frames) + " frames");
  return 0;
}
