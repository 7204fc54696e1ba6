/*
 * Resets IsSuccess on each opening, after the base open, and maps the close-button visibility call
 * onto the button container.
 */
#include "ui/overlays/AdsNotReadyOverlay.h"

#include "engine/core/GameObject.h"

namespace Game::Scripts::Views {

void AdsNotReadyOverlay::Open(const std::shared_ptr<Qelvane::Plugins::QelNavigation::Models::OverlayParams>& params) {
  OverlayView::Open(params);
  IsSuccess = false;
}

void AdsNotReadyOverlay::SetCloseButtonVisibility(bool willBeOpened) {
  if (engine::GameObject* container = ButtonContainer.Get()) container->SetActive(willBeOpened);
}

}  // namespace Game::Scripts::Views
