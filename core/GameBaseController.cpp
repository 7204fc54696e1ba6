/*
 * Runs the application's root object from creation to quit. OnCreate brings the core up, and
 * OnStart queues the remaining work behind two gates: an available connection starts the backend
 * handshake and then the services, while ready remote settings mark the root initialised. That
 * flag releases the actions waiting in DoAfterInitialized, among them the client version check.
 * Pause, focus and quit are passed on as events kept outside the object, with pause and focus held
 * back until the first frame has finished.
 */
#include "core/GameBaseController.h"

#include <cmath>
#include <exception>
#include <string>
#include <typeinfo>

#include "core/CoreBringUp.h"
#include "core/InternetConnectionController.h"
#include "core/config/GameConfig.h"
#include "core/controllers/RateUsController.h"
#include "core/gm/QelGm.h"
#include "core/gm/QelGmLiveTune.h"
#include "core/gm/QelGmPlayerStats.h"
#include "core/models/QelPlayerData.h"
#include "core/remote/QelRemoteSettingsProvider.h"
#include "engine/base/Log.h"
#include "engine/base/NumberFormat.h"
#include "engine/base/TypeName.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/localization/GlobalTextParameters.h"
#include "engine/render/FrameRate.h"
#include "engine/render/Screen.h"
#include "framework/coroutine/CoroutineController.h"
#include "framework/navigation/Nav.h"
#include "framework/navigation/PopupManager.h"
#include "services/AnalyticsController.h"
#include "services/AttributionController.h"
#include "services/PlayerProgressController.h"
#include "services/SocialSdkController.h"

namespace Qelvane::Controllers {
namespace {

struct RootEvents {
  engine::Event<bool> initialized;
  engine::Event<bool> pauseStateChanged;
  engine::Event<bool> focusStateChanged;
  engine::Event<> applicationQuit;
};

// Created on first use, so a subscriber can bind however early it runs, and the events outlive any
// single root.
RootEvents& Events() {
  static RootEvents events;
  return events;
}

// The stamp needs the loaded stats; before the gate opens there is no saved state to stamp.
void StampLastActiveAt() {
  if (Plugins::QelGameMaster::QelGmPlayerStats::IsInitialized())
    Models::QelPlayerData::SetLastActiveAt(engine::Time::UtcNow());
}

}  // namespace

engine::EventView<bool> GameBaseController::Initialized() { return Events().initialized.View(); }
engine::EventView<bool> GameBaseController::PauseStateChanged() { return Events().pauseStateChanged.View(); }
engine::EventView<bool> GameBaseController::FocusStateChanged() { return Events().focusStateChanged.View(); }
engine::EventView<> GameBaseController::ApplicationQuit() { return Events().applicationQuit.View(); }

void GameBaseController::RaisePauseStateChanged(bool paused) { Events().pauseStateChanged.Raise(paused); }
void GameBaseController::RaiseFocusStateChanged(bool hasFocus) { Events().focusStateChanged.Raise(hasFocus); }
void GameBaseController::RaiseApplicationQuit() { Events().applicationQuit.Raise(); }

void GameBaseController::SetIsInitialized(bool value) {
  // An unchanged value raises nothing. The flag is set before the event because the handlers
  // queued by DoAfterInitialized read it when they are called.
  if (isInitialized_ == value) return;
  isInitialized_ = value;
  Events().initialized.Raise(value);
}

// Runs the action at once on an initialised root; otherwise it waits for the event and runs one
// time.
void GameBaseController::DoAfterInitialized(std::function<void()> action) {
  if (isInitialized_) {
    action();
    return;
  }
  // The root holds the handler's token, so a root destroyed before it initialises takes its actions with it;
  // the handler drops its own token the first time it sees the root initialised.
  const uint64_t key = nextAfterInitializedKey_++;
  afterInitialized_.emplace(
      key, Events().initialized.Subscribe(GetHandle(), [this, key, action = std::move(action)](bool) {
        // The event is also raised when the flag turns false, so the handler checks the root's own
        // flag and stays queued until it is true.
        if (!isInitialized_) return;
        afterInitialized_.erase(key);
        action();
      }));
}

engine::GlobalTextParameters* GameBaseController::GlobalTextParameters() const {
  return globalTextParameters_.Get();
}

void GameBaseController::OnCreate() {
  using Plugins::QelCoroutine::CoroutineController;
  // Set before the core comes up, so OnPause and OnFocus raise nothing until the action queued
  // below clears it.
  firstFrame_ = true;
  Log.SetComponentName(engine::DemangledName(typeid(*this)));
  CoroutineController::DoAfterFixedUpdate(
      GetHandle(),
      [this] {
        firstFrame_ = false;
        engine::Log::Error("First frame finished!");
      },
      std::nullopt, true);
  engine::FrameRate::SetTarget(60);
  // The certificate check of secure requests is engine/net's own and always on.
  GetGameObject().KeepAcrossSceneLoads();
  globalTextParameters_ = GetComponent<engine::GlobalTextParameters>();
  BringUpCore();
  // Has to follow BringUpCore, which creates the backend modules. OnDestroy removes this same
  // handler.
  Plugins::QelGameMaster::QelGm::LiveTune()->QualitySettingsApplied().Subscribe(
      this, &GameBaseController::OnQualitySettingsApplied);
}

void GameBaseController::OnQualitySettingsApplied(int qualitySetting) {
  const Plugins::QelGameMaster::QelGmLiveTune& tuner = *Plugins::QelGameMaster::QelGm::LiveTune();
  // Setting 10 gives 18/18, the full initial size; setting 1 gives 0.5, so 1920 x 1080 becomes 960
  // x 540. The factor applies to the initial size, not the current one, so repeated changes do not
  // add up.
  const float multiplier = static_cast<float>(qualitySetting + 8) / 18.0f;
  const int width = static_cast<int>(std::nearbyint(multiplier * static_cast<float>(tuner.InitialWidth())));
  const int height = static_cast<int>(std::nearbyint(multiplier * static_cast<float>(tuner.InitialHeight())));
  engine::Screen::SetResolution(width, height);
  std::string line = "QualitySetting: " + std::to_string(qualitySetting);
  line += "Multiplier: ";
  line += engine::NumberFormat::FormatFloat(multiplier);
  Log.Debug(line);
  line = "Resolution is set. W: " + std::to_string(width);
  line += ", H: ";
  line += std::to_string(height);
  Log.Debug(line);
}

void GameBaseController::OnStart() {
  using Game::Scripts::Controllers::PlayerProgressController;
  PlayerProgressController::Instance().Initialize();
  // This action and the next hold a reference to the root instead of this, so a gate that opens
  // after the root is gone does nothing.
  InternetConnectionController::DoAfterConnectionAvailable(
      [root = engine::Ref<GameBaseController>(this)] {
        if (root) root->OnConnectionAvailable();
      });
  Plugins::QelGameMaster::QelGm::RemoteSettings().DoAfterInitialized(
      [root = engine::Ref<GameBaseController>(this)] {
        if (root) root->SetIsInitialized(true);
      });
  // Works whichever comes first: if the root is already initialised by now, the check runs at
  // once, otherwise it waits for the event.
  DoAfterInitialized([this] { OnPostInitialize(); });
}

void GameBaseController::OnConnectionAvailable() {
  // Subscription mode is set only by a handshake reply, so this first connection always starts the handshake.
  if (!Game::Scripts::Models::GameConfig::Instance().IsSubscriptionModeActive())
    Plugins::QelGameMaster::QelGm::Initialize();
  // Queued whether or not a handshake was started above, and run after a fixed update, so the
  // services do not start inside the connection callback.
  Plugins::QelCoroutine::CoroutineController::DoAfterFixedUpdate(
      GetHandle(), [this] { StartServices(); }, std::nullopt, true);
}

void GameBaseController::StartServices() {
  AttributionController::Instance().Initialize();
  Game::Scripts::Controllers::AnalyticsController::Instance().Initialize();
  // The social SDK starts last and inside its own guard: a standard exception from it is logged,
  // and the two services before it have already been initialised.
  try {
    SocialSdkController::Instance().Initialize();
  } catch (const std::exception& exception) {
    engine::Log::Error(std::string("The social-network SDK did not start: ") + exception.what());
  }
}

// Reached through DoAfterInitialized, so the remote settings are ready before the minimum client
// version is read from them.
void GameBaseController::OnPostInitialize() {
  RateUsController::Instance().Initialize();
  const float minClientVersion = Game::Scripts::Models::GameConfig::Instance().RemoteGameSettings.MinClientVersion();
  if (!Models::QelGameConfig::IsClientOlderThan(minClientVersion)) return;
  Log.Warning("Min Client Version requirement does NOT satisfied!");
  Plugins::QelNavigation::PopupManager* popups = Plugins::QelNavigation::Nav::Popup();
  // Without a popup manager the outdated client is only logged and the root carries on.
  if (popups == nullptr) {
    engine::Log::Error("There is no popup manager to show \"UpdateRequiredPopup\" on.");
    return;
  }
  popups->Register("UpdateRequiredPopup", Plugins::QelNavigation::Models::NavigationType::Stack);
}

void GameBaseController::OnDestroy() {
  // Takes back the subscription made in OnCreate; with no tuner there is nothing to unsubscribe
  // from.
  if (Plugins::QelGameMaster::QelGmLiveTune* tuner = Plugins::QelGameMaster::QelGm::LiveTune())
    tuner->QualitySettingsApplied().Unsubscribe(this, &GameBaseController::OnQualitySettingsApplied);
}

void GameBaseController::OnPause(bool paused) {
  // Comes before the first-frame test, so a pause during the first frame still records the time
  // although no event goes out. Resuming does not stamp.
  if (paused) StampLastActiveAt();
  if (firstFrame_) {
    Log.Info("On first frame. Will not fire Pause event.");
    return;
  }
  RaisePauseStateChanged(paused);
}

// Follows the first-frame rule of OnPause, but a loss of focus leaves the last-active time alone.
void GameBaseController::OnFocus(bool hasFocus) {
  if (firstFrame_) {
    Log.Info("On first frame. Will not fire Focus event.");
    return;
  }
  RaiseFocusStateChanged(hasFocus);
}

// Stamped before the event, so the quit save carries the quit time.
void GameBaseController::OnQuit() {
  StampLastActiveAt();
  RaiseApplicationQuit();
}

}  // namespace Qelvane::Controllers
