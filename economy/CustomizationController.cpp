#include "economy/CustomizationController.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "core/config/GameConfig.h"
#include "core/models/PlayerData.h"
#include "economy/PremiumShopController.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "framework/utility/ObservableList.h"

namespace Game::Scripts::Controllers {

std::shared_ptr<const Models::BallItemData> CustomizationController::GetRandomCustomizationItem() const {
  return GetRandomCustomizationItem<Models::BallItemData>();
}

namespace {

constexpr std::string_view kBuiltInTierPrices = "0,1000,3000,7500,25000,75000";

/// The comma-separated whole numbers of text; empty when a piece is not one.
std::vector<int> ParsePrices(std::string_view text) {
  std::vector<int> prices;
  while (true) {
    const size_t comma = text.find(',');
    const std::string_view piece = text.substr(0, comma);
    int price = 0;
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), price);
    if (error != std::errc() || end != piece.data() + piece.size()) return {};
    prices.push_back(price);
    if (comma == std::string_view::npos) return prices;
    text.remove_prefix(comma + 1);
  }
}

}  // namespace

std::vector<std::shared_ptr<const Models::CustomizationItemData>> CustomizationController::ItemsOfType(
    Models::CustomizationTypes type) const {
  const CustomizationItemCollection* collection = nullptr;
  switch (type) {
    case Models::CustomizationTypes::Hat: collection = HatCollection.get(); break;
    case Models::CustomizationTypes::Jersey: collection = UniformCollection.get(); break;
    case Models::CustomizationTypes::Ball: collection = BallCollection.get(); break;
    case Models::CustomizationTypes::Stadium: collection = FieldCollection.get(); break;
    case Models::CustomizationTypes::Environment: collection = EnvironmentCollection.get(); break;
    case Models::CustomizationTypes::Pack: break;
  }
  if (collection == nullptr) return {};
  return collection->Items;
}

int CustomizationController::GetItemTierPrice(Models::ItemTier tier) {
  if (tierPrices_.empty()) {
    const std::string text = Models::GameConfig::Instance().TierPrices.Get();
    tierPrices_ = ParsePrices(text);
    if (tierPrices_.size() < 2) {
      engine::Log::Error("The tier prices \"" + text + "\" are not a list of at least two whole numbers; the built-in "
                         "prices apply.");
      tierPrices_ = ParsePrices(kBuiltInTierPrices);
    }
  }
  const int last = static_cast<int>(tierPrices_.size()) - 1;
  return tierPrices_[static_cast<size_t>(std::clamp(static_cast<int>(tier), 1, last))];
}

bool CustomizationController::IsUnlocked(const Models::CustomizationItemData& item) {
  using Models::PlayerData;
  switch (item.ItemType) {
    case Models::CustomizationTypes::Hat: return PlayerData::UnlockedHats().Contains(item.Id);
    case Models::CustomizationTypes::Jersey: return PlayerData::UnlockedUniforms().Contains(item.Id);
    case Models::CustomizationTypes::Ball: return PlayerData::UnlockedBalls().Contains(item.Id);
    default: return true;
  }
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
