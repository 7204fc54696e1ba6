/*
 * Builds, combines and prints signed spans stored as one 64-bit tick count. Fractional units pass
 * through TicksFromUnits and whole parts through TicksFromParts, and both throw when the result
 * does not fit. The arithmetic operators follow the same rule, so overflow surfaces as an
 * exception rather than a wrapped value. ToString goes the other way and splits the count into
 * days and a time of day.
 */
#include "engine/base/TimeSpan.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace engine {
namespace {

int64_t TicksFromUnits(double value, int64_t ticksPerUnit) {
  // std::round takes halves away from zero. The range test has to come before the cast, because
  // converting an out-of-range double to an integer is undefined.
  const double ticks = std::round(value * static_cast<double>(ticksPerUnit));
  // 2^63 is exactly representable; anything at or past it (or NaN) does not fit.
  if (!(ticks >= -9223372036854775808.0 && ticks < 9223372036854775808.0)) {
    throw std::out_of_range("TimeSpan: value does not fit in 64-bit ticks");
  }
  return static_cast<int64_t>(ticks);
}

// Parts are summed with their signs, so they may offset each other: 1 hour and -30 minutes make
// 1,800,000 ms, or 18,000,000,000 ticks.
int64_t TicksFromParts(int64_t days, int64_t hours, int64_t minutes, int64_t seconds, int64_t milliseconds) {
  // Each part fits comfortably in 64 bits as milliseconds; only the final scale to ticks can overflow.
  const int64_t totalMilliseconds = (((days * 24 + hours) * 60 + minutes) * 60 + seconds) * 1000 + milliseconds;
  int64_t ticks = 0;
  if (__builtin_mul_overflow(totalMilliseconds, TimeSpan::TicksPerMillisecond, &ticks)) {
    throw std::out_of_range("TimeSpan: parts are too long");
  }
  return ticks;
}

}  // namespace

TimeSpan::TimeSpan(int hours, int minutes, int seconds) : ticks_(TicksFromParts(0, hours, minutes, seconds, 0)) {}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds)
    : ticks_(TicksFromParts(days, hours, minutes, seconds, 0)) {}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds)
    : ticks_(TicksFromParts(days, hours, minutes, seconds, milliseconds)) {}

// The five factories differ only in their scale: FromDays(0.5) gives 432,000,000,000 ticks.
TimeSpan TimeSpan::FromDays(double value) { return TimeSpan(TicksFromUnits(value, TicksPerDay)); }
TimeSpan TimeSpan::FromHours(double value) { return TimeSpan(TicksFromUnits(value, TicksPerHour)); }
TimeSpan TimeSpan::FromMinutes(double value) { return TimeSpan(TicksFromUnits(value, TicksPerMinute)); }
TimeSpan TimeSpan::FromSeconds(double value) { return TimeSpan(TicksFromUnits(value, TicksPerSecond)); }
TimeSpan TimeSpan::FromMilliseconds(double value) { return TimeSpan(TicksFromUnits(value, TicksPerMillisecond)); }

// MinValue reaches the unary minus here, which is where its exception comes from.
TimeSpan TimeSpan::Duration() const { return ticks_ < 0 ? -*this : *this; }

TimeSpan TimeSpan::operator+(TimeSpan other) const {
  int64_t sum = 0;
  if (__builtin_add_overflow(ticks_, other.ticks_, &sum)) throw std::out_of_range("TimeSpan: sum overflows");
  return TimeSpan(sum);
}

TimeSpan TimeSpan::operator-(TimeSpan other) const {
  int64_t difference = 0;
  if (__builtin_sub_overflow(ticks_, other.ticks_, &difference)) {
    throw std::out_of_range("TimeSpan: difference overflows");
  }
  return TimeSpan(difference);
}

TimeSpan TimeSpan::operator-() const {
  // The positive range ends one short of 2^63, so negating this value would be signed overflow.
  if (ticks_ == INT64_MIN) throw std::out_of_range("TimeSpan: MinValue has no positive counterpart");
  return TimeSpan(-ticks_);
}

std::string TimeSpan::ToString() const {
  // Split before negating so MinValue needs no special case: both parts stay in range.
  int64_t days = ticks_ / TicksPerDay;
  // The remainder takes the sign of ticks_, so both parts can be negated together. For -26 hours,
  // days is -1 and time is -2 hours, which prints as "-1.02:00:00".
  int64_t time = ticks_ % TicksPerDay;
  std::string text;
  // The sign comes from ticks_ because days is 0 for a span such as -1 hour.
  if (ticks_ < 0) {
    text += '-';
    days = -days;
    time = -time;
  }
  char buffer[48];
  if (days != 0) {
    std::snprintf(buffer, sizeof buffer, "%lld.", static_cast<long long>(days));
    text += buffer;
  }
  std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", static_cast<int>(time / TicksPerHour),
                static_cast<int>(time / TicksPerMinute % 60), static_cast<int>(time / TicksPerSecond % 60));
  text += buffer;
  if (const int64_t fraction = time % TicksPerSecond; fraction != 0) {
    // Seven digits match the 10,000,000 ticks in a second: half a second prints ".5000000" and a
    // single tick ".0000001".
    std::snprintf(buffer, sizeof buffer, ".%07d", static_cast<int>(fraction));
    text += buffer;
  }
  return text;
}

}  // namespace engine
