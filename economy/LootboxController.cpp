/*
 * Turns a reached reward point into one queued lootbox popup. The event handler draws a tier for
 * the level just played, picks one viable loot for it and registers popup params that carry tier,
 * loot and ad flag. The steps are static and get the table through the singleton on each call, so
 * without a controller or a table the chain ends in a log line and no box.
 */
#include "economy/LootboxController.h"

#include <algorithm>
#include <string>

#include "core/InternetConnectionController.h"
#include "core/models/PlayerData.h"
#include "economy/LootboxPopupParams.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "framework/navigation/Nav.h"
#include "framework/navigation/PopupManager.h"
#include "services/QelAd.h"
#include "ui/LevelBarElement.h"

namespace Game::Scripts::Controllers {

using Models::Lootable;
using Models::PlayerData;
using Qelvane::Plugins::QelAd::QelAd;
using UI::LevelBarElement;

void LootboxController::Initialize() {
  // Unsubscribing first keeps a single hook when Initialize runs again; a second one would give
  // two boxes for one reward point.
  LevelBarElement::RewardPointReached().Unsubscribe(&LootboxController::OnRewardPointReached);
  LevelBarElement::RewardPointReached().Subscribe(&LootboxController::OnRewardPointReached);
}

void LootboxController::Dispose() {
  LevelBarElement::RewardPointReached().Unsubscribe(&LootboxController::OnRewardPointReached);
}

void LootboxController::OnRewardPointReached() { GiveRandomLoot(); }

void LootboxController::GiveRandomLoot() {
  // The bar reaches its reward point after the win that raised the level, so the box is of the level played.
  const int drawLevel = std::max(1, PlayerData::Level() - 1);
  int tier = GetRandomTier(drawLevel);
  // Raises and never lowers: for a player who has not opened a first box, a draw of 1, or the -1
  // of no matching range, becomes 2, while a 3 stays 3.
  if (tier < kFirstBoxTier && !PlayerData::OpenedFirstLootbox()) tier = kFirstBoxTier;
  GiveRandomLootForTier(tier);
}

int LootboxController::GetRandomTier(int playerLevel) {
  const Models::LootData* table = Table();
  if (table == nullptr) return -1;
  return table->GetTier(playerLevel, engine::Random::Global().Value());
}

std::vector<std::shared_ptr<const Lootable>> LootboxController::GetViableLootableFromTier(int tier) {
  const Models::LootData* table = Table();
  return table != nullptr ? table->GetViableLootableFromTier(tier) : std::vector<std::shared_ptr<const Lootable>>{};
}

std::shared_ptr<const Lootable> LootboxController::Pick(const std::vector<std::shared_ptr<const Lootable>>& candidates) {
  if (candidates.empty()) return nullptr;
  // Relies on Range leaving out its upper bound: with 3 candidates the index has to be 0, 1 or 2.
  return candidates[static_cast<size_t>(engine::Random::Global().Range(0, static_cast<int>(candidates.size())))];
}

void LootboxController::GiveRandomLootForTier(int tier) {
  std::shared_ptr<const Lootable> pick = Pick(GetViableLootableFromTier(tier));
  if (pick == nullptr) {
    engine::Log::Warning("LootboxController: nothing in the loot table can be given any more; no lootbox (tier " +
                         std::to_string(tier) + ").");
    return;
  }
  // The popup gets the tier asked for, even when the loot came from a lower one.
  GiveLootbox(tier, std::move(pick));
}

bool LootboxController::ShouldEnforceAd() {
  const QelAd* ads = QelAd::Find();
  const bool videoReady = ads != nullptr && ads->IsRewardedVideoReady(QelAd::DefaultAdUnitKey);
  const bool offline = Qelvane::Controllers::InternetConnectionController::InternetReachability() ==
                       engine::NetworkReachability::NotReachable;
  // At level 3, online and with no video ready, this is false and the box opens without a video.
  return (videoReady || offline) && PlayerData::Level() > kFreeBoxLevel;
}

void LootboxController::GiveLootbox(int tier, std::shared_ptr<const Lootable> lootable) {
  auto* popups = Qelvane::Plugins::QelNavigation::Nav::Popup();
  if (popups == nullptr) {
    engine::Log::Error("LootboxController: there is no popup manager to show the lootbox; it is not given.");
    return;
  }
  // The ad rule is evaluated now, as the popup is queued, not when the popup reaches the front.
  popups->Register(std::make_shared<Models::LootboxPopupParams>(ShouldEnforceAd(), tier, std::move(lootable)));
}

// The pointer is borrowed from the controller's shared_ptr, so callers use it at once and do not
// keep it.
const Models::LootData* LootboxController::Table() {
  LootboxController* controller = Instance();
  if (controller == nullptr) return nullptr;
  if (controller->lootData_ == nullptr)
    engine::Log::Error("LootboxController: the scene's controller has no loot table; no lootbox is given.");
  return controller->lootData_.get();
}

}  // namespace Game::Scripts::Controllers
