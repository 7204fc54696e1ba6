#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "content/ContentCheck.h"
#include "core/config/DeploymentSettings.h"
#include "core/config/QelGameConfig.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Clock.h"
#include "engine/base/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "engine/localization/GlobalTextParameters.h"
#include "engine/net/HttpClient.h"
#include "engine/net/WallClockPacer.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "flow/GameController.h"
#include "framework/log/QelLog.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

engine::ReachabilityMode ToMode(app::Reachability reachability) {
  switch (reachability) {
    case app::Reachability::Offline: return engine::ReachabilityMode::Offline;
    case app::Reachability::Online: return engine::ReachabilityMode::Online;
    case app::Reachability::System: break;
  }
  return engine::ReachabilityMode::System;
}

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

  // Simulated time starts at the real time, so the save's dates mean what they say across runs.
  engine::VirtualClock clock(engine::DateTime::UtcNowFromSystem().Ticks());
  engine::Engine engine(clock);
  engine::PlayerPrefs prefs(engine, engine::SqlitePreferenceStore::Open(options.dataDir));
  engine::Device::Install(engine::DesktopDeviceServices(options.dataDir, ToMode(options.reachability)));
  Qelvane::Models::QelGameConfig::SetDeploymentSettings(
      Qelvane::Models::DeploymentSettings::LoadOrCreate(options.dataDir), options.backendUrl);
  engine::HttpClient http(engine, {.baseUrl = Qelvane::Models::QelGameConfig::QelReportingServerUrl()});
  engine::WallClockPacer pacer(clock, http);
  // The root's creation and start bring the whole application up.
  engine::GameObject* root = engine::GameObject::Create("GameController");
  root->AddComponent<engine::GlobalTextParameters>();
  root->AddComponent<Game::Scripts::Controllers::GameController>();
  const int refusedFields = Game::Zintar::Content::CheckContent();
  engine::Log::Info(program + ": content check " +
                    (refusedFields == 0 ? std::string("passed") : std::to_string(refusedFields) + " field(s) failed"));
  const long frames = std::lround(std::ceil(options.seconds / kFrameSeconds - 1e-9));
  engine::Log::Info(program + ": running " + std::to_string(frames) + " frames (" + std::to_string(options.seconds) +
                    " simulated seconds), data in " + options.dataDir.string());
  for (long frame = 0; frame < frames; ++frame) {
    pacer.Advance(kFrameSeconds);
    engine.Frame();
  }
  engine.DispatchQuit();
  engine::Log::Info(program + ": quit after " + std::to_string(frames) + " frames");
  return 0;
}
