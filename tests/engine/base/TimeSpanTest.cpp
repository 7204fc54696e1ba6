/*
 * Checks a signed duration held as a 64-bit count of 100-nanosecond ticks. Constructors and
 * factories turn units into ticks, the part accessors and ToString split them up again, and the
 * Total functions give the whole span in one unit. Results that do not fit the tick range throw
 * std::out_of_range and do not wrap.
 */
#include "engine/base/TimeSpan.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <stdexcept>

namespace {

using engine::TimeSpan;

struct PartsCase {
  TimeSpan span;
  int days, hours, minutes, seconds, milliseconds;
  const char* text;
};

TEST(TimeSpanTest, PartsAndConstantTextKeepTheSign) {
  // Parts are normalised and take the sign of the span: 90 negative seconds become -1 minute and
  // -30 seconds. The text has one leading sign, shows days only when there are any, and adds a
  // seven-digit fraction when it is not zero. A single constructor argument is a tick count.
  const PartsCase cases[] = {
      {TimeSpan(), 0, 0, 0, 0, 0, "00:00:00"},
      {TimeSpan(1, 2, 3, 4, 5), 1, 2, 3, 4, 5, "1.02:03:04.0050000"},
      {-TimeSpan(1, 2, 3, 4, 5), -1, -2, -3, -4, -5, "-1.02:03:04.0050000"},
      {TimeSpan(25, 0, 0), 1, 1, 0, 0, 0, "1.01:00:00"},
      {TimeSpan(0, 0, -90), 0, 0, -1, -30, 0, "-00:01:30"},
      {TimeSpan(0, 0, 0, 0, 1500), 0, 0, 0, 1, 500, "00:00:01.5000000"},
      {TimeSpan(1), 0, 0, 0, 0, 0, "00:00:00.0000001"},
      {TimeSpan(-1), 0, 0, 0, 0, 0, "-00:00:00.0000001"},
      {TimeSpan::MaxValue, 10675199, 2, 48, 5, 477, "10675199.02:48:05.4775807"},
      {TimeSpan::MinValue, -10675199, -2, -48, -5, -477, "-10675199.02:48:05.4775808"},
  };
  for (const PartsCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.span.Days(), c.days);
    EXPECT_EQ(c.span.Hours(), c.hours);
    EXPECT_EQ(c.span.Minutes(), c.minutes);
    EXPECT_EQ(c.span.Seconds(), c.seconds);
    EXPECT_EQ(c.span.Milliseconds(), c.milliseconds);
    EXPECT_EQ(c.span.ToString(), c.text);
  }
}

TEST(TimeSpanTest, FactoriesRoundToTheNearestTick) {
  EXPECT_EQ(TimeSpan::FromDays(0.5).Ticks(), 432'000'000'000);
  EXPECT_EQ(TimeSpan::FromHours(-1.5).Ticks(), -54'000'000'000);
  EXPECT_EQ(TimeSpan::FromMinutes(1.0 / 3.0).Ticks(), 200'000'000);
  EXPECT_EQ(TimeSpan::FromSeconds(2.5).Ticks(), 25'000'000);
  // A millisecond is 10,000 ticks, so 0.00026 ms is 2.6 ticks and rounds to 3; truncation would
  // give 2.
  EXPECT_EQ(TimeSpan::FromMilliseconds(0.00026).Ticks(), 3);
  EXPECT_EQ(TimeSpan::FromMilliseconds(-0.00026).Ticks(), -3);
  EXPECT_EQ(TimeSpan::FromTicks(42).Ticks(), 42);
}

TEST(TimeSpanTest, FactoriesRejectNaNAndOverflow) {
  EXPECT_THROW(TimeSpan::FromSeconds(std::nan("")), std::out_of_range);
  // The range ends a little above 10,675,199 days, so 1.1e7 fails and 1.0e7 fits.
  EXPECT_THROW(TimeSpan::FromDays(1.1e7), std::out_of_range);
  EXPECT_THROW(TimeSpan::FromMilliseconds(-INFINITY), std::out_of_range);
  EXPECT_NO_THROW(TimeSpan::FromDays(1.0e7));
  EXPECT_THROW(TimeSpan(INT_MAX, 0, 0, 0), std::out_of_range);
}

TEST(TimeSpanTest, TotalsAreFractional) {
  const TimeSpan span(1, 12, 0, 0);
  EXPECT_DOUBLE_EQ(span.TotalDays(), 1.5);
  EXPECT_DOUBLE_EQ(span.TotalHours(), 36.0);
  EXPECT_DOUBLE_EQ(span.TotalMinutes(), 2160.0);
  EXPECT_DOUBLE_EQ(span.TotalSeconds(), 129600.0);
  EXPECT_DOUBLE_EQ(TimeSpan(5).TotalMilliseconds(), 0.0005);
}

TEST(TimeSpanTest, ArithmeticAndOrdering) {
  const TimeSpan a(0, 1, 0);
  const TimeSpan b(0, 0, 30);
  EXPECT_EQ((a + b).Ticks(), 90 * TimeSpan::TicksPerSecond);
  EXPECT_EQ((b - a).Ticks(), -30 * TimeSpan::TicksPerSecond);
  EXPECT_EQ((b - a).Duration(), b);
  EXPECT_EQ(-a, TimeSpan(0, -1, 0));
  EXPECT_LT(b, a);
  EXPECT_GT(a, TimeSpan::Zero);
  TimeSpan total;
  total += a;
  total -= b;
  EXPECT_EQ(total, b);
}

TEST(TimeSpanTest, OverflowThrowsInsteadOfWrapping) {
  EXPECT_THROW(TimeSpan::MaxValue + TimeSpan(1), std::out_of_range);
  EXPECT_THROW(TimeSpan::MinValue - TimeSpan(1), std::out_of_range);
  // The lowest tick count, -2^63, has no positive counterpart, so both negation and Duration()
  // must throw.
  EXPECT_THROW(-TimeSpan::MinValue, std::out_of_range);
  EXPECT_THROW(TimeSpan::MinValue.Duration(), std::out_of_range);
}

}  // namespace
