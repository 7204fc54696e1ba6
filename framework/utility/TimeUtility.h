#pragma once

#include <string>

#include "engine/base/DateTime.h"
#include "engine/base/TimeSpan.h"

namespace Game::Scripts::Helpers {

/// Date and span helpers over the engine clock.
namespace TimeUtility {

/// The engine clock's current UTC time plus the given span. A result past the calendar's ends is logged and
/// clamped to its first or last moment.
engine::DateTime OffsetFromNow(int days, int hours, int minutes, int seconds);

/// "hh:mm:ss" with the whole total hours (more than 23, and more than two digits, when the span is that long):
/// 26 hours 5 minutes 9 seconds give "26:05:09".
std::string ToFormattedString(engine::TimeSpan time);

}  // namespace TimeUtility

}  // namespace Game::Scripts::Helpers
