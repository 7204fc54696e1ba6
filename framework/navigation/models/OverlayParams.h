#pragma once

#include <string>
#include <utility>

#include "framework/navigation/models/ContentParams.h"

namespace Qelvane::Plugins::QelNavigation::Models {

/// A request for an overlay.
class OverlayParams : public ContentParams {
 public:
  explicit OverlayParams(std::string contentType, bool ignoreCloseButton = false, bool showBackgroundImage = true,
                         bool animationEnabled = true)
      : ContentParams(std::move(contentType)),
        IgnoreCloseButton(ignoreCloseButton),
        ShowBackgroundImage(showBackgroundImage),
        AnimationEnabled(animationEnabled) {}

  /// Carried for the overlay's own use; the manager and the base view do not read it.
  bool IgnoreCloseButton = false;
  /// With false the background still covers the screen, fully transparent.
  bool ShowBackgroundImage = true;
  /// Whether the overlay scales in on open and out on close.
  bool AnimationEnabled = true;
};

}  // namespace Qelvane::Plugins::QelNavigation::Models
