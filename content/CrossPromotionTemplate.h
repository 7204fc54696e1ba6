#pragma once

namespace engine {
class GameObject;
}

namespace Game::Zintar::Content {

/// The cross promotion on a screen: a panel at the left edge, halfway up, with the promoted game's looping video
/// (a 3:4 picture), its name and a play button; the video and the button open its store page. Hidden until a
/// promotion is ready and ads are active for the player.
engine::GameObject& PlaceCrossPromotion(engine::GameObject& screen);

}  // namespace Game::Zintar::Content
