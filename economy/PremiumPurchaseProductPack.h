#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "economy/PremiumProduct.h"
#include "engine/ui/Sprite.h"

namespace Game::Scripts::Models {

/// A pack as the shop shows it: its lines with their pictures, the id it is taken under and its price.
struct PremiumPurchaseProductPack {
  std::vector<PremiumProduct> Products;
  /// Never filled: the shop shows the VIP pack's own thumbnail.
  std::optional<engine::ui::Sprite> thumbnailImage;
  std::string id;
  /// The price shown, in the store's currency.
  float price = 0.0f;

  /// The first line of that type; none when there is none. Valid while the pack is unchanged.
  PremiumProduct* GetProduct(std::string_view type);
};

}  // namespace Game::Scripts::Models
