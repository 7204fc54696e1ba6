#pragma once

#include "engine/base/Event.h"

namespace Qelvane::Plugins::QelNavigation {

class OverlayManager;
class PanelManager;
class PopupManager;

/// The entry through which all code reaches the screen managers, and the device back key's handler.
class Nav final {
 public:
  Nav() = delete;

  /// The content type of the main menu, where the back key leads and where it quits.
  static constexpr const char* kMainMenuPanel = "MainMenuPanel";

  /// The scene's panel manager, found on first use and looked up again once destroyed; null without one (while
  /// the scene is torn down, for instance). Valid until the end of the frame.
  static PanelManager* Panel();
  /// The scene's popup manager; see Panel.
  static PopupManager* Popup();
  /// The scene's overlay manager; see Panel.
  static OverlayManager* Overlay();

  /// The back key: closes the active popup when it has a close button, and that press ends there; otherwise,
  /// away from the main menu, changes to it (never while a match is running); on the main menu, a second press
  /// within 1000 ms asks the application to quit.
  static void HandleEscapeButton();
  /// Raised when the back key asks the application to quit; the window ends the run on it.
  static engine::EventView<> QuitRequested();
};

}  // namespace Qelvane::Plugins::QelNavigation
