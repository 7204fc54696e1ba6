#include "core/controllers/RateUsController.h"

#include "core/config/GameConfig.h"
#include "engine/device/AppInfo.h"
#include "engine/localization/GlobalTextParameters.h"
#include "engine/sdk/RateDialog.h"
#include "flow/GameController.h"

namespace Qelvane::Controllers {

void RateUsController::Initialize() {
  Log.Info("Initialize");
  const std::string appName = Game::Scripts::Models::GameConfig::Instance().AppName();
  if (Game::Scripts::Controllers::GameController* hub = Game::Scripts::Controllers::GameController::Instance()) {
    if (engine::GlobalTextParameters* parameters = hub->GlobalTextParameters()) {
      parameters->SetParameterValue("AppName", appName);
    } else {
      engine::Log::Error("RateUsController: the root object has no global text parameters; texts cannot name the app.");
    }
  }

  engine::RateDialog& dialog = engine::RateDialog::Instance();
  dialog.SetDebugMode(false);
  engine::RateDialogConditions conditions;
  conditions.requireInternetConnection = true;
  // The game has no term table yet, so each text is its term, as a missing term reads; no reject button.
  engine::RateDialogTexts texts{"RateUs/NativeTitle", "RateUs/NativeDescription", "RateUs/RateButton",
                                "RateUs/NotInterested", ""};
  engine::RateDialogSettings settings;
  settings.useIosNativeReviewPrompt = true;
  dialog.Initialize(GetStoreUrl(), conditions, std::move(texts), settings);
}

void RateUsController::Show() { engine::RateDialog::Instance().Show(); }

std::string RateUsController::GetStoreUrl() const {
  switch (engine::AppInfo::Platform()) {
    case engine::RuntimePlatform::IPhonePlayer:
      return Game::Scripts::Models::GameConfig::Instance().StoreUrl() + "?action=write-review";
    case engine::RuntimePlatform::Android: return Game::Scripts::Models::GameConfig::Instance().StoreUrl();
    case engine::RuntimePlatform::Desktop: break;
  }
  return {};
}

}  // namespace Qelvane::Controllers
