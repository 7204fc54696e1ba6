#pragma once

#include <memory>

namespace engine {
class Template;
struct AnimatorController;
}  // namespace engine

namespace Game::Zintar::Content {

/// The gift box's animator controller from animators/Giftbox.json, with the idle state telling the box when it is
/// entered; null, with an error, when the file does not read.
std::shared_ptr<const engine::AnimatorController> GiftboxController();

/// The lootbox popup, "LootBoxPopup": a window (900 × 960 canvas units, so it fits a landscape 1280 × 720 screen
/// and a portrait one) with the title, the gift box on its tappable area with the flash and the box's confetti, the
/// won picture and the popup's confetti in its place, and at the bottom the open button, the rewarded-video
/// button or the claim button; the close button in the corner.
const engine::Template& LootboxPopupTemplate();

}  // namespace Game::Zintar::Content
