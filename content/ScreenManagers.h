#pragma once

namespace Qelvane::Plugins::QelNavigation {
class OverlayManager;
class PanelManager;
class PopupManager;
}  // namespace Qelvane::Plugins::QelNavigation

namespace Game::Zintar::Content {

/// The three screen managers of the scene; each lives as long as the scene's "Screens" object.
struct ScreenManagers {
  Qelvane::Plugins::QelNavigation::PanelManager* Panels = nullptr;
  Qelvane::Plugins::QelNavigation::PopupManager* Popups = nullptr;
  Qelvane::Plugins::QelNavigation::OverlayManager* Overlays = nullptr;
};

/// Creates the "Screens" canvas (a 1080 × 1920 portrait reference, matched half by width and half by height) with
/// the panel, popup and overlay managers in that order, each with its fade image or dimming background, and builds
/// every authored screen under them: the game flow's panels and the shared popups and overlays. Owned by the scene;
/// the managers start with the next frame.
ScreenManagers InstallScreenManagers();

}  // namespace Game::Zintar::Content
