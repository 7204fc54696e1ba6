#pragma once

namespace engine {
class Template;
}

namespace Game::Zintar::Content {

/// The first screen, "LoadingPanel": an opaque backdrop with the game's name and a loading line whose dots count.
const engine::Template& LoadingPanelTemplate();

/// The home screen, "MainMenuPanel": the coin counter at the top left, the level bar at the top centre, the shop
/// entry and the settings dropdown (sound, vibration, language) at the top right and the play button at the bottom
/// centre, all pinned to the screen's edges so portrait and landscape screens keep them in view.
const engine::Template& MainMenuPanelTemplate();

}  // namespace Game::Zintar::Content
