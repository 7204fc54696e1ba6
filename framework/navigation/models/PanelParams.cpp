/*
 * Builds panel requests and copies them.
 */
#include "framework/navigation/models/PanelParams.h"

namespace Qelvane::Plugins::QelNavigation::Models {

PanelParams::PanelParams(std::string contentType, Models::NavigationType navigationType,
                         Models::PanelTransitionType transitionType)
    : ContentParams(std::move(contentType)), TransitionType(transitionType), NavigationType(navigationType) {}

// This copies only the PanelParams part, so a subclass that does not override it loses its own
// fields in the copy.
std::shared_ptr<PanelParams> PanelParams::CreateShallowCopy() const { return std::make_shared<PanelParams>(*this); }

}  // namespace Qelvane::Plugins::QelNavigation::Models
