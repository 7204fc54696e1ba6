#pragma once

#include "framework/navigation/models/OverlayView.h"

namespace Game::Scripts::Views {

/// The notice over the screen while the leagues popup brings its boards up to date; it only opens and closes.
class LeaderboardLoadingOverlay : public Qelvane::Plugins::QelNavigation::Models::OverlayView {};

}  // namespace Game::Scripts::Views
