#pragma once

namespace engine {
class GameObject;
class Template;
}  // namespace engine
namespace Qelvane::Plugins::QelNavigation {
class PanelManager;
}
namespace Game::Scripts::Controllers {
class TutorialController;
}
namespace Game::Scripts::Views::Panels {
class MainMenuPanel;
}

namespace Game::Zintar::Content {

/// The upgrade screen, "UpgradePanel": its title, the coin counter and the home button at the top, and the column of
/// five upgrade rows (picture, title, description, level bar and the buy button with the price or the free label),
/// short enough for a 1280 × 720 landscape screen and narrow enough for a portrait one. It holds the guided step that
/// offers the shooting-power row for free.
const engine::Template& UpgradePanelTemplate();

/// The rewarded upgrade popup, "RewardedUpgradePopup": a window with its title, the offered upgrade's row, the
/// video button and the close button.
const engine::Template& RewardedUpgradePopupTemplate();

/// The main menu's upgrades button above the play button, with its badge and its level gate (it names the required
/// level until the player reaches it), and the guided step that points at it. The menu shows the button only while
/// the upgrades are on.
void AddUpgradesButton(engine::GameObject& root, ::Game::Scripts::Views::Panels::MainMenuPanel& menu);

/// Lists the screens' guided steps on the tutorial controller in the order they run: the upgrades button of the
/// main menu, then the free shooting-power row of the upgrade screen. Called once the panels are installed.
void InstallTutorialSteps(::Game::Scripts::Controllers::TutorialController& tutorials,
                          Qelvane::Plugins::QelNavigation::PanelManager& panels);

}  // namespace Game::Zintar::Content
