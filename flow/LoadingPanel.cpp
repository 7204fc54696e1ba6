/*
 * Opens through the base class first, then copies the current language and its code into the hub.
 * Without a hub the screen still opens and nothing is recorded. Close hides the screen before it
 * reports closed.
 */
#include "flow/LoadingPanel.h"

#include "engine/localization/Localization.h"
#include "flow/GameController.h"

namespace Game::Scripts::Views::Panels {

void LoadingPanel::Open(const std::shared_ptr<Qelvane::Plugins::QelNavigation::Models::PanelParams>& params) {
  PanelView::Open(params);
  Controllers::GameController* hub = Controllers::GameController::Instance();
  if (hub == nullptr) return;
  const engine::Localization& localization = engine::Localization::Current();
  hub->InitialSystemLanguage = localization.CurrentLanguage();
  hub->InitialSystemLanguageCode = localization.CurrentLanguageCode();
}

void LoadingPanel::Close() {
  PanelView::Close();
  OnClosed();
}

}  // namespace Game::Scripts::Views::Panels
