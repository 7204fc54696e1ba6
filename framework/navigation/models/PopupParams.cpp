/*
 * Fills in a popup request in one step: the content type goes to the base, and the string and the
 * animation callable are moved on rather than copied again.
 */
#include "framework/navigation/models/PopupParams.h"

#include <utility>

namespace Qelvane::Plugins::QelNavigation::Models {

PopupParams::PopupParams(std::string contentType, Models::NavigationType navigationType,
                         OpeningAnimation customOpeningAnimation, bool forceShow, bool showBackgroundImage)
    : ContentParams(std::move(contentType)),
      NavigationType(navigationType),
      CustomOpeningAnimation(std::move(customOpeningAnimation)),
      ForceShow(forceShow),
      ShowBackgroundImage(showBackgroundImage) {}

}  // namespace Qelvane::Plugins::QelNavigation::Models
