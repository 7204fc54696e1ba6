/*
 * Builds the request that opens the customization screen, fixing the content type, queueing and
 * transition so a caller chooses just the tab and scroll position.
 */
#include "economy/CustomizationPanelParams.h"

namespace Game::Scripts::Models {

using Qelvane::Plugins::QelNavigation::Models::NavigationType;
using Qelvane::Plugins::QelNavigation::Models::PanelTransitionType;

CustomizationPanelParams::CustomizationPanelParams(CustomizationTypes customizationType, float scrollPosition)
    : PanelParams("CustomizationPanel", NavigationType::Queue, PanelTransitionType::None),
      CustomizationType(customizationType),
      ScrollPosition(scrollPosition) {}

std::shared_ptr<Qelvane::Plugins::QelNavigation::Models::PanelParams> CustomizationPanelParams::CreateShallowCopy()
    const {
  // Copies as the derived type, so tab and scroll position survive a base pointer.
  return std::make_shared<CustomizationPanelParams>(*this);
}

}  // namespace Game::Scripts::Models
