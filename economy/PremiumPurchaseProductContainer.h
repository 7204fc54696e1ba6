#pragma once

#include <tuple>
#include <vector>

#include "economy/PremiumPurchaseProductMetadata.h"

namespace Game::Scripts::Models {

/// The coin products as the "premiumProducts" setting lists them, in shop order.
struct PremiumPurchaseProductContainer {
  std::vector<PremiumPurchaseProductMetadata> Products;

  static constexpr auto JsonFields() {
    return std::tuple{engine::json::Field("Products", &PremiumPurchaseProductContainer::Products)};
  }
};

}  // namespace Game::Scripts::Models
