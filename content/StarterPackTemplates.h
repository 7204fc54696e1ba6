#pragma once

namespace engine {
class GameObject;
class Template;
}  // namespace engine

namespace Game::Zintar::Content {

/// The plain starter pack, "StarterPackPanel": a window (900 × 1000 canvas units, so it fits a landscape 1280 × 720
/// screen and a portrait one) with the limited-offer title, the countdown, the coins, the value lines, the original
/// cost and the buy button with its price; the close button in the corner leads back to the main menu.
const engine::Template& StarterPackPanelTemplate();

/// The premium starter pack, "PremiumShopStarterPackPanel": the same window with the pack's ball and bonus, and two
/// styles (0 and 1) that each carry their own countdown.
const engine::Template& PSStarterPackPanelTemplate();

/// The main menu's starter-pack button pinned to the parent's left edge: hidden until the offer is due, it shows the
/// offer line and the countdown and opens the starter pack.
void AddStarterPackButton(engine::GameObject& parent);

}  // namespace Game::Zintar::Content
