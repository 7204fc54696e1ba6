#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "economy/PremiumProductMetadata.h"

namespace Game::Scripts::Models {

/// The lines a pack grants, in order.
struct PremiumProductPackMetadata {
  std::vector<PremiumProductMetadata> products;

  /// The first line of that type; none when there is none. Valid while the pack is unchanged.
  PremiumProductMetadata* GetProduct(std::string_view type);
};

}  // namespace Game::Scripts::Models
