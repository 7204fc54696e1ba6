#pragma once

#include "engine/ui/Rect.h"

namespace engine {
class GameObject;
}

namespace Game::Zintar::Content {

/// The remove-ads button pinned to a point of the parent: a container that shows itself while the player sees
/// ads, holding the captioned button whose tap takes the ad-free pack.
engine::GameObject& PlaceNoAdsButton(engine::GameObject& parent, engine::ui::Vector2 anchor,
                                     engine::ui::Vector2 position);

}  // namespace Game::Zintar::Content
