#pragma once

#include <tuple>

#include "economy/PremiumProductMetadata.h"

namespace Game::Scripts::Models {

/// A coin product of the shop, with the price it shows.
struct PremiumPurchaseProductMetadata : PremiumProductMetadata {
  /// The price shown, in the store's currency.
  float price = 0.0f;

  static constexpr auto JsonFields() {
    using engine::json::Field;
    return std::tuple{Field("id", &PremiumPurchaseProductMetadata::id),
                      Field("type", &PremiumPurchaseProductMetadata::type),
                      Field("amount", &PremiumPurchaseProductMetadata::amount),
                      Field("price", &PremiumPurchaseProductMetadata::price)};
  }
};

}  // namespace Game::Scripts::Models
