/*
 * Checks the lookup of flags by country code: an exact match gives its flag, an unlisted code the
 * default flag, and an empty code is logged as an error and looked up as NaN.
 */
#include "leagues/CountryFlagsContainer.h"

#include <gtest/gtest.h>

#include "tests/support/LogRecorder.h"

namespace {

using Game::Scripts::Models::CountryFlagsContainer;

TEST(CountryFlagsContainerTest, ACodeGivesItsFlagAnUnknownOrEmptyCodeTheUnknownOrDefaultFlag) {
  testing_support::LogRecorder recorder;
  CountryFlagsContainer flags;
  flags.DefaultFlag = {"FlagDefault", {64.0f, 40.0f}};
  flags.Flags = {{"BR", {"FlagBR", {64.0f, 40.0f}}}, {"NaN", {"FlagUnknown", {64.0f, 40.0f}}}};
  struct Case {
    const char* code;
    const char* flag;
  };
  for (const Case& c :
       {Case{"BR", "FlagBR"}, Case{"TR", "FlagDefault"}, Case{"NaN", "FlagUnknown"}, Case{"br", "FlagDefault"}}) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(flags.GetFlag(c.code).name, c.flag);
  }
  // Unlisted codes fall back without this error, br among them because matching is case-sensitive.
  EXPECT_FALSE(recorder.Contains(engine::LogType::Error, "Country Code is NULL or EMPTY!!!"));
  EXPECT_EQ(flags.GetFlag("").name, "FlagUnknown") << "an empty code is looked up as NaN";
  EXPECT_TRUE(recorder.Contains(engine::LogType::Error, "Country Code is NULL or EMPTY!!!"));
  // Without a NaN entry the empty code falls through to the default flag.
  flags.Flags.erase("NaN");
  EXPECT_EQ(flags.GetFlag("").name, "FlagDefault");
}

}  // namespace
