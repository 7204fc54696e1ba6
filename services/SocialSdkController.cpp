/*
 * Starts the social network SDK once the backend handshake is done and lets other code wait until
 * it is up. StartSdk begins the start, InitCallback raises the shared event with the outcome, and
 * DoAfterSocialSdkInitialized either runs an action at once or hangs it on that event.
 */
#include "services/SocialSdkController.h"

#include <memory>

#include "core/config/GameConfig.h"
#include "core/gm/QelGm.h"
#include "engine/core/Time.h"
#include "engine/sdk/SocialNetworkSdk.h"

namespace Qelvane::Controllers {
namespace {

engine::Event<bool>& InitializedEvent() {
  static engine::Event<bool> event;
  return event;
}

}  // namespace

engine::EventView<bool> SocialSdkController::Initialized() { return InitializedEvent().View(); }

bool SocialSdkController::IsInitialized() { return engine::SocialNetworkSdk::Instance().IsInitialized(); }

void SocialSdkController::DoAfterSocialSdkInitialized(std::function<void()> action) {
  if (IsInitialized()) {
    action();
    return;
  }
  // A failed start leaves the action waiting for a later successful one.
  auto id = std::make_shared<uint64_t>(0);
  *id = InitializedEvent()
            .Subscribe([id, action = std::move(action)](bool succeeded) {
              if (!succeeded) return;
              InitializedEvent().Unsubscribe(*id);
              action();
            })
            .Release();
}

void SocialSdkController::Initialize() {
  // The callbacks here and in StartSdk capture this, so the controller must outlive both waits.
  Plugins::QelGameMaster::QelGm::DoAfterInitialized(std::function<void()>([this] { StartSdk(); }));
}

void SocialSdkController::StartSdk() {
  engine::SocialNetworkSdk& sdk = engine::SocialNetworkSdk::Instance();
  if (sdk.IsInitialized()) {
    OnInitialize();
    log_.Debug("Social SDK is already initialized.");
    return;
  }
  // The last callback stops scaled game time while the SDK hides the game.
  sdk.Init(Game::Scripts::Models::GameConfig::Instance().RemoteGameSettings.SocialAppId(), "en_US",
           [this] { InitCallback(); },
           [](bool isGameShown) { engine::Time::SetTimeScale(isGameShown ? 1.0f : 0.0f); });
}

void SocialSdkController::OnInitialize() {
  engine::SocialNetworkSdk::Instance().ActivateApp();
  log_.Info("Social SDK is initialized.");
}

void SocialSdkController::InitCallback() {
  log_.Debug(std::string("Social SDK start finished: ") + (IsInitialized() ? "up" : "down"));
  if (IsInitialized())
    OnInitialize();
  else
    log_.Error("Failed to Initialize the Social SDK");
  // Raised after OnInitialize, so waiting actions find the app already activated.
  InitializedEvent().Raise(IsInitialized());
}

}  // namespace Qelvane::Controllers
