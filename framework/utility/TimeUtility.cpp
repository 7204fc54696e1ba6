/*
 * Shifts the engine's UTC clock by a span and prints spans as clock text.
 */
#include "framework/utility/TimeUtility.h"

#include <cstdint>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/base/NumberFormat.h"
#include "engine/core/Time.h"

namespace Game::Scripts::Helpers::TimeUtility {

engine::DateTime OffsetFromNow(int days, int hours, int minutes, int seconds) {
  const engine::DateTime now = engine::Time::UtcNow();
  try {
    return now + engine::TimeSpan(days, hours, minutes, seconds);
  } catch (const std::out_of_range&) {
    // Summed in 64 bits, since days * 86400 alone passes the int range from 24856 days on. Besides
    // the log line, only its sign matters: it picks which end of the calendar is returned.
    const int64_t totalSeconds = int64_t{days} * 86400 + int64_t{hours} * 3600 + int64_t{minutes} * 60 + seconds;
    engine::Log::Error("TimeUtility::OffsetFromNow: an offset of " + std::to_string(totalSeconds) +
                       " seconds leaves the calendar; using its " + (totalSeconds < 0 ? "first" : "last") + " moment.");
    return engine::DateTime(totalSeconds < 0 ? 0 : engine::DateTime::MaxTicks, engine::DateTimeKind::Utc);
  }
}

std::string ToFormattedString(engine::TimeSpan time) {
  // Whole hours straight from the ticks: a double total could round a span just short of an hour up to it.
  const int64_t wholeHours = time.Ticks() / engine::TimeSpan::TicksPerHour;
  // Two is a minimum width, so 5 hours print as "05" while 120 hours keep all three digits.
  return engine::NumberFormat::FormatD(wholeHours, 2) + ":" + engine::NumberFormat::FormatD(time.Minutes(), 2) + ":" +
         engine::NumberFormat::FormatD(time.Seconds(), 2);
}

}  // namespace Game::Scripts::Helpers::TimeUtility
