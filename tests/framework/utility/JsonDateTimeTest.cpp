/*
 * Checks the conversion between a date and its UTC file time, a count of 100 ns ticks since
 * 1601-01-01. A DateTime converts implicitly into the stored value and back, and the result is UTC
 * whatever kind went in. Input outside the range ends at 1601-01-01, and the last test takes the
 * value through a record's JSON.
 */
#include "framework/utility/JsonDateTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <tuple>

#include "engine/json/Record.h"
#include "tests/support/LogRecorder.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::LogType;
using Game::Scripts::Helpers::JsonDateTime;

// 2026-03-01 15:00 UTC as a file time.
constexpr int64_t kMarchFirst = 134168508000000000;

TEST(JsonDateTimeTest, HoldsTheUtcFileTimeOfADate) {
  // POSIX zone strings count hours west of Greenwich as positive, so 10:00 local becomes 15:00
  // UTC. tzset() makes the C library take up the changed variable.
  setenv("TZ", "EST5", 1);  // a fixed five hours behind UTC, no daylight saving
  tzset();
  const struct {
    const char* name;
    DateTime date;
  } cases[] = {
      {"utc", DateTime(2026, 3, 1, 15, 0, 0, 0, DateTimeKind::Utc)},
      {"unspecified is taken as utc", DateTime(2026, 3, 1, 15, 0, 0, 0, DateTimeKind::Unspecified)},
      {"local is converted", DateTime(2026, 3, 1, 10, 0, 0, 0, DateTimeKind::Local)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const JsonDateTime stored = c.date;
    EXPECT_EQ(stored.value, kMarchFirst);
    const DateTime read = stored;
    EXPECT_EQ(read, DateTime(2026, 3, 1, 15, 0, 0));
    EXPECT_EQ(read.Kind(), DateTimeKind::Utc);
  }
  // The zone belongs to the whole process, so it is cleared for the tests that follow.
  unsetenv("TZ");
  tzset();
}

TEST(JsonDateTimeTest, AUtcDateRoundTripsToTheTick) {
  // The lowest file time, a date with 4567 ticks below the millisecond, and the last tick of the
  // calendar.
  const DateTime dates[] = {DateTime(1601, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc),
                            DateTime(2026, 12, 27, 15, 17, 59, 123, DateTimeKind::Utc).AddTicks(4567),
                            DateTime(DateTime::MaxTicks, DateTimeKind::Utc)};
  for (const DateTime& date : dates) {
    SCOPED_TRACE(date.ToString("o"));
    const JsonDateTime stored = date;
    const DateTime read = stored;
    EXPECT_EQ(read.Ticks(), date.Ticks());
    EXPECT_EQ(read.Kind(), DateTimeKind::Utc);
  }
  EXPECT_EQ(JsonDateTime().value, 0);
}

TEST(JsonDateTimeTest, ADateBefore1601OrACorruptValueIsLoggedAndLandsOnFileTimeZero) {
  testing_support::LogRecorder recorder;
  const JsonDateTime early = DateTime(1600, 12, 31, 23, 59, 59, 0, DateTimeKind::Utc);
  EXPECT_EQ(early.value, 0);
  EXPECT_TRUE(recorder.Contains(LogType::Error, "lies before 1601"));

  // One value lies below the range and one above it. The error comes from reading, once for each
  // value, hence the count of 2.
  for (const int64_t corrupt : {int64_t{-1}, INT64_MAX}) {
    JsonDateTime stored;
    stored.value = corrupt;
    const DateTime read = stored;
    EXPECT_EQ(read, DateTime(1601, 1, 1));
    EXPECT_EQ(read.Kind(), DateTimeKind::Utc);
  }
  EXPECT_EQ(recorder.Count(LogType::Error, "is not a file time of years 1601 to 9999"), 2);
}

}  // namespace

namespace {

struct Stamped {
  Game::Scripts::Helpers::JsonDateTime When;
  static constexpr auto JsonFields() {
    return std::tuple{engine::json::Field("When", &Stamped::When)};
  }
};

TEST(JsonDateTimeJsonTest, ARecordDateTravelsAsAnObjectHoldingTheFileTime) {
  Stamped stamped;
  stamped.When.value = 133'000'000'000'000'000;
  EXPECT_EQ(engine::json::ToJson(stamped), R"({"When":{"value":133000000000000000}})");
  auto read = engine::json::FromJson<Stamped>(R"({"When":{"value":42}})");
  ASSERT_TRUE(read);
  EXPECT_EQ(read.value->When.value, 42);
  // A string stands where an object is expected: the record still reads, and only the member falls
  // back.
  auto wrong = engine::json::FromJson<Stamped>(R"({"When":"yesterday"})");
  ASSERT_TRUE(wrong);
  EXPECT_EQ(wrong.value->When.value, 0) << "a member that does not read keeps its default";
}

}  // namespace
