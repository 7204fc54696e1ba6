/*
 * Grants a loot to the player and tells whether it would be new. For items the base class does the
 * work and asks the virtual OwnedList for the player's list, so the item kinds differ only in the
 * list they name. Coins have neither item nor list, and therefore override the picture, message,
 * tier, grant and viability.
 */
#include "economy/Lootable.h"

#include <utility>

#include "core/models/PlayerData.h"
#include "economy/CustomizationItemData.h"
#include "engine/base/NumberFormat.h"
#include "flow/GameController.h"
#include "framework/stats/SaveBatch.h"
#include "framework/utility/ObservableList.h"

namespace Game::Scripts::Models {

using Qelvane::Plugins::Utility::ObservableList;

Lootable::Lootable(LootGrade grade, std::shared_ptr<const CustomizationItemData> item)
    : grade_(grade), customizationItem_(std::move(item)) {}

std::optional<engine::ui::Sprite> Lootable::LootSprite() const {
  return customizationItem_ != nullptr ? customizationItem_->Icon : std::nullopt;
}

std::string Lootable::LootMessage() const { return customizationItem_ != nullptr ? customizationItem_->Name : ""; }

int Lootable::Tier() const { return customizationItem_ != nullptr ? static_cast<int>(customizationItem_->Tier) : 0; }

void Lootable::Loot() const {
  // A viable item loot has both a list and an item, so the next line can use them without null
  // checks.
  if (!IsViable()) return;
  OwnedList()->Add(customizationItem_->Id);
  Qelvane::Plugins::QelStats::SaveBatch::SaveNow();
}

bool Lootable::IsViable() const {
  const ObservableList<int>* owned = OwnedList();
  return owned != nullptr && customizationItem_ != nullptr && !owned->Contains(customizationItem_->Id);
}

ObservableList<int>* LootableHat::OwnedList() const { return &PlayerData::UnlockedHats(); }
ObservableList<int>* LootableUniform::OwnedList() const { return &PlayerData::UnlockedUniforms(); }
ObservableList<int>* LootableBall::OwnedList() const { return &PlayerData::UnlockedBalls(); }
ObservableList<int>* LootableField::OwnedList() const { return &PlayerData::UnlockedFields(); }

LootableCoin::LootableCoin(LootGrade grade, engine::ui::Sprite sprite, int tier)
    : Lootable(grade, nullptr), sprite_(std::move(sprite)), tier_(tier) {}

std::optional<engine::ui::Sprite> LootableCoin::LootSprite() const { return sprite_; }

std::string LootableCoin::LootMessage() const { return engine::NumberFormat::FormatFloat(Amount()); }

float LootableCoin::Amount() {
  // The level is read at the call, so an amount shown before a level change can differ from the
  // one granted after it.
  return Controllers::GameController::CalculateCoinRewardForLevelUp(PlayerData::Level());
}

void LootableCoin::Loot() const {
  if (auto* hub = Controllers::GameController::Instance()) {
    hub->AddCoin(Amount());
    // Leaving here keeps the fallback below from adding the same coins a second time.
    return;
  }
  // Without a hub nobody hears of the coins, but they are still the player's.
  PlayerData::SetCurrencyAmount(PlayerData::CurrencyAmount() + Amount());
  Qelvane::Plugins::QelStats::SaveBatch::SaveNow();
}

}  // namespace Game::Scripts::Models
