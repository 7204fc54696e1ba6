/*
 * Turns Unix counts into calendar dates, with the parameter's type choosing the unit. Both
 * overloads answer non-positive counts before any conversion.
 */
#include "framework/utility/DateTimeExtensions.h"

#include <limits>
#include <stdexcept>
#include <string>

#include "engine/base/Log.h"

namespace Qelvane::Plugins::Utility::DateTimeExtensions {

engine::DateTime FromUnixTimestamp(int32_t timestamp) {
  // Every positive 32-bit count of seconds lands well inside the calendar.
  if (timestamp <= 0) return engine::DateTime::MinValue();
  return engine::DateTime::FromUnixTimeSeconds(timestamp);
}

engine::DateTime FromUnixTimestamp(int64_t timestamp) {
  if (timestamp <= 0) return engine::DateTime::MinValue();
  try {
    // Unlike 32-bit seconds, a 64-bit count can pass the calendar's end, so the conversion's
    // exception is turned into a fallback date.
    return engine::DateTime::FromUnixTimeMilliseconds(timestamp);
  } catch (const std::out_of_range&) {
    engine::Log::Error("DateTimeExtensions::FromUnixTimestamp: " + std::to_string(timestamp) +
                       " milliseconds lie past year 9999; using the calendar's last moment.");
    return engine::DateTime(engine::DateTime::MaxTicks, engine::DateTimeKind::Utc);
  }
}

const engine::DateTime& Max() {
  // The int32_t argument selects the seconds overload; the static keeps the returned reference
  // valid between calls.
  static const engine::DateTime max = FromUnixTimestamp(std::numeric_limits<int32_t>::max());
  return max;
}

}  // namespace Qelvane::Plugins::Utility::DateTimeExtensions
