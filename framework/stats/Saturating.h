#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Qelvane::Plugins::QelStats {

/// value + step, held at the ends of the 32-bit range instead of overflowing. Counters the save keeps may stand at
/// any value of their range, the top included, so every change of one goes through here.
constexpr int32_t SaturatingAdd(int32_t value, int32_t step) {
  const int64_t sum = int64_t{value} + int64_t{step};
  return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

/// The counter after one more; a counter at the top of its range stays there.
constexpr int32_t SaturatingIncrement(int32_t value) { return SaturatingAdd(value, 1); }

}  // namespace Qelvane::Plugins::QelStats
