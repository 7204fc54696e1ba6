#pragma once

#include <memory>

#include "economy/LootData.h"
#include "framework/utility/Singletons.h"

namespace Game::Scripts::Controllers {

/// Gives the player a lootbox each time the world level bar stops at its reward point: it draws a tier for the
/// player's level from the loot table, a viable loot of that tier (falling back through the lower tiers) and
/// queues the lootbox popup for it. What the box grants is decided here; the popup grants it when the box opens.
/// The scene's one controller holds the table, set by the scene's content; the operations are static and reach
/// it through the controller. The hub hooks the reward point (Initialize) in runs with lootboxes on and unhooks
/// it (Dispose) when it is destroyed.
class LootboxController : public Qelvane::Plugins::Utility::SingletonBehaviour<LootboxController> {
 public:
  /// The tier the first box ever given is raised to when it drew a lower one.
  static constexpr int kFirstBoxTier = 2;
  /// Players at this level or below never need a video to open a box.
  static constexpr int kFreeBoxLevel = 2;

  /// Hands over the authored loot table; null leaves the controller without one (no box is given).
  void SetLootData(std::shared_ptr<const Models::LootData> lootData) { lootData_ = std::move(lootData); }
  /// The loot table, or null.
  const Models::LootData* GetLootData() const { return lootData_.get(); }

  /// Hooks OnRewardPointReached to the level bar's reward point, once however often it is called.
  static void Initialize();
  /// Removes the reward-point hook.
  static void Dispose();
  /// The level bar reached its reward point: GiveRandomLoot.
  static void OnRewardPointReached();

  /// Draws a box for the player's level (less one, at least 1); the first box ever is of tier 2 or higher.
  static void GiveRandomLoot();
  /// A tier drawn from the level's range; -1 when no range holds the level or there is no table.
  static int GetRandomTier(int playerLevel);
  /// Gives a box of one loot drawn uniformly among the viable loot of the tier (or the tier it falls back to);
  /// none when nothing in the table is viable.
  static void GiveRandomLootForTier(int tier);
  /// Queues the lootbox popup for the loot, opened by a video when ShouldEnforceAd says so.
  static void GiveLootbox(int tier, std::shared_ptr<const Models::Lootable> lootable);
  /// Whether a box given now opens only by a rewarded video: from level 3 on, whenever a video is ready or the
  /// device has no network at all.
  static bool ShouldEnforceAd();
  /// The table's viable loot of the tier with its fall-back walk; empty without a table.
  static std::vector<std::shared_ptr<const Models::Lootable>> GetViableLootableFromTier(int tier);
  /// One loot picked uniformly among candidates; null for none.
  static std::shared_ptr<const Models::Lootable> Pick(
      const std::vector<std::shared_ptr<const Models::Lootable>>& candidates);

 private:
  /// The scene's table, or null with an error line.
  static const Models::LootData* Table();

  std::shared_ptr<const Models::LootData> lootData_;
};

}  // namespace Game::Scripts::Controllers
