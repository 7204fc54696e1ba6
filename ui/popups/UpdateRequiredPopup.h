#pragma once

#include <memory>

#include "framework/navigation/models/PopupView.h"

namespace Game::Scripts::Views {

/// The "UpdateRequiredPopup": this client is older than the backend allows, so the only way on is the store.
/// It has no close button and stays open after sending the player to the store page.
class UpdateRequiredPopup final : public Qelvane::Plugins::QelNavigation::Models::PopupView {
 public:
  /// Seconds of real time between the press and the store page, so the press is seen first.
  static constexpr float kStoreOpenDelay = 0.5f;

  /// The base open; the outcome is no success.
  void Open(const std::shared_ptr<Qelvane::Plugins::QelNavigation::Models::PopupParams>& params) override;
  /// Opens the configured store's page of the game after kStoreOpenDelay; every press opens it once.
  void OnOkButtonClick();
};

}  // namespace Game::Scripts::Views
