/*
 * Builds asynchronous popup requests, either from separate values or from a plain popup request.
 * Both constructors pass true as the last base argument, whatever the plain request held.
 */
#include "framework/navigation/models/AsyncPopupParams.h"

#include <utility>

namespace Qelvane::Plugins::QelNavigation::Models {

AsyncPopupParams::AsyncPopupParams(std::string contentType, int waitTimeInSeconds, bool showLoadingOverlay,
                                   const std::string& loadingOverlayContentType, Models::NavigationType navigationType,
                                   OpeningAnimation customOpeningAnimation, bool forceShow)
    : PopupParams(std::move(contentType), navigationType, std::move(customOpeningAnimation), forceShow, true),
      WaitTimeInSeconds(waitTimeInSeconds),
      ShowLoadingOverlay(showLoadingOverlay) {
  if (!loadingOverlayContentType.empty()) LoadingOverlayContentType = loadingOverlayContentType;
}

// The base fields are passed one by one so that last flag can be forced on. The overlay members
// keep their defaults, so a plain request wrapped here also gets a loading overlay.
AsyncPopupParams::AsyncPopupParams(const PopupParams& popupParams, int waitTimeInSeconds)
    : PopupParams(popupParams.ContentType, popupParams.NavigationType, popupParams.CustomOpeningAnimation,
                  popupParams.ForceShow, true),
      WaitTimeInSeconds(waitTimeInSeconds) {}

}  // namespace Qelvane::Plugins::QelNavigation::Models
