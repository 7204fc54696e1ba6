#pragma once

#include <string>

#include "framework/navigation/models/PopupParams.h"

namespace Qelvane::Plugins::QelNavigation::Models {

/// A request for a popup that prepares its content before it shows, behind a loading overlay.
class AsyncPopupParams : public PopupParams {
 public:
  /// The overlay shown while the content is prepared unless another one is named.
  static constexpr const char* kDefaultLoadingOverlay = "LoadingOverlay";

  /// The background image is on; an empty overlay type keeps "LoadingOverlay".
  explicit AsyncPopupParams(std::string contentType, int waitTimeInSeconds = -1, bool showLoadingOverlay = true,
                            const std::string& loadingOverlayContentType = {},
                            Models::NavigationType navigationType = Models::NavigationType::Queue,
                            OpeningAnimation customOpeningAnimation = {}, bool forceShow = false);
  /// Takes the content type, navigation, opening animation and ForceShow of a plain request, with the
  /// background image and the "LoadingOverlay" overlay on; the close callback is not carried over.
  AsyncPopupParams(const PopupParams& popupParams, int waitTimeInSeconds);

  /// Seconds the preparation may take before the popup closes itself; -1 for no limit.
  int WaitTimeInSeconds = -1;
  /// Whether an overlay shows while the content is prepared.
  bool ShowLoadingOverlay = true;
  /// The content type of that overlay.
  std::string LoadingOverlayContentType = kDefaultLoadingOverlay;
};

}  // namespace Qelvane::Plugins::QelNavigation::Models
