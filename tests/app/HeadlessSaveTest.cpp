/*
 * Plays the headless game twice over one data folder and reads its SQLite save after each run with
 * the sqlite3 tool. The first save is compared row by row with a table of expected keys, kinds and
 * defaults, where values that depend on the clock are checked against the recorded launch time.
 * The second save must equal the first except for two time entries. The order matters: the second
 * run has to find the save the first one left, and both run under the same fixed time zone.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <string>

#include "engine/base/DateTime.h"
#include "tests/support/TempFolder.h"

namespace {

/// A persisted stat as the save file holds it: its key, stored kind and value as sqlite3 prints them.
struct StoredRow {
  const char* key;
  const char* type;
  const char* value;  // "<now>" and "<local now>": the time the schema was built, in UTC or local time
};

// Every persisted stat of the save schema with its default, in declaration order.
const StoredRow kDefaults[] = {
    {"AttributionId", "string", R"()"},
    {"AttributionIdUpdated", "bool", R"(0)"},
    {"IsVip", "bool", R"(0)"},
    {"FirstSession", "bool", R"(1)"},
    {"Ads", "bool", R"(1)"},
    {"LastActiveAt", "long", R"(<now>)"},
    {"InitialLaunchTime", "long", R"(<now>)"},
    {"RateUsGift", "long", R"(0)"},
    {"TotalPlayCount", "int", R"(0)"},
    {"TotalInterstitialCount", "int", R"(0)"},
    {"NextTimeInterstitialWillBeWatched", "string", R"(<first interstitial>)"},
    {"GameStart", "bool", R"(0)"},
    {"PushRegistered", "bool", R"(0)"},
    {"PushSubscribed", "bool", R"(0)"},
    {"PushAsked", "bool", R"(0)"},
    {"PushToken", "string", R"()"},
    {"PushServiceId", "string", R"()"},
    {"PushTokenSent", "bool", R"(0)"},
    {"UnclaimedRewards", "string", R"({"_list":[]})"},
    {"TakenRewardIds", "string", R"({"_list":[]})"},
    {"LeagueIds", "string", R"({"_list":[]})"},
    {"LeagueReady", "bool", R"(0)"},
    {"PlayerName", "string", R"(PLAYER)"},
    {"PlayerRegion", "string", R"(NaN)"},
    {"Level", "int", R"(1)"},
    {"WinCountAtCurrentWorld", "int", R"(0)"},
    {"WinStreakCount", "int", R"(0)"},
    {"QuestWinStreakCount", "int", R"(0)"},
    {"Vibration", "bool", R"(1)"},
    {"TeamName", "string", R"(TEAM)"},
    {"UnlockedBalls", "string", R"({"_list":[0]})"},
    {"UnlockedFields", "string", R"({"_list":[0]})"},
    {"UnlockedHats", "string", R"({"_list":[0,1]})"},  // the first lineup dresses the player in hat 1 and unlocks it
    {"UnlockedUniforms", "string", R"({"_list":[0]})"},
    {"UnlockedPacks", "string", R"({"_list":[]})"},
    {"CurrentBall", "int", R"(0)"},
    {"CurrentField", "int", R"(0)"},
    {"CurrentHat", "int", R"(1)"},
    {"CurrentUniform", "int", R"(0)"},
    {"CurrentEnvironment", "int", R"(0)"},
    {"CurrentPack", "string", R"()"},
    {"TutorialPlayed", "bool", R"(0)"},
    {"PlayedMatchCount", "int", R"(0)"},
    {"CurrentLeagueMatchCount", "int", R"(0)"},
    {"TackleTutorialHintShowTime", "int", R"(0)"},
    {"SlideTutorialHintShowTime", "int", R"(0)"},
    {"CurrencyAmount", "float", R"(0.0)"},
    {"DailyQuest", "string", R"()"},
    {"Energy", "int", R"(0)"},
    {"LastEnergyRegenTime", "long", R"(0)"},
    {"Sound", "bool", R"(1)"},
    {"WinScore", "float", R"(200.0)"},
    {"ConsecutiveWinCount", "int", R"(0)"},
    {"ConsecutiveLoseCount", "int", R"(0)"},
    {"CoinReward", "float", R"(0.0)"},
    {"OpenedFirstLootbox", "bool", R"(0)"},
    {"LastDisplayedStarterPackRemainingTime", "long", R"(0)"},
    {"PlayedMatchCountWithoutUpgrade", "int", R"(0)"},
    {"LeaguePreviousRank", "int", R"(0)"},
    {"LastPlayedLeagueId", "int", R"(0)"},
    {"World", "int", R"(1)"},
    {"ObstacleIndex", "int", R"(0)"},
    {"LevelUnlockMigrationComplete", "bool", R"(1)"},  // the first start migrates
    {"LastObstacleIds", "string", R"({"_list":[]})"},
    {"LastWorldId", "string", R"()"},
    {"PremiumShopRewardedTimerEndDate", "long", R"(0)"},
    {"DailyAdRewardCountRefreshTime", "long", "<a day from now>"},
    {"DailyAdRewardClaimCount", "int", R"(0)"},
    {"PurchasedContent", "bool", R"(0)"},
    {"DailyFreeUsed", "int", R"(0)"},
    {"LastFreeDailyResetyDate", "long", R"(<local now>)"},
    {"SpeedUpgradeLevel", "int", R"(0)"},
    {"ShootingPowerUpgradeLevel", "int", R"(0)"},
    {"AgilityUpgradeLevel", "int", R"(0)"},
    {"StrengthUpgradeLevel", "int", R"(0)"},
    {"IncomeUpgradeLevel", "int", R"(0)"},
    {"OfflineEarnings", "float", R"(0.0)"},
    {"OfflineWinCount", "int", R"(0)"},
    {"CompletedTutorials", "string", R"({"_list":[]})"},
    {"RateUsDisplayed", "bool", R"(0)"},
};

// A tick is 100 nanoseconds, so one second is 10,000,000 ticks.
constexpr int64_t kTicksPerSecond = 10'000'000;
// Must match the offset in the TZ setting of RunGame, since the local time check adds it to the
// UTC launch time: 18,000 seconds, or 180,000,000,000 ticks.
constexpr int64_t kFiveHours = 5 * 3600 * kTicksPerSecond;

// The defaulted equality compares kind and value, which lets the test compare two whole saves as
// maps.
struct Entry {
  std::string type;
  std::string value;
  bool operator==(const Entry&) const = default;
};

// Returns the exit code, or -1 when the pipe cannot be opened or the shell does not exit normally.
// The output receives both streams, and stays untouched if the pipe never opened.
int Run(const std::string& command, std::string* output = nullptr) {
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return -1;
  std::array<char, 4096> buffer{};
  std::string text;
  while (fgets(buffer.data(), buffer.size(), pipe) != nullptr) text += buffer.data();
  const int status = pclose(pipe);
  if (output != nullptr) *output = text;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

/// One run of the headless game over the folder, five hours ahead of UTC so local and UTC dates differ.
void RunGame(const std::filesystem::path& folder) {
  const char* binaryDir = std::getenv("ZINTAR_TEST_BINARY_DIR");
  const std::string binary = std::string(binaryDir != nullptr ? binaryDir : ".") + "/app/zintar-headless";
  std::string output;
  // POSIX writes the offset as what to add to local time to reach UTC, so -5 means five hours
  // ahead. The five seconds are the distance the test expects between launch and last active time.
  // A failed assertion leaves only this helper; the calling test goes on.
  ASSERT_EQ(Run("TZ='<+05>-5' " + binary + " --data-dir " + folder.string() + " --offline --seconds 5", &output), 0)
      << output;
}

/// Every entry of the save file, read with the sqlite3 tool.
std::map<std::string, Entry> ReadSave(const std::filesystem::path& folder) {
  std::string output;
  const std::string file = (folder / "prefs.sqlite3").string();
  // EXPECT rather than ASSERT, because GoogleTest's fatal assertions cannot be used in a function
  // that returns a value.
  EXPECT_EQ(Run("sqlite3 -batch -noheader -separator '|' " + file + " 'SELECT key, type, value FROM prefs'", &output),
            0)
      << output;
  std::map<std::string, Entry> entries;
  std::smatch parts;
  // The first two groups stop at a bar and the last takes the rest, so a value may hold bars
  // itself: "K|string|a|b" gives the value "a|b".
  const std::regex line("([^|]*)\\|([^|]*)\\|(.*)");
  size_t start = 0;
  while (start < output.size()) {
    const size_t end = output.find('\n', start);
    const std::string text = output.substr(start, end - start);
    // Lines without two bars, such as an error message from the tool, are skipped.
    if (std::regex_match(text, parts, line)) entries[parts[1]] = {parts[2], parts[3]};
    // Without a final line break the search finds no end; substr then takes the rest of the text
    // and the loop stops here.
    start = end == std::string::npos ? output.size() : end + 1;
  }
  return entries;
}

// Throws when the key is absent or its value does not start with a number.
int64_t Ticks(const std::map<std::string, Entry>& save, const std::string& key) {
  return std::stoll(save.at(key).value);
}

TEST(HeadlessSaveTest, AFirstRunWritesTheWholeSchemaAndASecondRunOnlyMovesTheLastActiveTime) {
  testing_support::TempFolder folder;
  // System time taken on both sides of the run brackets the launch time the game may record.
  const int64_t before = engine::DateTime::UtcNowFromSystem().Ticks();
  RunGame(folder.Path());
  const int64_t after = engine::DateTime::UtcNowFromSystem().Ticks();
  const std::map<std::string, Entry> first = ReadSave(folder.Path());
  // The equal count, together with the lookup of each table key below, rules out extra keys.
  ASSERT_EQ(first.size(), std::size(kDefaults)) << "every persisted key and nothing else";

  const int64_t launched = Ticks(first, "InitialLaunchTime");
  EXPECT_GE(launched, before);
  EXPECT_LE(launched, after);
  // Five seconds are 50,000,000 ticks; the tolerance of 10,000 ticks is one millisecond.
  EXPECT_NEAR(static_cast<double>(Ticks(first, "LastActiveAt") - launched), 5.0 * kTicksPerSecond, 10'000.0)
      << "stamped at the quit, five simulated seconds in";
  // Six to eleven capitals, optionally followed by a number from 10 to 99.
  EXPECT_TRUE(std::regex_match(first.at("PlayerName").value, std::regex("[A-Z]{6,11}([1-9][0-9])?")))
      << first.at("PlayerName").value;
  for (const StoredRow& row : kDefaults) {
    SCOPED_TRACE(row.key);
    ASSERT_TRUE(first.contains(row.key));
    const Entry& entry = first.at(row.key);
    // The kind is checked before the branches, so it also covers rows whose value is checked
    // elsewhere.
    EXPECT_EQ(entry.type, row.type);
    const std::string key = row.key;
    if (key == "FirstSession") {
      EXPECT_EQ(entry.value, "0") << "the first launch has been loaded";
    } else if (key == "PlayerName") {
      // The default PLAYER has six capitals and would pass the name pattern above, so this check
      // is what shows that a name was chosen.
      EXPECT_NE(entry.value, row.value);
    } else if (key == "LastActiveAt") {
      // Its value was compared with the launch time above.
      continue;
    } else if (std::string(row.value) == "<first interstitial>") {
      engine::DateTime next;
      ASSERT_TRUE(std::regex_match(entry.value, std::regex(R"(\d\d/\d\d/\d{4} \d\d:\d\d:\d\d)"))) << entry.value;
      ASSERT_TRUE(engine::DateTime::TryParse(entry.value, next));
      // The stored text has whole seconds while the launch time has ticks, so 120 seconds can only
      // be met within a margin.
      EXPECT_NEAR(static_cast<double>(next.Ticks() - launched), 120.0 * kTicksPerSecond, 1.5 * kTicksPerSecond)
          << "the very first session sees no interstitial for two minutes";
    } else if (std::string(row.value) == "<now>") {
      EXPECT_EQ(Ticks(first, key), launched);
    } else if (std::string(row.value) == "<a day from now>") {
      EXPECT_NEAR(static_cast<double>(Ticks(first, key) - launched), 24.0 * 3600 * kTicksPerSecond, 1.5 * kTicksPerSecond)
          << "the shop's daily count resets a day on";
    } else if (std::string(row.value) == "<local now>") {
      // Exact equality shows that local time was stored from the same instant as the launch time;
      // a UTC value would be five hours short.
      EXPECT_EQ(Ticks(first, key), launched + kFiveHours);
    } else {
      EXPECT_EQ(entry.value, row.value);
    }
  }

  RunGame(folder.Path());
  std::map<std::string, Entry> second = ReadSave(folder.Path());
  EXPECT_GT(Ticks(second, "LastActiveAt"), Ticks(first, "LastActiveAt"));
  std::map<std::string, Entry> expected = first;
  // Taking over the values that may change lets the single map comparison at the end cover every
  // other entry, including missing or added keys.
  expected["LastActiveAt"] = second["LastActiveAt"];
  engine::DateTime firstNext;
  engine::DateTime secondNext;
  ASSERT_TRUE(engine::DateTime::TryParse(first.at("NextTimeInterstitialWillBeWatched").value, firstNext));
  ASSERT_TRUE(engine::DateTime::TryParse(second.at("NextTimeInterstitialWillBeWatched").value, secondNext));
  // Both texts hold whole seconds, so the difference is exact. The cooldown is added to the saved
  // time and not to the new launch time: about 120 seconds after the first launch becomes about
  // 140.
  EXPECT_EQ(secondNext.Ticks() - firstNext.Ticks(), 20 * kTicksPerSecond) << "a later launch adds one cooldown";
  expected["NextTimeInterstitialWillBeWatched"] = second["NextTimeInterstitialWillBeWatched"];
  EXPECT_EQ(second, expected) << "nothing but the last active time and the next interstitial time change";
}

}  // namespace
