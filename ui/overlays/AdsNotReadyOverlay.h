#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "framework/navigation/models/OverlayView.h"

namespace engine {
class GameObject;
}

namespace Game::Scripts::Views {

/// The "AdsNotReadyOverlay": tells the player that the video did not load. Its buttons sit in a container
/// shown in place of a close button, and its close always reports no success to the opener.
class AdsNotReadyOverlay final : public Qelvane::Plugins::QelNavigation::Models::OverlayView {
 public:
  /// Holds the overlay's buttons.
  engine::Ref<engine::GameObject> ButtonContainer;

  /// The base open; the outcome is no success.
  void Open(const std::shared_ptr<Qelvane::Plugins::QelNavigation::Models::OverlayParams>& params) override;
  /// Shows or hides the button container.
  void SetCloseButtonVisibility(bool willBeOpened) override;
};

}  // namespace Game::Scripts::Views
