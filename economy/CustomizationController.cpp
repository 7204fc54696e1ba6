#include "economy/CustomizationController.h"

#include "economy/PremiumShopController.h"
#include "engine/base/Random.h"

namespace Game::Scripts::Controllers {

std::shared_ptr<const Models::BallItemData> CustomizationController::GetRandomCustomizationItem() const {
  return GetRandomCustomizationItem<Models::BallItemData>();
}

std::vector<std::shared_ptr<const Models::CustomizationItemData>> CustomizationController::Drawable(
    const CustomizationItemCollection& collection) {
  std::vector<std::shared_ptr<const Models::CustomizationItemData>> items;
  for (const auto& item : collection.Items)
    if (item != nullptr && (!item->IsPremiumItem || PremiumShopController::IsInitialized)) items.push_back(item);
  return items;
}

std::shared_ptr<const Models::CustomizationItemData> CustomizationController::Draw(
    const std::vector<std::shared_ptr<const Models::CustomizationItemData>>& candidates) {
  if (candidates.empty()) return nullptr;
  const int index = engine::Random::Global().Range(0, static_cast<int>(candidates.size()));
  return candidates[static_cast<size_t>(index)];
}

}  // namespace Game::Scripts::Controllers
