/*
 * Hands the popup and overlay views to their navigation managers when the component is created.
 * Every registration goes through one checking helper, so a missing view costs only its own screen
 * and a missing manager both of its screens, each logged by name.
 */
#include "core/GameBaseUiController.h"

#include "engine/base/Log.h"
#include "framework/navigation/Nav.h"
#include "framework/navigation/OverlayManager.h"
#include "framework/navigation/PopupManager.h"
#include "framework/navigation/models/ContentBase.h"

namespace Qelvane::Controllers {
namespace {

namespace nav = Plugins::QelNavigation;

void Register(nav::ContentManagerBase* manager, const char* contentType, const GameBaseUiController::View& view,
              const std::string& variation) {
  // Tested before the view is dereferenced below; returning after the log lets the remaining
  // screens still register.
  if (manager == nullptr || !view) {
    engine::Log::Error(std::string("The system screen \"") + contentType +
                       "\" is not registered: its view or its manager is missing.");
    return;
  }
  manager->AddDefinition(contentType, *view.Get(), variation);
}

}  // namespace

void GameBaseUiController::OnCreate() {
  nav::PopupManager* popups = nav::Nav::Popup();
  Register(popups, "GeneralInfoPopup", GeneralInfoPopupView, Variation);
  Register(popups, "UpdateRequiredPopup", UpdateRequiredPopupView, Variation);
  nav::OverlayManager* overlays = nav::Nav::Overlay();
  Register(overlays, "LoadingOverlay", LoadingOverlayView, Variation);
  Register(overlays, "NoInternetOverlay", NoInternetOverlayView, Variation);
}

}  // namespace Qelvane::Controllers
