/*
 * Checks that 32-bit addition and increment stop at the ends of the int32_t range, with a table of
 * value, step and sum covering both ends and steps of either sign.
 */
#include "framework/stats/Saturating.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

using Qelvane::Plugins::QelStats::SaturatingAdd;
using Qelvane::Plugins::QelStats::SaturatingIncrement;

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

TEST(SaturatingTest, SumsHoldAtTheEndsOfTheRangeInsteadOfWrapping) {
  struct Case {
    int32_t value;
    int32_t step;
    int32_t sum;
  };
  // kMin + kMax gives -1, not 0, because the range has one more negative value than positive ones.
  const Case cases[] = {
      {41, 1, 42},           {kMax - 1, 1, kMax}, {kMax, 1, kMax},         {kMax, kMax, kMax},
      {kMax - 1, 3, kMax},   {kMin, -1, kMin},    {kMin + 1, -3, kMin},    {kMax, -3, kMax - 3},
      {kMin, kMax, -1},      {-5, 3, -2},
  };
  for (const Case& c : cases) EXPECT_EQ(SaturatingAdd(c.value, c.step), c.sum) << c.value << " + " << c.step;
  EXPECT_EQ(SaturatingIncrement(kMax), kMax);
  EXPECT_EQ(SaturatingIncrement(0), 1);
}

}  // namespace
