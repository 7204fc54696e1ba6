/*
 * Checks the shortening of numbers with the suffixes k, m, b and t, and the flooring of integers
 * to hundreds. The shortened text depends on the device culture as well as on the value, so the
 * fixture sets the culture before each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/base/Culture.h"
#include "framework/utility/NumberExtensions.h"
#include "tests/support/LogRecorder.h"

namespace {

namespace NumberExtensions = Game::Scripts::Helpers::Extensions::NumberExtensions;
using engine::Culture;
using engine::LogType;

class NumberExtensionsTest : public ::testing::Test {
 protected:
  // The culture outlives a test, and one test below switches it to German; setting it here keeps
  // the results independent of the order.
  void SetUp() override { Culture::SetDevice(Culture::FromName("en-US")); }
};

TEST_F(NumberExtensionsTest, GetFormattedValueShortensByCuttingNotRounding) {
  // Below 1000 a fraction goes up to the next whole number: 0.2 gives 1 and -3.7 gives -3. So
  // 999.2 gives 1000 without a suffix, while 1000 itself gives 1k. Above that, digits are cut:
  // 98765 gives 98.7k and 999999 gives 999k.
  const struct {
    float value;
    const char* expected;
  } cases[] = {
      {0.0f, "0"},
      {0.2f, "1"},
      {-3.7f, "-3"},
      {-0.5f, "0"},
      {999.2f, "1000"},
      {1000.0f, "1k"},
      {1500.0f, "1.5k"},
      {2000.0f, "2k"},
      {2300.0f, "2.3k"},
      {12345.0f, "12.3k"},
      {98765.0f, "98.7k"},
      {99950.0f, "99k"},
      {123001.0f, "123k"},
      {999999.0f, "999k"},
      {1000000.0f, "1m"},
      {2500000.0f, "2.5m"},
      {1e9f, "1b"},
      {1.5e12f, "1.5t"},
      {562949953421312.0f, "562t"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(NumberExtensions::GetFormattedValue(c.value), c.expected);
  }
}

TEST_F(NumberExtensionsTest, EveryNumberTypeAndAnEmptyOptionalAreAccepted) {
  EXPECT_EQ(NumberExtensions::GetFormattedValue(12345), "12.3k");
  EXPECT_EQ(NumberExtensions::GetFormattedValue(int64_t{2500000}), "2.5m");
  EXPECT_EQ(NumberExtensions::GetFormattedValue(999.2), "1000");
  // A uint8_t must print as a number, not as a character.
  EXPECT_EQ(NumberExtensions::GetFormattedValue(uint8_t{7}), "7");
  EXPECT_EQ(NumberExtensions::GetFormattedValue(std::optional<int>{}), "0");
  EXPECT_EQ(NumberExtensions::GetFormattedValue(std::optional<double>{1500.0}), "1.5k");
}

TEST_F(NumberExtensionsTest, TheDecimalSeparatorIsTheDeviceCulturesOne) {
  Culture::SetDevice(Culture::FromName("de-DE"));
  EXPECT_EQ(NumberExtensions::GetFormattedValue(1500), "1,5k");
  EXPECT_EQ(NumberExtensions::GetFormattedValue(999.2f), "1000");
}

TEST_F(NumberExtensionsTest, ValuesItCannotShortenAreLogged) {
  testing_support::LogRecorder recorder;
  EXPECT_EQ(NumberExtensions::GetFormattedValue(std::nanf("")), "0");
  EXPECT_EQ(NumberExtensions::GetFormattedValue(INFINITY), "0");
  EXPECT_EQ(NumberExtensions::GetFormattedValue(-1e20f), "0");
  EXPECT_EQ(recorder.Count(LogType::Error, "cannot be shortened"), 3);
  // Past the last suffix the number still comes out in trillions, but with an error.
  EXPECT_EQ(NumberExtensions::GetFormattedValue(2e15f), "2000t");
  EXPECT_TRUE(recorder.Contains(LogType::Error, "past the trillions"));
}

TEST(NumberExtensionsFloorTest, FloorToHundredsLeavesUpTo1000Alone) {
  // Above 1000 the last two digits become zero, as 1999 gives 1900; values up to 1000, negative
  // ones included, pass unchanged.
  const struct {
    int value;
    int expected;
  } cases[] = {{-250, -250}, {0, 0},       {999, 999},   {1000, 1000},
               {1001, 1000}, {1999, 1900}, {2000, 2000}, {54321, 54300}};
  for (const auto& c : cases) EXPECT_EQ(NumberExtensions::FloorToHundreds(c.value), c.expected) << c.value;
}

}  // namespace
