#pragma once

namespace engine {
class Template;
}

namespace Game::Zintar::Content {

/// The unlock popup, "UnlockPopup": a window (900 canvas units wide, 1000 tall with the shop button and 840
/// without, so it fits a landscape 1280 × 720 screen and a portrait one) with the title, the reward's picture and
/// its line, the use or the claim button, the shop button under them and the close button in the corner.
const engine::Template& UnlockPopupTemplate();

}  // namespace Game::Zintar::Content
