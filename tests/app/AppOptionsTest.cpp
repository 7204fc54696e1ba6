/*
 * Pins down what ParseOptions makes of a command line, handed over as a list of strings without a
 * program name. Accepted lines are judged by the fields of the returned options, refused ones by
 * the exact text in error. Apart from the default data folder, which comes from environment
 * variables set by its own test, the expected results follow from the arguments alone.
 */
#include "app/AppOptions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using app::ParseOptions;
using app::Reachability;
using Qelvane::Plugins::QelLog::DebugLevels;

TEST(AppOptionsTest, DefaultsFollowTheDataHomeAndRunThirtySeconds) {
  // The last argument makes setenv replace a value the machine already has, so the expected path
  // is the same wherever the test runs.
  setenv("XDG_DATA_HOME", "/tmp/xdg", 1);
  app::ParsedOptions parsed = ParseOptions({});
  ASSERT_TRUE(parsed.ok());
  EXPECT_EQ(parsed.options.dataDir, std::filesystem::path("/tmp/xdg/zintar"));
  EXPECT_EQ(parsed.options.seconds, 30.0);
  EXPECT_FALSE(parsed.options.seed);
  EXPECT_FALSE(parsed.options.matches);
  EXPECT_EQ(parsed.options.reachability, Reachability::System);
  EXPECT_FALSE(parsed.options.logLevel);

  // With this variable gone the folder must come from HOME, with .local/share put in between.
  // Parsing again in the same process also shows that the environment is read on each call and not
  // remembered from the first.
  unsetenv("XDG_DATA_HOME");
  setenv("HOME", "/home/player", 1);
  EXPECT_EQ(ParseOptions({}).options.dataDir, std::filesystem::path("/home/player/.local/share/zintar"));
}

TEST(AppOptionsTest, EveryFlagIsRead) {
  app::ParsedOptions parsed =
      ParseOptions({"--data-dir", "/save", "--seconds", "2.5", "--matches", "200", "--seed", "42", "--offline", "--backend-url",
                    "https://backend.example/api", "--log-level", "Warning", "--window", "1280x720", "--screenshot", "out.png",
                    "--screenshots", "shots"});
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  EXPECT_EQ(parsed.options.dataDir, std::filesystem::path("/save"));
  // 2.5 has an exact binary form, so plain equality is enough for the double.
  EXPECT_EQ(parsed.options.seconds, 2.5);
  EXPECT_EQ(parsed.options.matches, 200);
  EXPECT_EQ(parsed.options.seed, 42u);
  EXPECT_EQ(parsed.options.reachability, Reachability::Offline);
  EXPECT_EQ(parsed.options.backendUrl, "https://backend.example/api");
  EXPECT_EQ(parsed.options.logLevel, DebugLevels::Warning);
  // An assertion and not an expectation, because the next lines dereference the optional, which is
  // undefined when it is empty.
  ASSERT_TRUE(parsed.options.window.has_value());
  EXPECT_EQ(parsed.options.window->width, 1280);
  EXPECT_EQ(parsed.options.window->height, 720);
  // The two screenshot flags differ by one letter; different values show that neither is taken for
  // the other.
  EXPECT_EQ(parsed.options.screenshot, std::filesystem::path("out.png"));
  EXPECT_EQ(parsed.options.screenshotsDir, std::filesystem::path("shots"));
}

TEST(AppOptionsTest, MatchesArePlayedOfflineUnlessOnlineIsAsked) {
  EXPECT_EQ(ParseOptions({"--matches", "3"}).options.reachability, Reachability::Offline);
  EXPECT_EQ(ParseOptions({"--matches", "3", "--online"}).options.reachability, Reachability::Online);
  // Order must not matter: a parser that set Offline on meeting --matches would overwrite the
  // earlier --online and fail here.
  EXPECT_EQ(ParseOptions({"--online", "--matches", "3"}).options.reachability, Reachability::Online);
}

TEST(AppOptionsTest, BadValuesGetAMessageThatNamesTheFlag) {
  // A missing value has its own wording, without the "got" part. The upper limits are the largest
  // 32-bit signed and 64-bit unsigned numbers, so 99999999999 must be refused and not wrapped.
  // '3x' and '1280x720x3' start well, which shows that the whole text has to match, and '0x720' is
  // a width of 0, not a hexadecimal number.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--seconds", "abc"}, "--seconds needs a positive number of seconds, got 'abc'"},
      {{"--seconds", "-1"}, "--seconds needs a positive number of seconds, got '-1'"},
      {{"--seconds", "0"}, "--seconds needs a positive number of seconds, got '0'"},
      {{"--seconds"}, "--seconds needs a number of seconds"},
      {{"--matches", "0"}, "--matches needs a whole number from 1 to 2147483647, got '0'"},
      {{"--matches", "-2"}, "--matches needs a whole number from 1 to 2147483647, got '-2'"},
      {{"--matches", "3x"}, "--matches needs a whole number from 1 to 2147483647, got '3x'"},
      {{"--matches", "99999999999"}, "--matches needs a whole number from 1 to 2147483647, got '99999999999'"},
      {{"--matches"}, "--matches needs a number of matches"},
      {{"--seed", "-3"}, "--seed needs a whole number from 0 to 18446744073709551615, got '-3'"},
      {{"--seed", "1.5"}, "--seed needs a whole number from 0 to 18446744073709551615, got '1.5'"},
      {{"--offline", "--online"}, "--offline and --online cannot be used together"},
      {{"--backend-url", "ftp://x"}, "--backend-url needs an http:// or https:// address, got 'ftp://x'"},
      {{"--log-level", "loud"}, "--log-level needs one of debug, info, warning, error, got 'loud'"},
      {{"--data-dir", ""}, "--data-dir needs a folder, got an empty text"},
      {{"--window", "1280"}, "--window needs a size WxH of 1 to 16384 pixels each, got '1280'"},
      {{"--window", "0x720"}, "--window needs a size WxH of 1 to 16384 pixels each, got '0x720'"},
      {{"--window", "1280x"}, "--window needs a size WxH of 1 to 16384 pixels each, got '1280x'"},
      {{"--window", "20000x720"}, "--window needs a size WxH of 1 to 16384 pixels each, got '20000x720'"},
      {{"--window", "1280x720x3"}, "--window needs a size WxH of 1 to 16384 pixels each, got '1280x720x3'"},
      {{"--screenshot", ""}, "--screenshot needs a file, got an empty text"},
      {{"--screenshots", ""}, "--screenshots needs a folder, got an empty text"},
      {{"--speed"}, "unknown option '--speed'"},
  };
  // Expectations let the loop go on after a mismatch, so one run reports every wrong message.
  for (const auto& [arguments, message] : cases) EXPECT_EQ(ParseOptions(arguments).error, message);
}

}  // namespace
