#pragma once

namespace Qelvane::Plugins::QelNavigation {
class PanelManager;
}

namespace Game::Zintar::Content {

/// Builds the game flow's full-screen panels under the panel manager's object, inactive, and registers each in the
/// default variation under its content type: "LoadingPanel", "MainMenuPanel", "InGamePanel", "GameOverPanel",
/// "CustomizationPanel", "QuestPanel" and the starter packs "StarterPackPanel" and "PremiumShopStarterPackPanel".
/// Called once per panel manager, before it starts.
void InstallPanelScreens(Qelvane::Plugins::QelNavigation::PanelManager& panels);

}  // namespace Game::Zintar::Content
