/*
 * Finds a pack's line by type and returns a pointer, so callers can change it in place.
 */
#include "economy/PremiumProductPackMetadata.h"

namespace Game::Scripts::Models {

PremiumProductMetadata* PremiumProductPackMetadata::GetProduct(std::string_view type) {
  for (PremiumProductMetadata& product : products)
    if (product.type == type) return &product;
  return nullptr;
}

}  // namespace Game::Scripts::Models
