#pragma once

#include <string>

#include "economy/PremiumProductPackMetadata.h"

namespace Game::Scripts::Models {

/// A pack's lines with the id it is taken under and the price it shows.
struct PremiumPurchaseProductPackMetadata : PremiumProductPackMetadata {
  std::string id;
  /// The price shown, in the store's currency.
  float price = 0.0f;
};

}  // namespace Game::Scripts::Models
