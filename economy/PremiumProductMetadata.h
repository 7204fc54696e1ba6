#pragma once

#include <optional>
#include <string>
#include <tuple>

#include "engine/json/Record.h"

namespace Game::Scripts::Models {

/// One line of a shop product: coins or one item.
struct PremiumProductMetadata {
  /// The item id as decimal text for an item line; the product id for a coin product; empty for a pack's coins.
  std::string id;
  /// "Coin", "Hat", "Uniform", "Ball" or "Field"; none for a kind the shop cannot grant.
  std::optional<std::string> type;
  /// The coins of a "Coin" line; 1 for an item line.
  int amount = 0;

  static constexpr auto JsonFields() {
    using engine::json::Field;
    return std::tuple{Field("id", &PremiumProductMetadata::id), Field("type", &PremiumProductMetadata::type),
                      Field("amount", &PremiumProductMetadata::amount)};
  }
};

}  // namespace Game::Scripts::Models
