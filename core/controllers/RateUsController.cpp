/*
 * Prepares the engine's rate dialog and chooses the store page it leads to. Initialize publishes
 * the app name, then translates the texts, then hands texts, conditions and address to the dialog
 * in one call. Show only forwards to that same dialog, so Initialize has to run first.
 */
#include "core/controllers/RateUsController.h"

#include <string_view>

#include "core/config/GameConfig.h"
#include "engine/device/AppInfo.h"
#include "engine/localization/GlobalTextParameters.h"
#include "engine/localization/Localization.h"
#include "engine/sdk/RateDialog.h"
#include "flow/GameController.h"

namespace Qelvane::Controllers {

void RateUsController::Initialize() {
  Log.Info("Initialize");
  const std::string appName = Game::Scripts::Models::GameConfig::Instance().AppName();
  // Neither a missing hub nor missing parameters stops the set-up; the dialog is still
  // initialised, only without the app name being set.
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
  // The title names the app through the global "AppName" parameter set above; there is no reject button. The
  // dialog draws left to right, so a right-to-left language's texts come in drawing order.
  engine::Localization& localization = engine::Localization::Current();
  // Translates first and reorders afterwards, because the right-to-left fix has to see the final
  // text and not the term's name.
  const auto text = [&localization](std::string_view term) {
    return localization.ApplyRightToLeftFix(localization.TranslateOrName(term));
  };
  engine::RateDialogTexts texts{text("RateUs/NativeTitle"), text("RateUs/NativeDescription"),
                                text("RateUs/RateButton"), text("RateUs/NotInterested"), ""};
  engine::RateDialogSettings settings;
  settings.useIosNativeReviewPrompt = true;
  // The store address is worked out at this moment, so the configuration behind it must be in
  // place before Initialize runs.
  dialog.Initialize(GetStoreUrl(), conditions, std::move(texts), settings);
}

void RateUsController::Show() { engine::RateDialog::Instance().Show(); }

std::string RateUsController::GetStoreUrl() const {
  switch (engine::AppInfo::Platform()) {
    case engine::RuntimePlatform::IPhonePlayer:
      // The suffix opens the query itself, which fits an address ending in "/app/id" and the id.
      // The Android address already carries "?id=" and is passed on as it is.
      return Game::Scripts::Models::GameConfig::Instance().StoreUrl() + "?action=write-review";
    case engine::RuntimePlatform::Android: return Game::Scripts::Models::GameConfig::Instance().StoreUrl();
    case engine::RuntimePlatform::Desktop: break;
  }
  return {};
}

}  // namespace Qelvane::Controllers
