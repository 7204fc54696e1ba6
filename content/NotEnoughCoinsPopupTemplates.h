#pragma once

namespace engine {
class Template;
}

namespace Game::Zintar::Content {

/// The not-enough-coins popup, "NotEnoughCoinsPopup": a window (900 × 640 canvas units, so it fits a landscape
/// 1280 × 720 screen and a portrait one) with the title and the video offer (its two texts and the rewarded
/// button); the close button in the corner.
const engine::Template& NotEnoughCoinsPopupTemplate();

/// The alternative, "AlternativeNotEnoughCoinsPopup": the same window, taller (900 × 960), with the coin card of
/// the offered product (picture, buy text, price on its buy button) above the video offer.
const engine::Template& AlternativeNotEnoughCoinsPopupTemplate();

}  // namespace Game::Zintar::Content
