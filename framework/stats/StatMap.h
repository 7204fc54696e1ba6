#pragma once

#include <memory>
#include <string>

#include "engine/base/OrderedMap.h"
#include "framework/stats/BaseStat.h"

namespace Qelvane::Plugins::QelStats {

/// Stats by key, in the order the schema declares them.
using StatMap = engine::OrderedMap<std::string, std::unique_ptr<Models::BaseStat>>;

/// The stat under the key; std::out_of_range when there is none.
Models::BaseStat& FindStat(StatMap* stats, const std::string& statKey);

}  // namespace Qelvane::Plugins::QelStats
