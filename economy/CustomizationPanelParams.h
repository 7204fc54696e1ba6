#pragma once

#include <memory>

#include "economy/CustomizationItemData.h"
#include "framework/navigation/models/PanelParams.h"

namespace Game::Scripts::Models {

/// The request that opens the customization screen on one tab, with its item list at a scroll position.
class CustomizationPanelParams : public Qelvane::Plugins::QelNavigation::Models::PanelParams {
 public:
  /// Content type "CustomizationPanel", queued, no transition.
  CustomizationPanelParams(CustomizationTypes customizationType, float scrollPosition);

  /// The tab to open; a kind with a tab, so never Stadium.
  CustomizationTypes CustomizationType = CustomizationTypes::Hat;
  /// The item list's vertical normalised position; 1 is the top. The screen writes it back as the list scrolls.
  float ScrollPosition = 1.0f;

  /// A copy of the whole request.
  std::shared_ptr<Qelvane::Plugins::QelNavigation::Models::PanelParams> CreateShallowCopy() const override;
};

}  // namespace Game::Scripts::Models
