#pragma once

namespace engine {
class Template;
}

namespace Game::Zintar::Content {

/// The premium shop, "PremiumShopPopup": a window (1000 × 1000 canvas units, so it fits a landscape 1280 × 720
/// screen and a portrait one) with the coin counter, the title and the timed free coins at the top, the equipment offer block (pack
/// picture, ball, bonus, value texts, coins and price on its button), a row of four coin cards (picture, coins and
/// price on a button), the benefit strip at the bottom and the close button in the corner.
const engine::Template& PremiumShopPopupTemplate();

}  // namespace Game::Zintar::Content
