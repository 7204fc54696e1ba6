/*
 * Answers the two steps of a loot draw from the authored tables: a level and a draw value give a
 * tier, and a tier gives the lootables that can still be granted. GetTier relies on the ascending
 * order that GetTiers returns.
 */
#include "economy/LootData.h"

#include <algorithm>

namespace Game::Scripts::Models {

std::vector<TierEntry> LootData::GetTiers(int level) const {
  for (const LevelRangeTiers& range : _levelRangeTiers) {
    if (level < range.Start || level > range.End) continue;
    std::vector<TierEntry> sorted = range.Tiers;
    // The stable sort keeps entries with equal thresholds in authored order, so GetTier picks the
    // first of them.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const TierEntry& a, const TierEntry& b) { return a.Probablity < b.Probablity; });
    return sorted;
  }
  return {};
}

int LootData::GetTier(int level, float v) const {
  const std::vector<TierEntry> entries = GetTiers(level);
  if (entries.empty()) return -1;
  // With thresholds 0.6 for tier 0 and 1.0 for tier 1, a draw of 0.6 gives tier 1, because the
  // comparison is strict.
  for (const TierEntry& entry : entries)
    if (entry.Probablity > v) return entry.Tier;
  return entries.back().Tier;
}

std::vector<std::shared_ptr<const Lootable>> LootData::ViableOf(int tier) const {
  std::vector<std::shared_ptr<const Lootable>> viable;
  const auto found = _lootablesDictionary.find(tier);
  if (found == _lootablesDictionary.end()) return viable;
  for (const auto& lootable : found->second.Lootables)
    if (lootable != nullptr && lootable->IsViable()) viable.push_back(lootable);
  return viable;
}

std::vector<std::shared_ptr<const Lootable>> LootData::GetViableLootableFromTier(int tier) const {
  const int topTier = _lootablesDictionary.empty() ? 0 : _lootablesDictionary.rbegin()->first;
  // Down from the drawn tier, then once more from the top tier down to 0; tiers above the top hold nothing.
  bool wrapped = false;
  // With a top tier of 3, a start at tier 1 visits 1, 0, 3, 2, 1, 0 and then gives up.
  for (int current = std::min(tier, topTier);;) {
    std::vector<std::shared_ptr<const Lootable>> viable = ViableOf(current);
    if (!viable.empty()) return viable;
    if (current - 1 >= 0) {
      --current;
    } else if (!wrapped) {
      wrapped = true;
      current = topTier;
    } else {
      return viable;
    }
  }
}

}  // namespace Game::Scripts::Models
