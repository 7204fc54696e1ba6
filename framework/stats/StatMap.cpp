/*
 * Looks up a stat by key, turning a null map, an unknown key and an empty slot alike into
 * std::out_of_range.
 */
#include "framework/stats/StatMap.h"

#include <stdexcept>

namespace Qelvane::Plugins::QelStats {

Models::BaseStat& FindStat(StatMap* stats, const std::string& statKey) {
  if (stats == nullptr) throw std::out_of_range("no stats are loaded yet");
  auto it = stats->find(statKey);
  if (it == stats->end() || !it->second) throw std::out_of_range("no stat under " + statKey);
  return *it->second;
}

}  // namespace Qelvane::Plugins::QelStats
