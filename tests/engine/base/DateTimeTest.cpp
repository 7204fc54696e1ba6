/*
 * Pins down DateTime as a tick count plus a kind: calendar parts, arithmetic, Unix, file and
 * binary forms, zone conversion, formatting and parsing. Equality looks at ticks alone, so the
 * tests check Kind separately wherever it matters. Conversions to and from local time depend on
 * the process-wide TZ variable, so tests that need a zone hold a ScopedZone for as long as they
 * convert. Out-of-range results throw, except in zone conversions, which clamp, and in TryParse,
 * which returns false.
 */
#include "engine/base/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <stdexcept>
#include <string>

#include "tests/support/LogRecorder.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::LogType;
using engine::TimeSpan;

// A tick is 100 ns, counted from 0001-01-01. The epoch lies 719162 days later, and 719162 *
// 864000000000 ticks per day gives this number.
constexpr int64_t kUnixEpochTicks = 621355968000000000;
// Bit 62 marks Utc and bit 63 marks Local in the binary form. DateTime::MaxTicks is below 2^62, so
// neither bit overlaps the ticks.
constexpr uint64_t kUtcBit = 0x4000000000000000;
constexpr uint64_t kLocalBit = 0x8000000000000000;

// Runs a test in a named device time zone (the zone files ship with Debian's tzdata).
class ScopedZone {
 public:
  explicit ScopedZone(const char* zone) { Use(zone); }
  // Removes TZ instead of putting an earlier value back, so the system's default zone applies once
  // the scope ends.
  ~ScopedZone() {
    unsetenv("TZ");
    tzset();
  }
  // A copy would clear TZ in its own destructor while the first object still needs the zone.
  ScopedZone(const ScopedZone&) = delete;
  ScopedZone& operator=(const ScopedZone&) = delete;
  void Use(const char* zone) {
    // tzset makes the C library take up the new TZ value; changing the variable alone does not
    // ensure that for every time function.
    setenv("TZ", zone, 1);
    tzset();
  }
};

// One instant written both as parts and as ticks. dayOfWeek counts from Sunday as 0, and dayOfYear
// starts at 1.
struct PartsCase {
  int year, month, day, hour, minute, second, millisecond;
  int64_t ticks;
  int dayOfWeek;
  int dayOfYear;
};

TEST(DateTimeTest, CalendarPartsRoundTripThroughTicks) {
  const PartsCase cases[] = {
      {1, 1, 1, 0, 0, 0, 0, 0, 1, 1},
      {1601, 1, 1, 0, 0, 0, 0, 504911232000000000, 1, 1},
      {1900, 3, 1, 0, 0, 0, 0, 599317056000000000, 4, 60},  // 1900 is no leap year.
      {1970, 1, 1, 0, 0, 0, 0, kUnixEpochTicks, 4, 1},
      {2000, 2, 29, 0, 0, 0, 0, 630873792000000000, 2, 60},  // 2000 is.
      {2024, 12, 31, 23, 59, 59, 999, 638712863999990000, 2, 366},
      {2026, 12, 27, 15, 17, 59, 0, 639339814790000000, 0, 361},
      {9999, 12, 31, 23, 59, 59, 999, 3155378975999990000, 5, 365},
  };
  // Both directions are compared with literals from the table, so an error made alike in building
  // and reading cannot cancel itself out. For 1900-03-01 the day of the year is 31 + 28 + 1 = 60,
  // the same as for 2000-02-29, which is 31 + 29.
  for (const PartsCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day));
    const DateTime built(c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond);
    EXPECT_EQ(built.Ticks(), c.ticks);
    const DateTime read(c.ticks);
    EXPECT_EQ(read.Year(), c.year);
    EXPECT_EQ(read.Month(), c.month);
    EXPECT_EQ(read.Day(), c.day);
    EXPECT_EQ(read.Hour(), c.hour);
    EXPECT_EQ(read.Minute(), c.minute);
    EXPECT_EQ(read.Second(), c.second);
    EXPECT_EQ(read.Millisecond(), c.millisecond);
    EXPECT_EQ(read.DayOfWeek(), c.dayOfWeek);
    EXPECT_EQ(read.DayOfYear(), c.dayOfYear);
  }
  // The last table row ends at .999, which is 9999 ticks short of the maximum; the top value
  // carries seven nines.
  EXPECT_EQ(DateTime::MaxValue().Ticks(), DateTime::MaxTicks);
  EXPECT_EQ(DateTime::MaxValue().ToString("o"), "9999-12-31T23:59:59.9999999");
}

// Most values here lie just past a limit: 1900 is divisible by 100 but not by 400, so it has no
// February 29, and hour 24, minute 60, second 60 and millisecond 1000 are refused instead of
// carried over.
TEST(DateTimeTest, InvalidPartsAndTicksThrow) {
  EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
  EXPECT_THROW(DateTime(1900, 2, 29), std::out_of_range);
  EXPECT_THROW(DateTime(2024, 4, 31), std::out_of_range);
  EXPECT_THROW(DateTime(2024, 13, 1), std::out_of_range);
  EXPECT_THROW(DateTime(2024, 1, 0), std::out_of_range);
  EXPECT_THROW(DateTime(0, 1, 1), std::out_of_range);
  EXPECT_THROW(DateTime(10000, 1, 1), std::out_of_range);
  EXPECT_THROW(DateTime(2024, 1, 1, 24), std::out_of_range);
  EXPECT_THROW(DateTime(2024, 1, 1, 0, 60), std::out_of_range);
  EXPECT_THROW(DateTime(2024, 1, 1, 0, 0, 60), std::out_of_range);
  EXPECT_THROW(DateTime(2024, 1, 1, 0, 0, 0, 1000), std::out_of_range);
  EXPECT_THROW(DateTime(-1), std::out_of_range);
  EXPECT_THROW(DateTime(DateTime::MaxTicks + 1), std::out_of_range);
  EXPECT_TRUE(DateTime::IsValidTicks(DateTime::MaxTicks));
  EXPECT_FALSE(DateTime::IsValidTicks(-1));
}

// The expected value needs no kind because equality ignores it; the test compares the result's
// kind with that of the start.
struct MonthCase {
  DateTime start;
  int months;
  DateTime expected;
};

// The month moves first and the day is then cut to the length of the new month, so January 31 plus
// 1 gives February 29 in 2024 and 28 in 2023. Going back 13 months from January 2024 crosses two
// year ends to December 2022. The last row is the largest step that fits from year 1: 9998 * 12 +
// 11 = 119987.
TEST(DateTimeTest, AddMonthsClampsTheDayAndKeepsTimeAndKind) {
  const MonthCase cases[] = {
      {DateTime(2024, 1, 31, 10, 30, 0, 0, DateTimeKind::Utc), 1, DateTime(2024, 2, 29, 10, 30)},
      {DateTime(2023, 1, 31), 1, DateTime(2023, 2, 28)},
      {DateTime(2024, 3, 31), -1, DateTime(2024, 2, 29)},
      {DateTime(2024, 5, 31), 1, DateTime(2024, 6, 30)},
      {DateTime(2024, 12, 15), 1, DateTime(2025, 1, 15)},
      {DateTime(2024, 1, 15), -13, DateTime(2022, 12, 15)},
      {DateTime(2024, 2, 29), 12, DateTime(2025, 2, 28)},
      {DateTime(2024, 2, 29), 48, DateTime(2028, 2, 29)},
      {DateTime(1, 1, 1), 119987, DateTime(9999, 12, 1)},
  };
  for (const MonthCase& c : cases) {
    SCOPED_TRACE(c.start.ToString("o") + " + " + std::to_string(c.months));
    const DateTime result = c.start.AddMonths(c.months);
    EXPECT_EQ(result, c.expected);
    EXPECT_EQ(result.Kind(), c.start.Kind());
  }
  // Years clamp as months do: February 29 becomes 28 in 2025 but stays 29 in 2020.
  EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
  EXPECT_EQ(DateTime(2024, 2, 29).AddYears(-4), DateTime(2020, 2, 29));
}

TEST(DateTimeTest, AddingPastEitherEndThrows) {
  EXPECT_THROW(DateTime::MaxValue().AddTicks(1), std::out_of_range);
  EXPECT_THROW(DateTime::MinValue().AddTicks(-1), std::out_of_range);
  EXPECT_THROW(DateTime::MinValue() - TimeSpan(1), std::out_of_range);
  EXPECT_THROW(DateTime::MaxValue().AddMonths(1), std::out_of_range);
  EXPECT_THROW(DateTime::MinValue().AddYears(-1), std::out_of_range);
  EXPECT_THROW(DateTime::MinValue().AddMonths(-1), std::out_of_range);
  // Huge counts, NaN and 1e300 must be caught before they turn into ticks, because integer
  // overflow and converting a double that does not fit are undefined behaviour in C++.
  EXPECT_THROW(DateTime::MinValue().AddMonths(2000000000), std::out_of_range);
  EXPECT_THROW(DateTime::MinValue().AddDays(std::nan("")), std::out_of_range);
  EXPECT_THROW(DateTime::MinValue().AddSeconds(1e300), std::out_of_range);
  // Years 1 to 9999 hold 3652059 days, so adding 3652058 to the first day reaches 9999-12-31 and
  // one more leaves the range.
  EXPECT_THROW(DateTime::MinValue().AddDays(3652059), std::out_of_range);
  EXPECT_NO_THROW(DateTime::MinValue().AddDays(3652058));
}

TEST(DateTimeTest, FractionalAddsRoundToTheNearestTick) {
  const DateTime start(2026, 1, 1);
  EXPECT_EQ(start.AddSeconds(1.5).Ticks() - start.Ticks(), 15'000'000);
  // 0.00026 ms is 2.6 ticks, which rounds to 3; truncating would give 2.
  EXPECT_EQ(start.AddMilliseconds(0.00026).Ticks() - start.Ticks(), 3);
  // A third of an hour is 20 minutes, or 12000000000 ticks. The double 1.0 / 3.0 is inexact, so
  // rounding is what makes the result come out whole.
  EXPECT_EQ(start.AddHours(1.0 / 3.0).Ticks() - start.Ticks(), 12'000'000'000);
  EXPECT_EQ(start.AddMinutes(-90), DateTime(2025, 12, 31, 22, 30));
  EXPECT_EQ(start.AddDays(-0.5), DateTime(2025, 12, 31, 12, 0));
  EXPECT_EQ(start + TimeSpan(1, 0, 0, 0), DateTime(2026, 1, 2));
  EXPECT_EQ(DateTime(2026, 1, 2) - start, TimeSpan(1, 0, 0, 0));
}

// Only ticks are compared, so a Utc and a Local value with equal ticks are equal even where they
// name different instants. SpecifyKind relabels the value and leaves its ticks alone, unlike the
// zone conversions.
TEST(DateTimeTest, ComparisonIgnoresKind) {
  const DateTime utc(1000, DateTimeKind::Utc);
  const DateTime local(1000, DateTimeKind::Local);
  EXPECT_EQ(utc, local);
  EXPECT_LT(DateTime(999, DateTimeKind::Local), utc);
  EXPECT_EQ(utc.SpecifyKind(DateTimeKind::Local).Kind(), DateTimeKind::Local);
  EXPECT_EQ(utc.SpecifyKind(DateTimeKind::Local).Ticks(), 1000);
}

TEST(DateTimeTest, DateAndTimeOfDaySplitAtMidnight) {
  const DateTime time(2026, 12, 27, 15, 17, 59, 250, DateTimeKind::Utc);
  EXPECT_EQ(time.Date(), DateTime(2026, 12, 27));
  // Cutting off the time must not lose the kind, which the equality check before this would not
  // notice.
  EXPECT_EQ(time.Date().Kind(), DateTimeKind::Utc);
  EXPECT_EQ(time.TimeOfDay(), TimeSpan(0, 15, 17, 59, 250));
}

TEST(DateTimeTest, UnixTimeCountsFromTheEpochAndFloors) {
  EXPECT_EQ(DateTime::UnixEpoch().Ticks(), kUnixEpochTicks);
  EXPECT_EQ(DateTime::UnixEpoch().Kind(), DateTimeKind::Utc);
  const DateTime time(2026, 12, 27, 15, 17, 59, 0, DateTimeKind::Utc);
  EXPECT_EQ(time.ToUnixTimeSeconds(), 1798384679);
  EXPECT_EQ(time.ToUnixTimeMilliseconds(), 1798384679000);
  EXPECT_EQ(DateTime::FromUnixTimeSeconds(1798384679), time);
  EXPECT_EQ(DateTime::FromUnixTimeMilliseconds(1798384679000).Kind(), DateTimeKind::Utc);
  const DateTime beforeEpoch(1969, 12, 31, 23, 59, 59, 500, DateTimeKind::Utc);
  // Half a second before the epoch floors to -1; rounding toward zero would give 0 and mix it up
  // with the first second after the epoch.
  EXPECT_EQ(beforeEpoch.ToUnixTimeSeconds(), -1);
  EXPECT_EQ(beforeEpoch.ToUnixTimeMilliseconds(), -500);
  // The lower limit is -719162 * 86400 = -62135596800, the start of year 1, and the upper one is
  // the last second of 9999. One second past either end throws.
  EXPECT_EQ(DateTime::FromUnixTimeSeconds(-62135596800), DateTime::MinValue());
  EXPECT_EQ(DateTime::FromUnixTimeSeconds(253402300799), DateTime(9999, 12, 31, 23, 59, 59));
  EXPECT_THROW(DateTime::FromUnixTimeSeconds(-62135596801), std::out_of_range);
  EXPECT_THROW(DateTime::FromUnixTimeSeconds(253402300800), std::out_of_range);
  EXPECT_THROW(DateTime::FromUnixTimeMilliseconds(253402300800000), std::out_of_range);
}

TEST(DateTimeTest, FileTimeStartsIn1601) {
  const DateTime start(1601, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc);
  EXPECT_EQ(start.ToFileTimeUtc(), 0);
  EXPECT_EQ(DateTime::FromFileTimeUtc(0), start);
  EXPECT_EQ(DateTime::FromFileTimeUtc(0).Kind(), DateTimeKind::Utc);
  // 1601 to 1970 is 134774 days, and 134774 * 864000000000 ticks gives this difference.
  EXPECT_EQ(DateTime::UnixEpoch().ToFileTimeUtc(), 116444736000000000);
  // Like .NET's ToFileTimeUtc, an Unspecified time is taken as UTC.
  EXPECT_EQ(DateTime(1601, 1, 1).ToFileTimeUtc(), 0);
  // File times cannot be negative, so an instant one millisecond before 1601 throws, as does
  // reading -1.
  EXPECT_THROW(DateTime(1600, 12, 31, 23, 59, 59, 999, DateTimeKind::Utc).ToFileTimeUtc(), std::out_of_range);
  EXPECT_THROW(DateTime::FromFileTimeUtc(-1), std::out_of_range);
  // The count is valid as ticks, but adding the offset of 1601 takes it past the end of 9999.
  EXPECT_THROW(DateTime::FromFileTimeUtc(DateTime::MaxTicks), std::out_of_range);
}

TEST(DateTimeTest, LocalFileTimeIsConvertedToUtc) {
  ScopedZone zone("America/New_York");
  const DateTime local(2026, 1, 15, 12, 0, 0, 0, DateTimeKind::Local);
  // New York is at UTC-5 in January, so local noon is 17:00 UTC.
  EXPECT_EQ(local.ToFileTimeUtc(), DateTime(2026, 1, 15, 17, 0, 0, 0, DateTimeKind::Utc).ToFileTimeUtc());
}

TEST(DateTimeTest, BinaryFormPacksKindAboveTicks) {
  const int64_t ticks = DateTime(2026, 12, 27, 15, 17, 59).Ticks();
  const DateTime unspecified(ticks);
  const DateTime utc(ticks, DateTimeKind::Utc);
  EXPECT_EQ(unspecified.ToBinary(), ticks);
  EXPECT_EQ(utc.ToBinary(), static_cast<int64_t>(static_cast<uint64_t>(ticks) | kUtcBit));
  // Local values are left out here because their binary form depends on the device's zone; the
  // next test covers them under a chosen one.
  for (const DateTime& time : {unspecified, utc, DateTime::MinValue(), DateTime::MaxValue()}) {
    const DateTime back = DateTime::FromBinary(time.ToBinary());
    EXPECT_EQ(back.Ticks(), time.Ticks());
    EXPECT_EQ(back.Kind(), time.Kind());
  }
  // These ticks still fit below the kind bits, so masking alone would accept them; FromBinary has
  // to check the range as well, with and without a kind bit.
  EXPECT_THROW(DateTime::FromBinary(DateTime::MaxTicks + 1), std::out_of_range);
  EXPECT_THROW(DateTime::FromBinary(static_cast<int64_t>((DateTime::MaxTicks + 1) | kUtcBit)), std::out_of_range);
}

TEST(DateTimeTest, LocalBinaryStoresTheUtcInstant) {
  ScopedZone zone("America/New_York");
  const DateTime summer(2026, 7, 1, 12, 0, 0, 0, DateTimeKind::Local);
  const int64_t binary = summer.ToBinary();
  // New York is at UTC-4 in July, so noon is stored as 16:00 UTC, with the Local bit on top.
  const int64_t utcTicks = DateTime(2026, 7, 1, 16, 0).Ticks();
  EXPECT_EQ(binary, static_cast<int64_t>(static_cast<uint64_t>(utcTicks) | kLocalBit));
  const DateTime back = DateTime::FromBinary(binary);
  EXPECT_EQ(back.Ticks(), summer.Ticks());
  EXPECT_EQ(back.Kind(), DateTimeKind::Local);

  // Read on a device in another zone it is the same instant, shown in that zone's wall time.
  zone.Use("Asia/Kolkata");
  // The stored 16:00 UTC plus 5:30 hours is 21:30 in Kolkata.
  const DateTime elsewhere = DateTime::FromBinary(binary);
  EXPECT_EQ(elsewhere.Kind(), DateTimeKind::Local);
  EXPECT_EQ(elsewhere, DateTime(2026, 7, 1, 21, 30));

  // East of Greenwich, local midnight of year 1 is a UTC instant before year 1; it still round-trips.
  const DateTime first(0, DateTimeKind::Local);
  // Kolkata is still the zone here. The UTC ticks to store are negative, so the binary form has to
  // carry them in a way that FromBinary can tell from an ordinary count with the Local bit set.
  EXPECT_EQ(DateTime::FromBinary(first.ToBinary()).Ticks(), 0);
}

TEST(DateTimeTest, ZoneConversionsFollowDotNetKindRules) {
  ScopedZone zone("America/New_York");
  const DateTime summerLocal(2026, 7, 1, 12, 0, 0, 0, DateTimeKind::Local);
  const DateTime winterLocal(2026, 1, 15, 12, 0, 0, 0, DateTimeKind::Local);
  // The expected value is Unspecified; this compares ticks only, which is why the kind gets its
  // own check on the next line.
  EXPECT_EQ(summerLocal.ToUniversalTime(), DateTime(2026, 7, 1, 16, 0));
  EXPECT_EQ(summerLocal.ToUniversalTime().Kind(), DateTimeKind::Utc);
  EXPECT_EQ(winterLocal.ToUniversalTime(), DateTime(2026, 1, 15, 17, 0));
  // A Local value is already in the target form, so it comes back without a second offset; the
  // same holds below for Utc going to Utc.
  EXPECT_EQ(winterLocal.ToLocalTime().Ticks(), winterLocal.Ticks());

  // Unspecified reads as local when going to UTC and as UTC when going to local.
  EXPECT_EQ(DateTime(2026, 7, 1, 12, 0).ToUniversalTime(), DateTime(2026, 7, 1, 16, 0));
  EXPECT_EQ(DateTime(2026, 7, 1, 16, 0).ToLocalTime(), summerLocal);
  EXPECT_EQ(DateTime(2026, 7, 1, 16, 0).ToLocalTime().Kind(), DateTimeKind::Local);
  const DateTime utc(2026, 7, 1, 16, 0, 0, 0, DateTimeKind::Utc);
  EXPECT_EQ(utc.ToUniversalTime().Ticks(), utc.Ticks());
  EXPECT_EQ(utc.ToLocalTime(), summerLocal);
}

TEST(DateTimeTest, SkippedAndRepeatedWallTimesReadAsStandardTime) {
  ScopedZone zone("America/New_York");
  // 2026-03-08 02:30 never happens (clocks jump 02:00 -> 03:00); 2026-11-01 01:30 happens twice.
  EXPECT_EQ(DateTime(2026, 3, 8, 2, 30, 0, 0, DateTimeKind::Local).ToUniversalTime(), DateTime(2026, 3, 8, 7, 30));
  // Both cases use the standard offset of five hours: 02:30 becomes 07:30 and 01:30 becomes 06:30
  // UTC. The two instants 05:30 and 06:30 UTC below both show as 01:30, so the earlier one does
  // not survive a trip through local time.
  EXPECT_EQ(DateTime(2026, 11, 1, 1, 30, 0, 0, DateTimeKind::Local).ToUniversalTime(), DateTime(2026, 11, 1, 6, 30));
  EXPECT_EQ(DateTime(2026, 11, 1, 5, 30, 0, 0, DateTimeKind::Utc).ToLocalTime(), DateTime(2026, 11, 1, 1, 30));
  EXPECT_EQ(DateTime(2026, 11, 1, 6, 30, 0, 0, DateTimeKind::Utc).ToLocalTime(), DateTime(2026, 11, 1, 1, 30));
}

// Kolkata is ahead of UTC, so going to local would pass the maximum and going to UTC would fall
// below zero. Both stop at the end of the range instead of throwing as the Add methods do.
TEST(DateTimeTest, ConversionsClampAtTheEnds) {
  ScopedZone zone("Asia/Kolkata");
  EXPECT_EQ(DateTime::MaxValue().ToLocalTime().Ticks(), DateTime::MaxTicks);
  EXPECT_EQ(DateTime::MinValue().ToUniversalTime().Ticks(), 0);
  EXPECT_EQ(DateTime::MinValue().ToUniversalTime().Kind(), DateTimeKind::Utc);
}

TEST(DateTimeTest, UtcZoneLeavesWallTimeAlone) {
  ScopedZone zone("UTC");
  const DateTime local(2026, 7, 1, 12, 0, 0, 0, DateTimeKind::Local);
  EXPECT_EQ(local.ToUniversalTime().Ticks(), local.Ticks());
  // A Local value writes its numeric offset even when that is zero; the letter Z is kept for Utc.
  EXPECT_EQ(local.ToString("o"), "2026-07-01T12:00:00.0000000+00:00");
}

// No format means "G", which drops fractions of a second. "o" keeps seven digits and shows the
// kind by its ending: nothing for Unspecified, Z for Utc, an offset for Local.
TEST(DateTimeTest, StandardFormats) {
  const DateTime time = DateTime(2026, 12, 27, 15, 17, 59).AddTicks(1234567);
  EXPECT_EQ(time.ToString(), "12/27/2026 15:17:59");
  EXPECT_EQ(time.ToString("G"), "12/27/2026 15:17:59");
  EXPECT_EQ(DateTime(2026, 1, 5, 3, 4, 5).ToString(), "01/05/2026 03:04:05");
  EXPECT_EQ(time.ToString("o"), "2026-12-27T15:17:59.1234567");
  EXPECT_EQ(time.SpecifyKind(DateTimeKind::Utc).ToString("O"), "2026-12-27T15:17:59.1234567Z");
  EXPECT_EQ(DateTime(2026, 12, 18, 9, 0, 0, 0, DateTimeKind::Utc).ToString("U"), "Friday, 18 December 2026 09:00:00");
  EXPECT_EQ(DateTime(2027, 5, 2, 23, 59, 59, 0, DateTimeKind::Utc).ToString("U"), "Sunday, 02 May 2027 23:59:59");

  // The zone is set only now, because the Unspecified and Utc values before it print without
  // converting.
  ScopedZone zone("America/New_York");
  // 23:30 at UTC-5 is 04:30 on the next day, so the weekday and date must come from the converted
  // time as well.
  EXPECT_EQ(DateTime(2026, 1, 15, 23, 30, 0, 0, DateTimeKind::Local).ToString("U"), "Friday, 16 January 2026 04:30:00")
      << "a local time is written in UTC";
  EXPECT_EQ(DateTime(2026, 1, 15, 12, 0, 0, 0, DateTimeKind::Local).ToString("o"), "2026-01-15T12:00:00.0000000-05:00");
  EXPECT_EQ(DateTime(2026, 7, 1, 12, 0, 0, 0, DateTimeKind::Local).ToString("o"), "2026-07-01T12:00:00.0000000-04:00");
  zone.Use("Asia/Kolkata");
  EXPECT_EQ(DateTime(2026, 7, 1, 12, 0, 0, 0, DateTimeKind::Local).ToString("o"), "2026-07-01T12:00:00.0000000+05:30");
}

TEST(DateTimeTest, CustomFormatSpecifiers) {
  const DateTime afternoon = DateTime(2026, 1, 5, 15, 7, 3).AddTicks(1234567);
  const DateTime justAfterMidnight(2005, 11, 20, 0, 5, 9);
  // The time is held by reference, so both values are named locals that outlive the table. A
  // percent sign makes a single letter a custom specifier; a lone letter such as "D" is read as a
  // standard format. On the 12-hour clock hour 0 prints as 12, and "y" prints 2005 as 5 while
  // "yyyyy" pads 2026 to 02026.
  const struct {
    const DateTime& time;
    const char* format;
    const char* expected;
  } cases[] = {
      {afternoon, "yyyy-MM-dd", "2026-01-05"},
      {afternoon, "d/M/yy", "5/1/26"},
      {afternoon, "dd.MM.yyyy HH:mm", "05.01.2026 15:07"},
      {afternoon, "h:mm tt", "3:07 PM"},
      {afternoon, "H:m:s", "15:7:3"},
      {afternoon, "HH:mm:ss.fff", "15:07:03.123"},
      {afternoon, "ss.f", "03.1"},
      {afternoon, "fffffff", "1234567"},
      {afternoon, "yyyyy", "02026"},
      {afternoon, "%y", "26"},
      {afternoon, "%d", "5"},
      {afternoon, "%t", "P"},
      {afternoon, "'Day' dd", "Day 05"},
      {afternoon, "\"at\" HH", "at 15"},
      {afternoon, "\\d d", "d 5"},
      {justAfterMidnight, "hh:mm tt", "12:05 AM"},
      {justAfterMidnight, "y/M/d", "5/11/20"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.time.ToString(c.format), c.expected) << c.format;
  }
}

// An unsupported format never throws: an unknown letter run is copied as it stands, an unknown
// single letter falls back to the general format, and an unclosed quote takes the rest as literal
// text. Each case leaves a warning.
TEST(DateTimeTest, UnsupportedFormatPiecesAreLoggedAndCopied) {
  testing_support::LogRecorder log;
  const DateTime time(2026, 1, 5, 15, 7, 3);
  EXPECT_EQ(time.ToString("dd MMM yyyy"), "05 MMM 2026");
  EXPECT_TRUE(log.Contains(LogType::Warning, "\"MMM\" is not supported"));
  EXPECT_EQ(time.ToString("D"), "01/05/2026 15:07:03");
  EXPECT_TRUE(log.Contains(LogType::Warning, "\"D\" is not a supported standard format"));
  EXPECT_EQ(time.ToString("'open"), "open");
  EXPECT_TRUE(log.Contains(LogType::Warning, "quote is never closed"));
}

TEST(DateTimeTest, TryParseReadsRoundTripAndGeneralForms) {
  // An offset is subtracted and the result is Utc: 15:17:59+01:00 is 14:17:59, and 00:30-05:30 is
  // 06:00. Without Z or an offset the kind stays Unspecified. The slash form puts the month first,
  // so 1/2/2026 is January 2, and it takes single digits. White space around the text is ignored.
  const struct {
    const char* text;
    DateTime expected;
    DateTimeKind kind;
  } accepted[] = {
      {"2026-12-27T15:17:59Z", DateTime(2026, 12, 27, 15, 17, 59), DateTimeKind::Utc},
      {"2026-12-27T15:17:59.1234567Z", DateTime(2026, 12, 27, 15, 17, 59).AddTicks(1234567), DateTimeKind::Utc},
      {"2026-12-27T15:17:59.5", DateTime(2026, 12, 27, 15, 17, 59, 500), DateTimeKind::Unspecified},
      {"2026-12-27T15:17:59+01:00", DateTime(2026, 12, 27, 14, 17, 59), DateTimeKind::Utc},
      {"2026-12-27T00:30:00-05:30", DateTime(2026, 12, 27, 6, 0, 0), DateTimeKind::Utc},
      {"2026-12-31T23:30:00-01:00", DateTime(2027, 1, 1, 0, 30, 0), DateTimeKind::Utc},
      {"  2026-12-27T15:17:59\n", DateTime(2026, 12, 27, 15, 17, 59), DateTimeKind::Unspecified},
      {"12/27/2026 15:17:59", DateTime(2026, 12, 27, 15, 17, 59), DateTimeKind::Unspecified},
      {"1/2/2026 3:04:05", DateTime(2026, 1, 2, 3, 4, 5), DateTimeKind::Unspecified},
  };
  for (const auto& c : accepted) {
    SCOPED_TRACE(c.text);
    DateTime parsed;
    ASSERT_TRUE(DateTime::TryParse(c.text, parsed));
    EXPECT_EQ(parsed.Ticks(), c.expected.Ticks());
    EXPECT_EQ(parsed.Kind(), c.kind);
  }

  // Near misses of the accepted forms: a fraction needs one to seven digits, an offset needs its
  // colon, and the year four digits. The row with year 1 is well formed, but its offset would move
  // the instant before the first tick.
  const char* rejected[] = {
      "",
      "garbage",
      "2026-13-01T00:00:00",
      "2026-02-29T00:00:00",
      "2026-12-27T24:00:00",
      "2026-12-27 15:17:59",
      "2026-12-27T15:17",
      "2026-12-27T15:17:59.",
      "2026-12-27T15:17:59.12345678",
      "2026-12-27T15:17:59+15:00",
      "2026-12-27T15:17:59+0100",
      "2026-12-27T15:17:59Zjunk",
      "0001-01-01T00:00:00+01:00",
      "27/12/2026 15:17:59",
      "12/27/26 15:17:59",
      "12/27/2026",
  };
  for (const char* text : rejected) {
    SCOPED_TRACE(text);
    // Starts from a real date so that the check for 0 shows that a failed parse resets the output.
    DateTime parsed(2026, 1, 1);
    EXPECT_FALSE(DateTime::TryParse(text, parsed));
    EXPECT_EQ(parsed.Ticks(), 0);
  }
}

TEST(DateTimeTest, RoundTripTextReadsBackTheSameInstant) {
  // 42 ticks print as .0000042, so the leading zeros of the fraction must survive both writing and
  // reading.
  const DateTime utc = DateTime(2026, 12, 27, 15, 17, 59, 0, DateTimeKind::Utc).AddTicks(42);
  const DateTime unspecified = DateTime(1, 1, 1).AddTicks(1);
  for (const DateTime& time : {utc, unspecified, DateTime::MaxValue()}) {
    DateTime parsed;
    ASSERT_TRUE(DateTime::TryParse(time.ToString("o"), parsed));
    EXPECT_EQ(parsed.Ticks(), time.Ticks());
    EXPECT_EQ(parsed.Kind(), time.Kind());
  }

  ScopedZone zone("Asia/Kolkata");
  const DateTime local(2026, 7, 1, 12, 0, 0, 0, DateTimeKind::Local);
  DateTime parsed;
  ASSERT_TRUE(DateTime::TryParse(local.ToString("o"), parsed));
  // The offset in the text keeps the instant but not the kind: 12:00+05:30 is read back as 06:30
  // Utc.
  EXPECT_EQ(parsed, local.ToUniversalTime());
  EXPECT_EQ(parsed.Kind(), DateTimeKind::Utc);
}

TEST(DateTimeTest, SystemNowIsUtcAndRecent) {
  const DateTime now = DateTime::UtcNowFromSystem();
  EXPECT_EQ(now.Kind(), DateTimeKind::Utc);
  // The clock is read twice, so a few seconds of difference are allowed.
  EXPECT_NEAR(static_cast<double>(now.ToUnixTimeSeconds()), static_cast<double>(std::time(nullptr)), 5.0);
}

}  // namespace
