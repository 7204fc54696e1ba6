#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/TimeSpan.h"

namespace engine {

/// Which clock a DateTime's wall time belongs to; the values match .NET's DateTimeKind.
enum class DateTimeKind : uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

/// A calendar date and time: 100 ns ticks since 0001-01-01 00:00 (proleptic Gregorian) plus a kind.
/// Mirrors .NET's DateTime exactly, so saved values and backend texts read back the same.
/// Local time is the device time zone of the C library (TZ is honoured; it is re-read on each conversion).
class DateTime {
 public:
  /// Largest valid tick count: 9999-12-31 23:59:59.9999999.
  static constexpr int64_t MaxTicks = 3155378975999999999;

  /// 0001-01-01 00:00, Unspecified (the value .NET gives a default DateTime).
  constexpr DateTime() = default;
  /// Ticks since 0001-01-01. Throws std::out_of_range outside 0..MaxTicks.
  explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
  /// A calendar date and time; every part is range-checked (month 1-12, hour 0-23, ...).
  /// Throws std::out_of_range on an invalid part.
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
           DateTimeKind kind = DateTimeKind::Unspecified);

  /// 0001-01-01 00:00:00, Unspecified.
  static DateTime MinValue() { return DateTime(); }
  /// 9999-12-31 23:59:59.9999999, Unspecified.
  static DateTime MaxValue() { return DateTime(MaxTicks); }
  /// 1970-01-01 00:00:00 UTC.
  static DateTime UnixEpoch();
  /// Whether ticks lies in 0..MaxTicks.
  static constexpr bool IsValidTicks(int64_t ticks) { return ticks >= 0 && ticks <= MaxTicks; }
  /// The system clock's current UTC time. The engine's frame clock is the usual source of "now"; use this only
  /// where real wall time is meant.
  static DateTime UtcNowFromSystem();

  /// Ticks since 0001-01-01 00:00 in this value's own clock.
  int64_t Ticks() const { return ticks_; }
  /// Which clock Ticks() counts in.
  DateTimeKind Kind() const { return kind_; }
  /// 1..9999.
  int Year() const;
  /// 1..12.
  int Month() const;
  /// Day of the month, 1..31.
  int Day() const;
  /// 0..23.
  int Hour() const;
  /// 0..59.
  int Minute() const;
  /// 0..59.
  int Second() const;
  /// 0..999.
  int Millisecond() const;
  /// 0 = Sunday .. 6 = Saturday.
  int DayOfWeek() const;
  /// 1..366.
  int DayOfYear() const;
  /// Midnight of the same day, same kind.
  DateTime Date() const;
  /// Time elapsed since midnight.
  TimeSpan TimeOfDay() const;

  // Every Add returns a new value of the same kind and throws std::out_of_range when the result leaves
  // 0001-01-01..9999-12-31; fractional amounts are rounded to the nearest tick.

  /// This time plus value.
  DateTime Add(TimeSpan value) const;
  /// This time plus ticks of 100 ns.
  DateTime AddTicks(int64_t ticks) const;
  /// This time plus milliseconds.
  DateTime AddMilliseconds(double milliseconds) const;
  /// This time plus seconds.
  DateTime AddSeconds(double seconds) const;
  /// This time plus minutes.
  DateTime AddMinutes(double minutes) const;
  /// This time plus hours.
  DateTime AddHours(double hours) const;
  /// This time plus days of 24 hours.
  DateTime AddDays(double days) const;
  /// Calendar months; the day is clamped to the target month's length (Jan 31 + 1 month = Feb 28/29).
  DateTime AddMonths(int months) const;
  /// Calendar years; Feb 29 becomes Feb 28 in a non-leap target year.
  DateTime AddYears(int years) const;

  /// Same as Add(value).
  DateTime operator+(TimeSpan value) const { return Add(value); }
  /// Same as Add(-value).
  DateTime operator-(TimeSpan value) const { return Add(-value); }
  /// Tick difference; kinds are ignored, as in .NET.
  TimeSpan operator-(const DateTime& other) const { return TimeSpan(ticks_ - other.ticks_); }
  /// Compares ticks only; kinds are ignored, as in .NET.
  bool operator==(const DateTime& other) const { return ticks_ == other.ticks_; }
  /// Orders by ticks only; kinds are ignored, as in .NET.
  std::strong_ordering operator<=>(const DateTime& other) const { return ticks_ <=> other.ticks_; }

  /// The same ticks labelled with another kind (no conversion).
  DateTime SpecifyKind(DateTimeKind kind) const;
  /// Utc stays; Local and Unspecified are read as device-local time and converted. Clamps to Min/MaxValue.
  DateTime ToUniversalTime() const;
  /// Local stays; Utc and Unspecified are read as UTC and converted to device-local time. Clamps to Min/MaxValue.
  DateTime ToLocalTime() const;

  /// 100 ns intervals since 1601-01-01 UTC. Local is converted to UTC first; Unspecified is read as UTC, as .NET's
  /// ToFileTimeUtc does. Throws std::out_of_range before 1601.
  int64_t ToFileTimeUtc() const;
  /// A Utc value from 100 ns intervals since 1601-01-01. Throws std::out_of_range when out of range.
  static DateTime FromFileTimeUtc(int64_t fileTime);

  /// .NET's packed form: kind in the top two bits (1 = Utc, 2 = Local), ticks below. Local values store their
  /// UTC ticks so they read back as the same instant in whatever zone loads them.
  int64_t ToBinary() const;
  /// Reverses ToBinary; Local values are converted to this device's local time. Throws std::out_of_range on
  /// ticks outside the valid range.
  static DateTime FromBinary(int64_t data);

  /// Whole seconds since 1970-01-01 UTC (floored); non-Utc values are converted to UTC first.
  int64_t ToUnixTimeSeconds() const;
  /// Whole milliseconds since 1970-01-01 UTC (floored); non-Utc values are converted to UTC first.
  int64_t ToUnixTimeMilliseconds() const;
  /// A Utc value. Throws std::out_of_range outside years 1..9999.
  static DateTime FromUnixTimeSeconds(int64_t seconds);
  /// A Utc value. Throws std::out_of_range outside years 1..9999.
  static DateTime FromUnixTimeMilliseconds(int64_t milliseconds);

  /// Invariant "G" form: "MM/dd/yyyy HH:mm:ss".
  std::string ToString() const;
  /// Invariant formatting. "G", "o"/"O" (round trip: yyyy-MM-ddTHH:mm:ss.fffffff then "Z" for Utc, "+hh:mm"
  /// for Local) and "U" (converted to UTC: "Friday, 18 December 2026 09:00:00") are the standard forms; anything
  /// longer is a custom pattern of yyyy yy y MMMM (English month name) MM M dddd (English weekday) dd d HH H hh h
  /// mm m ss s f..fffffff tt t K, 'quoted' or "quoted" text, \x escapes and %x single specifiers; other
  /// characters are copied. Unsupported specifiers are logged and copied literally.
  std::string ToString(std::string_view format) const;

  /// Reads the round-trip form ("2026-12-27T15:17:59", optional .f to .fffffff, optional Z or +hh:mm; with a
  /// zone the result is converted to UTC and has kind Utc) or the invariant "G" form ("12/27/2026 15:17:59").
  /// Surrounding blanks are allowed. On failure returns false and sets result to MinValue.
  static bool TryParse(std::string_view text, DateTime& result);

 private:
  int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace engine
