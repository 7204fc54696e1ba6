/*
 * Writes flags, dates and texts through two shared steps: Unbox insists on the exact type, then
 * Store assigns and marks the stat dirty only on a real change.
 */
#include "framework/stats/ValueStats.h"

#include <algorithm>

namespace Qelvane::Plugins::QelStats::Models {
namespace {

template <class T>
T Unbox(const std::type_info& type, const std::type_info& statType, std::any& value) {
  if (type != statType) throw InvalidCastError();
  return std::any_cast<T>(std::move(value));
}

template <class T>
bool Store(BaseStat& stat, T& current, T value) {
  if (value == current) return false;
  // Assigned before the flag is set, so Changed listeners already read the new value.
  current = std::move(value);
  stat.SetIsDirty(true);
  return true;
}

}  // namespace

bool BoolStat::SetBoxed(const std::type_info& type, std::any value) {
  return Store(*this, Current, Unbox<bool>(type, GetStatType(), value));
}

bool DateStat::SetBoxed(const std::type_info& type, std::any value) {
  const int64_t ticks = Unbox<engine::DateTime>(type, GetStatType(), value).Ticks();
  // Clamping precedes the comparison, so a date beyond Max written to a stat already at Max counts
  // as no change.
  return Store(*this, Current, std::min(Max, std::max(Min, ticks)));
}

bool StringStat::SetBoxed(const std::type_info& type, std::any value) {
  return Store(*this, Current, Unbox<std::string>(type, GetStatType(), value));
}

}  // namespace Qelvane::Plugins::QelStats::Models
