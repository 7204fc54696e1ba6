#pragma once

#include <map>
#include <memory>
#include <vector>

#include "economy/Lootable.h"

namespace Game::Scripts::Models {

/// The lootables of one tier, in authored order.
struct LootTierEntry {
  std::vector<std::shared_ptr<const Lootable>> Lootables;
};

/// Tier to its lootables.
using LootableDictionary = std::map<int, LootTierEntry>;

/// One step of a level range's tier draw.
struct TierEntry {
  /// Cumulative threshold between 0 and 1: a draw below it, and not below an earlier one, gives Tier.
  float Probablity = 0.0f;
  /// A tier of the lootable dictionary.
  int Tier = 0;
};

/// The tier draw of the player levels Start to End, both included.
struct LevelRangeTiers {
  int Start = 0;
  int End = 0;
  std::vector<TierEntry> Tiers;
};

/// The authored loot table: which tiers a level draws and what each tier holds. Read-only content.
class LootData {
 public:
  /// Tier to its lootables.
  LootableDictionary _lootablesDictionary;
  /// Level ranges in authored order; the first that holds a level is its range.
  std::vector<LevelRangeTiers> _levelRangeTiers;

  /// The tier entries of the first range holding the level, sorted by threshold (ascending); empty without one.
  std::vector<TierEntry> GetTiers(int level) const;
  /// The tier a draw of v (0 to 1) picks at the level: the first sorted entry whose threshold is above v, else the
  /// last entry; -1 when no range holds the level.
  int GetTier(int level, float v) const;
  /// The viable lootables of the tier in authored order; when there are none, those of the next lower tier, going
  /// on from the top tier below tier 0, until every tier from the top down to 0 was searched. Empty when nothing in
  /// the table is viable.
  std::vector<std::shared_ptr<const Lootable>> GetViableLootableFromTier(int tier) const;

 private:
  std::vector<std::shared_ptr<const Lootable>> ViableOf(int tier) const;
};

}  // namespace Game::Scripts::Models
