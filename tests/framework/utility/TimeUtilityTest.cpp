/*
 * Checks the text form of time spans and dates counted from the engine clock. The clock tests run
 * on a simulated engine that starts at midnight UTC of 2026-01-01, which makes the expected dates
 * fixed.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "framework/utility/TimeUtility.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/SimulatedEngine.h"

namespace {

namespace TimeUtility = Game::Scripts::Helpers::TimeUtility;
using engine::DateTime;
using engine::DateTimeKind;
using engine::LogType;
using engine::TimeSpan;

TEST(TimeUtilityTest, ToFormattedStringCountsWholeTotalHours) {
  // Days go into the hours: 4 days and 3 hours give 99. A span one tick short of an hour shows
  // that fractions of a second are dropped, and in a negative span each part carries its own sign.
  const struct {
    TimeSpan span;
    const char* expected;
  } cases[] = {
      {TimeSpan(26, 5, 9), "26:05:09"},
      {TimeSpan(125, 0, 0), "125:00:00"},
      {TimeSpan(4, 3, 2, 1), "99:02:01"},
      {TimeSpan(), "00:00:00"},
      {TimeSpan(TimeSpan::TicksPerHour - 1), "00:59:59"},
      {TimeSpan(-1, -2, -3), "-01:-02:-03"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(TimeUtility::ToFormattedString(c.span), c.expected);
  }
}

class TimeUtilityClockTest : public ::testing::Test {
 protected:
  testing_support::SimulatedEngine sim;
};

TEST_F(TimeUtilityClockTest, OffsetFromNowCountsFromTheEngineClock) {
  EXPECT_EQ(TimeUtility::OffsetFromNow(1, 2, 3, 4), DateTime(2026, 1, 2, 2, 3, 4));
  EXPECT_EQ(TimeUtility::OffsetFromNow(0, 0, 0, 0).Kind(), DateTimeKind::Utc);
  sim.clock.Advance(90.0);
  // The clock stands at 00:01:30 after 90 seconds, and one minute back is 00:00:30.
  EXPECT_EQ(TimeUtility::OffsetFromNow(0, 0, -1, 0), DateTime(2026, 1, 1, 0, 0, 30));
  EXPECT_EQ(TimeUtility::OffsetFromNow(-1, 0, 0, 0), DateTime(2025, 12, 31, 0, 1, 30));
}

TEST_F(TimeUtilityClockTest, AnOffsetPastTheCalendarIsLoggedAndClampedToItsEnd) {
  testing_support::LogRecorder recorder;
  EXPECT_EQ(TimeUtility::OffsetFromNow(INT_MAX, 0, 0, 0), DateTime::MaxValue());
  EXPECT_EQ(TimeUtility::OffsetFromNow(-3'000'000, 0, 0, 0), DateTime::MinValue());
  EXPECT_EQ(recorder.Count(LogType::Error, "leaves the calendar"), 2);
}

}  // namespace
