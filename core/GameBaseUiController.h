#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Qelvane::Plugins::QelNavigation::Models {
class ContentBase;
}

namespace Qelvane::Controllers {

/// Registers the four system screens every part of the game shares with the navigation managers when it is
/// created. Set the views on the inactive object, then activate it.
class GameBaseUiController : public engine::Component {
 public:
  using View = engine::Ref<Plugins::QelNavigation::Models::ContentBase>;

  /// The interface variation the screens are registered under.
  std::string Variation = "Default";
  /// The "GeneralInfoPopup" view.
  View GeneralInfoPopupView;
  /// The "UpdateRequiredPopup" view.
  View UpdateRequiredPopupView;
  /// The "LoadingOverlay" view.
  View LoadingOverlayView;
  /// The "NoInternetOverlay" view.
  View NoInternetOverlayView;

 protected:
  void OnCreate() override;
};

}  // namespace Qelvane::Controllers
