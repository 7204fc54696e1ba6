/*
 * Creates the push client after the backend handshake and decides when the device registers for
 * notifications. Initialize waits for the game settings and passes them to Start, which either
 * registers the device at once or, on iOS, listens for opened panels until the player has answered
 * the permission popup. The stored PushAsked flag links these steps: two of the popup's buttons
 * set it, and its change ends the listening. SendNotification and AskForPermission need the
 * client, so both refuse until Start has created it.
 */
#include "services/PushNotificationController.h"

#include <vector>

#include "core/gm/QelGm.h"
#include "core/gm/QelGmGameSettings.h"
#include "core/models/CustomizableButtonParams.h"
#include "core/models/PlayerData.h"
#include "core/models/navparams/GeneralInformationPopupParams.h"
#include "engine/base/Log.h"
#include "engine/localization/Localization.h"
#include "engine/ui/Sprite.h"
#include "framework/navigation/Nav.h"
#include "framework/navigation/PanelManager.h"
#include "framework/navigation/PopupManager.h"
#include "framework/stats/BaseStat.h"
#include "framework/stats/StatMap.h"
#include "services/QelPushNotification.h"

namespace Game::Scripts::Controllers {
namespace {

using Models::PlayerData;
using Models::NavParams::GeneralInformationPopupParams;
using Qelvane::Plugins::QelGameMaster::QelGm;
using Qelvane::Plugins::QelGameMaster::QelGmGameSettings;
using Qelvane::Plugins::QelNavigation::Nav;
using Qelvane::Plugins::QelPush::QelPushNotification;

constexpr const char* kGameOverPanel = "GameOverPanel";

void CloseInfoPopup() {
  if (auto* popups = Nav::Popup()) popups->Close(GeneralInformationPopupParams::kContentType);
}

std::string Translate(const char* term) { return engine::Localization::Current().TranslateOrName(term); }

}  // namespace

// Constructor and destructor are defined here because client_ is a unique_ptr to a class the
// header only declares; destroying it needs the full type from QelPushNotification.h.
PushNotificationController::PushNotificationController() = default;

PushNotificationController::~PushNotificationController() = default;

void PushNotificationController::Initialize() {
  if (initializeCalled_) {
    engine::Log::Warning("The push controller was started again; the second start was ignored.");
    return;
  }
  // Set before the handshake is awaited, so a second call is refused even while the first is still
  // waiting for its settings.
  initializeCalled_ = true;
  QelGm::DoAfterInitialized(
      [this](const engine::json::Object&, const QelGmGameSettings& gameSettings) { Start(gameSettings); });
}

void PushNotificationController::Start(const QelGmGameSettings& gameSettings) {
  // Both switches must be on. With either off no client is created and IsInitialized stays false.
  if (!PushEnabled.Get() || !gameSettings.PushEnabled()) return;
  client_ = std::make_unique<QelPushNotification>();
  // Subscribed before any registration below, so that attributes raised in answer to it are passed
  // on.
  attributesSubscription_ = client_->PushAttributesAvailable().Subscribe(
      [this](std::string pushServiceId, std::string pushToken) { OnPushAttributesAvailable(pushServiceId, pushToken); });
  if (Platform == engine::RuntimePlatform::IPhonePlayer) {
    if (PlayerData::PushAsked()) return;
    pushAskedSubscription_ = Qelvane::Plugins::QelStats::FindStat(&PlayerData::Stats(), "PushAsked")
                                 .Changed()
                                 .Subscribe([this] { OnPushAskedChanged(); });
    if (auto* panels = Nav::Panel())
      panelOpenedSubscription_ =
          panels->Opened().Subscribe([this](std::string activeContent) { OnPanelOpened(activeContent); });
    return;
  }
  // Android and the desktop register without asking; a device registered earlier asks the SDK for nothing more.
  if (QelPushNotification::RegisteredToPushNotification()) return;
  client_->RegisterForPushNotifications();
  client_->SetSubscription(true);
}

void PushNotificationController::SendNotification(const std::string& templateKey, engine::TimeSpan delay,
                                                  const engine::json::Object* extraParams) {
  QelPushNotification* client = Instance().Client();
  if (client == nullptr) {
    engine::Log::Error("PushNotificationController is NOT initialized!");
    return;
  }
  client->SchedulePushNotification(templateKey, delay, extraParams);
}

void PushNotificationController::AskForPermission() {
  if (!PushEnabled.Get()) return;
  if (client_ == nullptr) {
    engine::Log::Error("PushNotificationController is NOT initialized!");
    return;
  }
  if (PlayerData::PushAsked()) return;
  auto* popups = Nav::Popup();
  if (popups == nullptr) {
    Log.Error("No popup manager to ask for push permission; the player is asked after a later match.");
    return;
  }
  std::vector<Models::CustomizableButtonParams> buttons;
  // Accepting and declining both store PushAsked, which ends the offers. Later only closes the
  // popup, so the next game over panel that fits the interval asks again.
  buttons.emplace_back(Translate(kYesTerm), kAcceptColor, [this] {
    PlayerData::SetPushAsked(true);
    if (client_ != nullptr) {
      client_->RegisterForPushNotifications();
      client_->SetSubscription(true);
    }
    CloseInfoPopup();
  });
  buttons.emplace_back(Translate(kLaterTerm), kLaterColor, [] { CloseInfoPopup(); });
  buttons.emplace_back(Translate(kNoThanksTerm), kNoThanksColor, [] {
    PlayerData::SetPushAsked(true);
    CloseInfoPopup();
  });
  popups->Register(std::make_shared<GeneralInformationPopupParams>(
      Translate(kDescriptionTerm), engine::ui::Sprite{kIconSprite, {128.0f, 128.0f}}, false, std::move(buttons)));
}

void PushNotificationController::OnPanelOpened(const std::string& activeContent) {
  if (activeContent != kGameOverPanel) return;
  const int interval = PermissionInterval.Get();
  // A remote value of 0 or below would divide by zero; such a value turns the offer off.
  if (interval <= 0) {
    Log.Debug("permissionInterval " + std::to_string(interval) + " offers no permission prompt");
    return;
  }
  // With an interval of 5, a count of 10 leaves no remainder and asks, while 12 leaves 2 and does
  // not.
  if (PlayerData::Instance().TotalPlayCount() % interval == 0) AskForPermission();
}

void PushNotificationController::OnPushAskedChanged() {
  // A change of the stat is not enough by itself: the handlers are dropped only when the flag is
  // now true.
  if (!PlayerData::PushAsked()) return;
  pushAskedSubscription_.Reset();
  panelOpenedSubscription_.Reset();
}

void PushNotificationController::OnPushAttributesAvailable(const std::string& pushServiceId,
                                                           const std::string& pushToken) {
  // The event is static, so listeners need no controller instance to subscribe to it.
  pushAttributesAvailable_.Raise(pushServiceId, pushToken);
}

bool PushNotificationController::IsPushAttributesAvailable() {
  // Reads the stored player data and not the client, so it can answer before Start has run.
  return !PlayerData::PushServiceId().empty() && !PlayerData::PushToken().empty();
}

// Keeps client_ and initializeCalled_: an existing client can still schedule notifications, and a
// later Initialize is still ignored.
void PushNotificationController::Dispose() {
  attributesSubscription_.Reset();
  pushAskedSubscription_.Reset();
  panelOpenedSubscription_.Reset();
}

}  // namespace Game::Scripts::Controllers
