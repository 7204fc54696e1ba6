#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace engine {

/// A signed length of time counted in ticks of 100 ns; the same value a .NET TimeSpan holds.
class TimeSpan {
 public:
  static constexpr int64_t TicksPerMillisecond = 10'000;
  static constexpr int64_t TicksPerSecond = TicksPerMillisecond * 1000;
  static constexpr int64_t TicksPerMinute = TicksPerSecond * 60;
  static constexpr int64_t TicksPerHour = TicksPerMinute * 60;
  static constexpr int64_t TicksPerDay = TicksPerHour * 24;

  /// The empty span.
  static const TimeSpan Zero;
  /// The most negative span: -10675199.02:48:05.4775808.
  static const TimeSpan MinValue;
  /// The longest span: 10675199.02:48:05.4775807.
  static const TimeSpan MaxValue;

  /// Zero length.
  constexpr TimeSpan() = default;
  /// A span of the given number of 100 ns ticks.
  constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}
  /// hours:minutes:seconds; parts may be negative or exceed their range. Throws std::out_of_range on overflow.
  TimeSpan(int hours, int minutes, int seconds);
  /// days.hours:minutes:seconds. Throws std::out_of_range on overflow.
  TimeSpan(int days, int hours, int minutes, int seconds);
  /// days.hours:minutes:seconds.milliseconds. Throws std::out_of_range on overflow.
  TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds);

  /// value days, rounded to the nearest tick. Throws std::out_of_range for NaN or overflow.
  static TimeSpan FromDays(double value);
  /// value hours, rounded to the nearest tick. Throws std::out_of_range for NaN or overflow.
  static TimeSpan FromHours(double value);
  /// value minutes, rounded to the nearest tick. Throws std::out_of_range for NaN or overflow.
  static TimeSpan FromMinutes(double value);
  /// value seconds, rounded to the nearest tick. Throws std::out_of_range for NaN or overflow.
  static TimeSpan FromSeconds(double value);
  /// value milliseconds, rounded to the nearest tick. Throws std::out_of_range for NaN or overflow.
  static TimeSpan FromMilliseconds(double value);
  /// The span of the given number of 100 ns ticks.
  static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }

  /// Length in 100 ns ticks.
  constexpr int64_t Ticks() const { return ticks_; }
  /// Whole days, truncated toward zero (negative for negative spans).
  constexpr int Days() const { return static_cast<int>(ticks_ / TicksPerDay); }
  /// Hour part, -23..23 with the span's sign.
  constexpr int Hours() const { return static_cast<int>(ticks_ / TicksPerHour % 24); }
  /// Minute part, -59..59 with the span's sign.
  constexpr int Minutes() const { return static_cast<int>(ticks_ / TicksPerMinute % 60); }
  /// Second part, -59..59 with the span's sign.
  constexpr int Seconds() const { return static_cast<int>(ticks_ / TicksPerSecond % 60); }
  /// Millisecond part, -999..999 with the span's sign.
  constexpr int Milliseconds() const { return static_cast<int>(ticks_ / TicksPerMillisecond % 1000); }

  /// Whole length in days, with fraction.
  double TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
  /// Whole length in hours, with fraction.
  double TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
  /// Whole length in minutes, with fraction.
  double TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
  /// Whole length in seconds, with fraction.
  double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
  /// Whole length in milliseconds, with fraction.
  double TotalMilliseconds() const { return static_cast<double>(ticks_) / TicksPerMillisecond; }

  /// The absolute length. Throws std::out_of_range for MinValue.
  TimeSpan Duration() const;

  /// Sum; throws std::out_of_range on overflow.
  TimeSpan operator+(TimeSpan other) const;
  /// Difference; throws std::out_of_range on overflow.
  TimeSpan operator-(TimeSpan other) const;
  /// Negation; throws std::out_of_range for MinValue.
  TimeSpan operator-() const;
  TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
  TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }

  constexpr auto operator<=>(const TimeSpan&) const = default;

  /// The constant ("c") form: [-][d.]hh:mm:ss[.fffffff], e.g. "-1.02:03:04.5000000".
  std::string ToString() const;

 private:
  int64_t ticks_ = 0;
};

inline constexpr TimeSpan TimeSpan::Zero{0};
inline constexpr TimeSpan TimeSpan::MinValue{INT64_MIN};
inline constexpr TimeSpan TimeSpan::MaxValue{INT64_MAX};

}  // namespace engine
