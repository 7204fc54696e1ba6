#pragma once

namespace engine {
class Template;
}

namespace Game::Zintar::Content {

/// The customization screen, "CustomizationPanel": the tab bar across the top (hats, jerseys, balls, environments,
/// VIP packs), the item list or the pack list below it, the equipped pack's bonus and the home button. The lists
/// are one column centred on the screen, so they fit a landscape 1280 × 720 screen and a portrait one.
const engine::Template& CustomizationPanelTemplate();

/// An item tile showing affordability and the level a locked item needs.
const engine::Template& CustomizationTileTemplate();
/// An item tile whose buy button always answers, for while the premium shop is up.
const engine::Template& FullPurchaseTileTemplate();
/// A VIP pack card.
const engine::Template& PackCardTemplate();

}  // namespace Game::Zintar::Content
