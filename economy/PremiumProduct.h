#pragma once

#include <optional>

#include "economy/PremiumProductMetadata.h"
#include "engine/ui/Sprite.h"

namespace Game::Scripts::Models {

/// A product line as a shop card shows it: what it grants and its picture.
struct PremiumProduct {
  PremiumProductMetadata Metadata;
  /// None when the content has no picture for it.
  std::optional<engine::ui::Sprite> ProductSprite;
  /// The price a coin product's card shows; none for a pack's line, which has no price of its own.
  std::optional<float> Price;
};

}  // namespace Game::Scripts::Models
