#pragma once

#include <memory>

#include "framework/navigation/models/PanelView.h"

namespace Game::Scripts::Views::Panels {

/// The first screen (content type "LoadingPanel"), shown from the root's start until the hub changes to the main
/// menu. When it opens it records the language the game started in with the hub.
class LoadingPanel : public Qelvane::Plugins::QelNavigation::Models::PanelView {
 public:
  using PanelView::Open;
  /// Opens and records the localization's current language and code as the hub's initial ones.
  void Open(const std::shared_ptr<Qelvane::Plugins::QelNavigation::Models::PanelParams>& params) override;
  /// Hides the screen and reports closed.
  void Close() override;
};

}  // namespace Game::Scripts::Views::Panels
