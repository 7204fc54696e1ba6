#pragma once

#include "framework/navigation/models/OverlayParams.h"

namespace Game::Scripts::Models::NavParams {

/// A request for the shared "LoadingOverlay", with its close button and background, animated or not.
class LoadingOverlayParams : public Qelvane::Plugins::QelNavigation::Models::OverlayParams {
 public:
  /// The content type it opens.
  static constexpr const char* kContentType = "LoadingOverlay";

  /// With animationEnabled false the overlay appears and disappears at once.
  explicit LoadingOverlayParams(bool animationEnabled) : OverlayParams(kContentType, false, true, animationEnabled) {}
};

}  // namespace Game::Scripts::Models::NavParams
