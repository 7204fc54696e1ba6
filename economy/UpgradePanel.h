#pragma once

#include <memory>

#include "engine/base/Event.h"
#include "engine/core/Ref.h"
#include "framework/navigation/models/PanelView.h"

namespace Game::Scripts::Views::Elements {
class UpgradeItemListElement;
}

namespace Game::Scripts::Views::Panels {

/// The upgrade screen ("UpgradePanel"): one row per offer of its UpgradePanelParams, made when it opens and
/// destroyed once it has closed. The bottom banner stays hidden while it shows, also after a popup showed it.
class UpgradePanel : public Qelvane::Plugins::QelNavigation::Models::PanelView {
 public:
  /// The rows' list (authored).
  engine::Ref<Elements::UpgradeItemListElement> UpgradeItemList;

  using PanelView::Open;
  /// Hides the banner, makes the request's rows and opens; another request leaves the list empty.
  void Open(const std::shared_ptr<Qelvane::Plugins::QelNavigation::Models::PanelParams>& params) override;
  /// Stops hiding the banner, hides the screen and reports closed.
  void Close() override;
  /// Reports closed, then destroys the rows.
  void OnClosed() override;

  /// The home button: back to the main menu.
  void OnHomeButtonClicked();

 private:
  engine::Subscription allPopupsClosed_;
};

}  // namespace Game::Scripts::Views::Panels
