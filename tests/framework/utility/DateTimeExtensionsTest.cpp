/*
 * Checks how a Unix timestamp becomes a UTC date, where the argument's type picks the unit:
 * int32_t counts seconds and int64_t counts milliseconds. That rule is checked at compile time
 * through a concept. The resulting dates, the clamping at both ends and the fixed upper date are
 * checked at run time.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "framework/utility/DateTimeExtensions.h"
#include "tests/support/LogRecorder.h"

namespace {

namespace DateTimeExtensions = Qelvane::Plugins::Utility::DateTimeExtensions;
using engine::DateTime;
using engine::DateTimeKind;

// Holds when a call with a T compiles, so a type without a usable overload makes the concept false
// instead of breaking the build.
template <class T>
concept TakesTimestamp = requires(T timestamp) {
  DateTimeExtensions::FromUnixTimestamp(timestamp);
};

static_assert(TakesTimestamp<int32_t> && TakesTimestamp<int64_t>);
static_assert(!TakesTimestamp<int16_t> && !TakesTimestamp<uint32_t> && !TakesTimestamp<uint64_t> &&
                  !TakesTimestamp<double>,
              "any other type must say by a cast whether it counts seconds or milliseconds");

TEST(DateTimeExtensionsTest, SecondsComeAsInt32AndMillisecondsAsInt64) {
  const DateTime fromSeconds = DateTimeExtensions::FromUnixTimestamp(1000);
  EXPECT_EQ(fromSeconds, DateTime(1970, 1, 1, 0, 16, 40));
  EXPECT_EQ(fromSeconds.Kind(), DateTimeKind::Utc);
  EXPECT_EQ(DateTimeExtensions::FromUnixTimestamp(int64_t{1000}), DateTime(1970, 1, 1, 0, 0, 1));
  // 1767225600 whole seconds reach midnight of 2026-01-01, and the remaining 123 must survive as
  // milliseconds.
  EXPECT_EQ(DateTimeExtensions::FromUnixTimestamp(int64_t{1767225600123}), DateTime(2026, 1, 1, 0, 0, 0, 123));
  EXPECT_EQ(DateTimeExtensions::FromUnixTimestamp(int64_t{1767225600123}).Kind(), DateTimeKind::Utc);
}

TEST(DateTimeExtensionsTest, ZeroAndNegativeTimestampsGiveTheSmallestDateNotTheEpoch) {
  // Plain literals are int and take the seconds overload; the int64_t ones repeat the check for
  // milliseconds.
  for (const DateTime date :
       {DateTimeExtensions::FromUnixTimestamp(0), DateTimeExtensions::FromUnixTimestamp(-5),
        DateTimeExtensions::FromUnixTimestamp(int64_t{0}), DateTimeExtensions::FromUnixTimestamp(int64_t{-5})}) {
    EXPECT_EQ(date, DateTime::MinValue());
  }
}

TEST(DateTimeExtensionsTest, MillisecondsPastTheCalendarAreLoggedAndClamped) {
  testing_support::LogRecorder recorder;
  const DateTime date = DateTimeExtensions::FromUnixTimestamp(std::numeric_limits<int64_t>::max());
  EXPECT_EQ(date, DateTime::MaxValue());
  EXPECT_EQ(date.Kind(), DateTimeKind::Utc);
  EXPECT_TRUE(recorder.Contains(engine::LogType::Error, "lie past year 9999"));
}

TEST(DateTimeExtensionsTest, MaxIsTheLastSigned32BitSecond) {
  EXPECT_EQ(DateTimeExtensions::Max(), DateTime(2038, 1, 19, 3, 14, 7));
  EXPECT_EQ(DateTimeExtensions::Max().Kind(), DateTimeKind::Utc);
  // Equal addresses show that Max() returns a reference to one stored date.
  EXPECT_EQ(&DateTimeExtensions::Max(), &DateTimeExtensions::Max());
}

}  // namespace
