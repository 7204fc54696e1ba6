/*
 * Tables of inputs and expected texts pin how numbers are written and read. The plain formats give
 * the shortest digits that read back as the same value, FormatN gives fixed decimals with grouped
 * thousands, and cultures swap the separators. The parsers return whether the text was accepted
 * and write the result through a reference, which is set to zero or false on failure. One test
 * feeds FormatFloat's text to TryParseFloat to tie both directions together.
 */
#include "engine/base/NumberFormat.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>

#include "engine/base/Culture.h"
#include "tests/support/LogRecorder.h"

namespace {

namespace nf = engine::NumberFormat;
using engine::Culture;

constexpr float kFloatInfinity = std::numeric_limits<float>::infinity();
constexpr double kDoubleInfinity = std::numeric_limits<double>::infinity();

TEST(NumberFormatTest, FloatUsesShortestRoundTripDigits) {
  // The float nearest 123456789 is 123456792; eight digits, 12345679, are enough to identify it,
  // so the ninth place is filled with a zero. Between that row and 1e9 the text changes to
  // exponent form, which has a sign and at least two exponent digits.
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {1.5f, "1.5"},
      {2.0f, "2"},
      {0.1f, "0.1"},
      {-60.0f, "-60"},
      {1.0f / 3.0f, "0.33333334"},
      {123456.7f, "123456.7"},
      {16777216.0f, "16777216"},
      {123456789.0f, "123456790"},
      {1e9f, "1E+09"},
      {1e15f, "1E+15"},
      {0.0001f, "0.0001"},
      {1e-5f, "1E-05"},
      {-1.5e-6f, "-1.5E-06"},
      {FLT_MAX, "3.4028235E+38"},
      {std::numeric_limits<float>::denorm_min(), "1E-45"},
      {0.0f, "0"},
      {-0.0f, "-0"},
      {std::nanf(""), "NaN"},
      {kFloatInfinity, "Infinity"},
      {-kFloatInfinity, "-Infinity"},
  };
  for (const auto& c : cases) EXPECT_EQ(nf::FormatFloat(c.value), c.text) << c.text;
}

TEST(NumberFormatTest, DoubleUsesShortestRoundTripDigits) {
  // Doubles stay in plain digits up to a larger size than floats: 1e16 is written out, while 1e17
  // has an exponent.
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.1 + 0.2, "0.30000000000000004"},
      {1e15, "1000000000000000"},
      {1e16, "10000000000000000"},
      {1e17, "1E+17"},
      {123456789012345680.0, "1.2345678901234568E+17"},
      {0.0001, "0.0001"},
      {1e-5, "1E-05"},
      {DBL_MAX, "1.7976931348623157E+308"},
      {std::numeric_limits<double>::denorm_min(), "5E-324"},
      {-0.0, "-0"},
      {-kDoubleInfinity, "-Infinity"},
  };
  for (const auto& c : cases) EXPECT_EQ(nf::FormatDouble(c.value), c.text) << c.text;
}

TEST(NumberFormatTest, CultureChangesTheDecimalSeparatorOnly) {
  const Culture german = Culture::FromName("de-DE");
  EXPECT_EQ(nf::FormatFloat(1.5f, german), "1,5");
  EXPECT_EQ(nf::FormatFloat(1234567.0f, german), "1234567");
  EXPECT_EQ(nf::FormatDouble(-1.5e-6, german), "-1,5E-06");
  EXPECT_EQ(nf::FormatFloat(1.5f, Culture::FromName("en-GB")), "1.5");
}

TEST(NumberFormatTest, FormatNGroupsAndRoundsHalfAwayFromZero) {
  // A result that rounds to zero loses its sign, so -0.4 gives 0, yet -0.5 rounds away to -1.
  // Rounding can also add a digit and a group, as 999.5 becomes 1,000. The 1e21 row is beyond the
  // 64-bit integer range, so a conversion through int64_t would not do.
  const struct {
    double value;
    int decimals;
    const char* text;
  } cases[] = {
      {1234567.5, 0, "1,234,568"},
      {-0.5, 0, "-1"},
      {999.4, 0, "999"},
      {999.5, 0, "1,000"},
      {2.5, 0, "3"},
      {-0.4, 0, "0"},
      {0.0, 0, "0"},
      {-0.0, 2, "0.00"},
      {123.0, 0, "123"},
      {1e21, 0, "1,000,000,000,000,000,000,000"},
      {1234.5678, 2, "1,234.57"},
      {0.125, 2, "0.13"},  // An exact tie.
      {1.005, 2, "1.00"},  // Stored as 1.00499999999999989...
      {-1234.5, 1, "-1,234.5"},
      {12.0, 3, "12.000"},
      {999999.999, 2, "1,000,000.00"},
      {std::numeric_limits<double>::denorm_min(), 2, "0.00"},
      {std::nan(""), 2, "NaN"},
      {-kDoubleInfinity, 0, "-Infinity"},
  };
  for (const auto& c : cases) EXPECT_EQ(nf::FormatN(c.value, c.decimals), c.text) << c.text;
  EXPECT_EQ(nf::FormatN0(-1234567.5), "-1,234,568");
}

TEST(NumberFormatTest, FormatNUsesCultureSeparators) {
  EXPECT_EQ(nf::FormatN(1234567.891, 2, Culture::FromName("de-DE")), "1.234.567,89");
  // The group separator is a no-break space, C2 A0 in UTF-8. The literal is split because a hex
  // escape takes all the hex digits that follow it, and would otherwise swallow the 234.
  EXPECT_EQ(nf::FormatN(1234567.891, 2, Culture::FromName("fr-FR")),
            "1\xC2\xA0"
            "234\xC2\xA0"
            "567,89");
  EXPECT_EQ(nf::FormatN(-1234.0, 0, Culture::FromName("en-US")), "-1,234");
}

TEST(NumberFormatTest, FormatNClampsBadDecimals) {
  testing_support::LogRecorder log;
  // The count of -1 is treated as 0, so the tie 1.5 rounds away from zero to 2, and the warning
  // quotes the bad count.
  EXPECT_EQ(nf::FormatN(1.5, -1), "2");
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "-1 decimals"));
}

TEST(NumberFormatTest, IntegerFormats) {
  // The second argument is the least number of digits, with the sign not counted: -5 with 2 gives
  // -05. Longer numbers are not cut.
  EXPECT_EQ(nf::FormatD(5, 2), "05");
  EXPECT_EQ(nf::FormatD(-5, 2), "-05");
  EXPECT_EQ(nf::FormatD(123, 2), "123");
  EXPECT_EQ(nf::FormatD(7, 5), "00007");
  EXPECT_EQ(nf::FormatD(0, 0), "0");
  EXPECT_EQ(nf::FormatD(INT64_MIN, 0), "-9223372036854775808");
  EXPECT_EQ(nf::FormatInt(-42), "-42");
  EXPECT_EQ(nf::FormatInt(INT64_MAX), "9223372036854775807");
}

TEST(NumberFormatTest, TryParseIntAcceptsSignAndBlanksOnly) {
  const struct {
    const char* text;
    int value;
  } accepted[] = {{"42", 42},
                  {" -17 ", -17},
                  {"+5", 5},
                  {"\t8\n", 8},
                  {"007", 7},
                  {"2147483647", INT_MAX},
                  {"-2147483648", INT_MIN}};
  for (const auto& c : accepted) {
    int value = 0;
    EXPECT_TRUE(nf::TryParseInt(c.text, value)) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
  for (const char* text :
       {"", "  ", "+", "-", "1,000", "12a", "1.0", "2147483648", "-2147483649", "--1", "+-1", "0x10", "1 2"}) {
    // Starting from 99 shows that a failed parse overwrites the output with 0 and does not leave
    // the old value.
    int value = 99;
    EXPECT_FALSE(nf::TryParseInt(text, value)) << text;
    EXPECT_EQ(value, 0) << text;
  }
  int64_t wide = 0;
  EXPECT_TRUE(nf::TryParseLong("-9223372036854775808", wide));
  EXPECT_EQ(wide, INT64_MIN);
  EXPECT_TRUE(nf::TryParseLong(" 9223372036854775807 ", wide));
  EXPECT_EQ(wide, INT64_MAX);
  EXPECT_FALSE(nf::TryParseLong("9223372036854775808", wide));
}

TEST(NumberFormatTest, TryParseDoubleAcceptsDecimalAndExponentForms) {
  // Magnitudes a double cannot hold still count as parsed: 1e400 becomes infinity and 1e-400
  // becomes 0. This differs from the integer parsers, which reject numbers out of range.
  const struct {
    const char* text;
    double value;
  } accepted[] = {{"1.5", 1.5},
                  {" -2.5e3 ", -2500.0},
                  {"+.5", 0.5},
                  {"5.", 5.0},
                  {"1E-05", 1e-5},
                  {"1e+2", 100.0},
                  {"007.25", 7.25},
                  {"Infinity", kDoubleInfinity},
                  {"-infinity", -kDoubleInfinity},
                  {"1e400", kDoubleInfinity},
                  {"-1e400", -kDoubleInfinity},
                  {"1e-400", 0.0}};
  for (const auto& c : accepted) {
    double value = 0;
    EXPECT_TRUE(nf::TryParseDouble(c.text, value)) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
  double value = 0;
  // -0 compares equal to 0 and NaN to nothing, so a row in the table above could not check either
  // of them.
  EXPECT_TRUE(nf::TryParseDouble("-0", value));
  EXPECT_TRUE(std::signbit(value));
  EXPECT_TRUE(nf::TryParseDouble("NaN", value));
  EXPECT_TRUE(std::isnan(value));
  for (const char* text : {"", " ", ".", "-", "e5", "1e", "1e+", "1.2.3", "1,5", "1,000.5", "abc", "inf", "0x1p3",
                           "1.5f", "1 .5", "- 1"}) {
    value = 99;
    EXPECT_FALSE(nf::TryParseDouble(text, value)) << text;
    EXPECT_EQ(value, 0.0) << text;
  }
}

TEST(NumberFormatTest, TryParseFloatRoundsToFloatAndReadsFormatFloatBack) {
  float value = 0;
  EXPECT_TRUE(nf::TryParseFloat("0.1", value));
  EXPECT_EQ(value, 0.1f);
  EXPECT_TRUE(nf::TryParseFloat("3.40282356e38", value));  // Just below the midpoint to 2^128.
  EXPECT_EQ(value, FLT_MAX);
  EXPECT_TRUE(nf::TryParseFloat("1e39", value));
  EXPECT_EQ(value, kFloatInfinity);
  for (const float original : {1.0f / 3.0f, 123456.7f, 1e-5f, -1.5e-6f, FLT_MAX, 1e15f}) {
    EXPECT_TRUE(nf::TryParseFloat(nf::FormatFloat(original), value));
    EXPECT_EQ(value, original) << nf::FormatFloat(original);
  }
  EXPECT_FALSE(nf::TryParseFloat("1.0.0", value));
}

TEST(NumberFormatTest, TryParseBoolIgnoresCaseAndBlanks) {
  bool value = false;
  EXPECT_TRUE(nf::TryParseBool("true", value));
  EXPECT_TRUE(value);
  EXPECT_TRUE(nf::TryParseBool(" FALSE ", value));
  EXPECT_FALSE(value);
  EXPECT_TRUE(nf::TryParseBool("True", value));
  EXPECT_TRUE(value);
  for (const char* text : {"", "yes", "1", "tru e", "truex"}) {
    // True is the starting value here, since false could not show that a failed parse resets it.
    value = true;
    EXPECT_FALSE(nf::TryParseBool(text, value)) << text;
    EXPECT_FALSE(value) << text;
  }
}

}  // namespace
