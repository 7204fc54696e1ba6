#include "framework/stats/ValueStats.h"

#include <algorithm>
#include <cmath>
#include <limits>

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
  current = std::move(value);
  stat.SetIsDirty(true);
  return true;
}

template <class T>
T Clamp(T value, T min, T max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}

}  // namespace

bool BoolStat::SetBoxed(const std::type_info& type, std::any value) {
  return Store(*this, Current, Unbox<bool>(type, GetStatType(), value));
}

bool IntStat::SetBoxed(const std::type_info& type, std::any value) {
  return Store(*this, Current, Clamp(Unbox<int32_t>(type, GetStatType(), value), Min, Max));
}

bool FloatStat::SetBoxed(const std::type_info& type, std::any value) {
  float clamped = Clamp(Unbox<float>(type, GetStatType(), value), Min, Max);
  // The smallest positive float as the threshold: any real difference is a change.
  if (std::fabs(clamped - Current) < std::numeric_limits<float>::denorm_min()) return false;
  Current = clamped;
  SetIsDirty(true);
  return true;
}

bool LongStat::SetBoxed(const std::type_info& type, std::any value) {
  return Store(*this, Current, std::min(Max, std::max(Min, Unbox<int64_t>(type, GetStatType(), value))));
}

bool DateStat::SetBoxed(const std::type_info& type, std::any value) {
  const int64_t ticks = Unbox<engine::DateTime>(type, GetStatType(), value).Ticks();
  return Store(*this, Current, std::min(Max, std::max(Min, ticks)));
}

bool StringStat::SetBoxed(const std::type_info& type, std::any value) {
  return Store(*this, Current, Unbox<std::string>(type, GetStatType(), value));
}

}  // namespace Qelvane::Plugins::QelStats::Models
