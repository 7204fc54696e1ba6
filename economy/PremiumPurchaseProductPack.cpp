/*
 * Finds a shown line by type, in pack order; a line without a type never matches.
 */
#include "economy/PremiumPurchaseProductPack.h"

namespace Game::Scripts::Models {

PremiumProduct* PremiumPurchaseProductPack::GetProduct(std::string_view type) {
  for (PremiumProduct& product : Products)
    if (product.Metadata.type == type) return &product;
  return nullptr;
}

}  // namespace Game::Scripts::Models
