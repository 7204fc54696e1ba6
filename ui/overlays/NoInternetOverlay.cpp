/*
 * Ties the overlay's lifetime to connectivity: opening subscribes to the status event, a report of
 * a restored connection closes it, and closing drops the subscription.
 */
#include "ui/overlays/NoInternetOverlay.h"

#include "core/InternetConnectionController.h"

namespace Game::Scripts::Views {

void NoInternetOverlay::Open(const std::shared_ptr<Qelvane::Plugins::QelNavigation::Models::OverlayParams>& params) {
  OverlayView::Open(params);
  IsSuccess = false;
  statusChanged_ = Qelvane::Controllers::InternetConnectionController::StatusChanged().Subscribe(
      GetHandle(), [this](bool connected) { OnConnectionStatusChanged(connected); });
}

void NoInternetOverlay::Close() {
  OverlayView::Close();
  statusChanged_.Reset();
}

void NoInternetOverlay::OnConnectionStatusChanged(bool connected) {
  // A further loss changes nothing, as the overlay already shows.
  if (connected) CloseOverlay();
}

}  // namespace Game::Scripts::Views
