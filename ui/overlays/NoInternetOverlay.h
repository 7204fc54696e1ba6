#pragma once

#include <memory>

#include "engine/base/Event.h"
#include "framework/navigation/models/OverlayView.h"

namespace Game::Scripts::Views {

/// The "NoInternetOverlay": tells the player that an action needs a connection, and closes itself as soon as the
/// connection comes back. It listens to connectivity only while it is open.
class NoInternetOverlay final : public Qelvane::Plugins::QelNavigation::Models::OverlayView {
 public:
  /// The base open, then it follows the connection status.
  void Open(const std::shared_ptr<Qelvane::Plugins::QelNavigation::Models::OverlayParams>& params) override;
  /// The base close, then it stops following the connection status.
  void Close() override;

 private:
  void OnConnectionStatusChanged(bool connected);

  engine::Subscription statusChanged_;
};

}  // namespace Game::Scripts::Views
