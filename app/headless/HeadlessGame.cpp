#include "app/headless/HeadlessGame.h"

#include <cmath>
#include <utility>

#include "app/AppOptions.h"
#include "app/headless/GameScene.h"
#include "content/audio/AudioContent.h"
#include "core/config/DeploymentSettings.h"
#include "core/config/QelGameConfig.h"
#include "engine/base/DateTime.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "engine/localization/ContentFolder.h"
#include "engine/localization/GlobalTextParameters.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "flow/GameController.h"

namespace app {
namespace {

engine::ReachabilityMode ToMode(Reachability reachability) {
  switch (reachability) {
    case Reachability::Offline: return engine::ReachabilityMode::Offline;
    case Reachability::Online: return engine::ReachabilityMode::Online;
    case Reachability::System: break;
  }
  return engine::ReachabilityMode::System;
}

/// Seeds the generator before anything draws from it; returns the start of the simulated time.
int64_t SeedAndStart(const AppOptions& options) {
  if (options.seed) engine::Random::Global().InitState(*options.seed);
  // Simulated time starts at the real time, so the save's dates mean what they say across runs.
  return engine::DateTime::UtcNowFromSystem().Ticks();
}

}  // namespace

HeadlessGame::HeadlessGame(const AppOptions& options, std::unique_ptr<engine::audio::AudioBackend> sound)
    : clock_(SeedAndStart(options)),
      engine_(clock_),
      prefs_(engine_, engine::SqlitePreferenceStore::Open(options.dataDir)),
      localization_(engine::ContentFolder() / "localization"),
      audio_(engine_, std::move(sound)) {
  Game::Zintar::Content::Audio::InstallAudioContent(audio_);
  engine::Device::Install(engine::DesktopDeviceServices(options.dataDir, ToMode(options.reachability)));
  Qelvane::Models::QelGameConfig::SetDeploymentSettings(
      Qelvane::Models::DeploymentSettings::LoadOrCreate(options.dataDir), options.backendUrl);
  http_.SetBaseUrl(Qelvane::Models::QelGameConfig::QelReportingServerUrl());
  // The root's creation brings the application's core up (the save is loaded); the scene follows, so that it is in
  // place when the root starts on the first frame and opens the first screen.
  engine::GameObject* root = engine::GameObject::Create("GameController");
  root->AddComponent<engine::GlobalTextParameters>();
  root->AddComponent<Game::Scripts::Controllers::GameController>();
  InstallGameScene();
}

long HeadlessGame::FramesFor(double seconds) {
  return std::lround(std::ceil(seconds / kFrameSeconds - 1e-9));
}

HeadlessGame::~HeadlessGame() { engine_.DispatchQuit(); }

void HeadlessGame::Frame(double seconds) {
  pacer_.Advance(seconds);
  engine_.Frame();
  ++frames_;
}

}  // namespace app
