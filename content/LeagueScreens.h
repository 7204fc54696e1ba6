#pragma once

namespace Qelvane::Plugins::QelNavigation {
class OverlayManager;
class PopupManager;
}  // namespace Qelvane::Plugins::QelNavigation

namespace Game::Zintar::Content {

/// Builds the league screens under the managers' objects, inactive, and registers each in the default variation
/// under its content type: the popup "LeaderboardPopup" and the overlays "LeaderboardLoadingOverlay",
/// "PlayerInfoOverlay" and "PlayerInfoUpgradesOverlay". Called once per pair of managers, before they start.
void InstallLeagueScreens(Qelvane::Plugins::QelNavigation::PopupManager& popups,
                          Qelvane::Plugins::QelNavigation::OverlayManager& overlays);

}  // namespace Game::Zintar::Content
