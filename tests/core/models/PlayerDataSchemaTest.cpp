/*
 * Holds the two stat maps of the player data against hand-written tables, so that a changed key,
 * order, kind, default or range fails here. ExpectSchema compares the sequence of keys first and
 * then passes each stat it finds to ExpectRow, which casts by the row's kind word and parses the
 * default and range texts into numbers. The fixture fixes the start time and the time zone before
 * any schema is checked, because several date defaults are the current time. The last test goes
 * one step further, loads the data and looks at what reached the store.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "core/models/PlayerData.h"
#include "economy/RewardDTO.h"
#include "engine/base/DateTime.h"
#include "framework/stats/ListStat.h"
#include "framework/stats/ValueStats.h"
#include "tests/support/PlayerDataRun.h"

namespace {

using engine::DateTime;
using engine::PrefType;
using Game::Scripts::Models::PlayerData;
using Qelvane::Plugins::QelRewards::RewardDTO;
using Qelvane::Plugins::QelStats::StatMap;
namespace Stats = Qelvane::Plugins::QelStats::Models;

/// One row of the save schema, in the words of the design's table.
struct SchemaRow {
  // Looked up letter for letter, both in the stat map and in the store.
  const char* key;
  // Selects the branch in ExpectRow; a word that no branch knows fails the test.
  const char* kind;
  // Read according to the kind. Texts carry their own quotes, so a pair of quotes alone means an
  // empty string, while lists use the bare word empty or a quoted [0].
  const char* defaultValue;
  // Two bounds joined by two dots for int, float and long, and an empty text for the other kinds.
  // ExpectRow enforces both halves of this rule.
  const char* range;
};

// The order of the rows is part of the check, so a new persisted stat needs its row at the same
// position as in the map.
const std::vector<SchemaRow> kPersisted = {
    {"AttributionId", "string", "\"\"", ""},
    {"AttributionIdUpdated", "bool", "false", ""},
    {"IsVip", "bool", "false", ""},
    {"FirstSession", "bool", "true", ""},
    {"Ads", "bool", "true", ""},
    {"LastActiveAt", "date", "now (UTC) when the schema is built", ""},
    {"InitialLaunchTime", "date", "now (UTC) when the schema is built", ""},
    {"RateUsGift", "date", "smallest date", ""},
    {"TotalPlayCount", "int", "0", "0..int max"},
    {"TotalInterstitialCount", "int", "0", "0..int max"},
    {"GameStart", "bool", "false", ""},
    {"PushRegistered", "bool", "false", ""},
    {"PushSubscribed", "bool", "false", ""},
    {"PushAsked", "bool", "false", ""},
    {"PushToken", "string", "\"\"", ""},
    {"PushServiceId", "string", "\"\"", ""},
    {"PushTokenSent", "bool", "false", ""},
    {"UnclaimedRewards", "list of backend reward records", "empty", ""},
    {"TakenRewardIds", "list of string", "empty", ""},
    {"LeagueIds", "list of int", "empty", ""},
    {"LeagueReady", "bool", "false", ""},
    {"PlayerName", "string", "\"PLAYER\"", ""},
    {"PlayerRegion", "string", "\"NaN\"", ""},
    {"Level", "int", "1", "1..int max"},
    {"WinCountAtCurrentWorld", "int", "0", "0..int max"},
    {"WinStreakCount", "int", "0", "0..int max"},
    {"QuestWinStreakCount", "int", "0", "0..int max"},
    {"Vibration", "bool", "true", ""},
    {"TeamName", "string", "\"TEAM\"", ""},
    {"UnlockedBalls", "list of int", "\"[0]\"", ""},
    {"UnlockedFields", "list of int", "\"[0]\"", ""},
    {"UnlockedHats", "list of int", "\"[0]\"", ""},
    {"UnlockedUniforms", "list of int", "\"[0]\"", ""},
    {"UnlockedPacks", "list of string", "empty", ""},
    {"CurrentBall", "int", "0", "0..int max"},
    {"CurrentField", "int", "0", "0..int max"},
    {"CurrentHat", "int", "1", "1..int max"},
    {"CurrentUniform", "int", "0", "0..int max"},
    {"CurrentEnvironment", "int", "0", "0..int max"},
    {"CurrentPack", "string", "\"\"", ""},
    {"TutorialPlayed", "bool", "false", ""},
    {"PlayedMatchCount", "int", "0", "0..int max"},
    {"CurrentLeagueMatchCount", "int", "0", "0..int max"},
    {"TackleTutorialHintShowTime", "int", "0", "0..int max"},
    {"SlideTutorialHintShowTime", "int", "0", "0..int max"},
    {"CurrencyAmount", "float", "0", "0..float max"},
    {"DailyQuest", "string", "\"\"", ""},
    {"Energy", "int", "0", "0..int max"},
    {"LastEnergyRegenTime", "date", "smallest date", ""},
    {"Sound", "bool", "true", ""},
    {"WinScore", "float", "200", "-float max..float max"},
    {"ConsecutiveWinCount", "int", "0", "0..int max"},
    {"ConsecutiveLoseCount", "int", "0", "0..int max"},
    {"CoinReward", "float", "0", "0..float max"},
    {"OpenedFirstLootbox", "bool", "false", ""},
    {"LastDisplayedStarterPackRemainingTime", "date", "smallest date", ""},
    {"PlayedMatchCountWithoutUpgrade", "int", "0", "0..int max"},
    {"LeaguePreviousRank", "int", "0", "0..int max"},
    {"LastPlayedLeagueId", "int", "0", "0..int max"},
    {"World", "int", "1", "1..int max"},
    {"ObstacleIndex", "int", "0", "0..int max"},
    {"LevelUnlockMigrationComplete", "bool", "false", ""},
    {"LastObstacleIds", "list of string", "empty", ""},
    {"LastWorldId", "string", "\"\"", ""},
    {"PremiumShopRewardedTimerEndDate", "date", "smallest date", ""},
    {"DailyAdRewardCountRefreshTime", "date", "smallest date", ""},
    {"DailyAdRewardClaimCount", "int", "0", "0..int max"},
    {"PurchasedContent", "bool", "false", ""},
    {"DailyFreeUsed", "int", "0", "0..int max"},
    {"LastFreeDailyResetyDate", "date", "now (local time) when the schema is built", ""},
    {"SpeedUpgradeLevel", "int", "0", "0..int max"},
    {"ShootingPowerUpgradeLevel", "int", "0", "0..int max"},
    {"AgilityUpgradeLevel", "int", "0", "0..int max"},
    {"StrengthUpgradeLevel", "int", "0", "0..int max"},
    {"IncomeUpgradeLevel", "int", "0", "0..int max"},
    {"OfflineEarnings", "float", "0", "0..float max"},
    {"OfflineWinCount", "int", "0", "0..int max"},
    {"CompletedTutorials", "list of string", "empty", ""},
    {"RateUsDisplayed", "bool", "false", ""},
};

// These stats live in a map of their own and must not appear in the store after a load. Where the
// default is -1, the lower bound lies at or below it, so the default is inside its own range.
const std::vector<SchemaRow> kSession = {
    {"AbTestId", "int", "0", "0..int max"},
    {"AbTestGroup", "int", "0", "0..int max"},
    {"LastMatchedPlayerId", "long", "-1", "smallest..largest long"},
    {"ShowRateUs", "bool", "false", ""},
    {"ShowSpecialOffer", "bool", "false", ""},
    {"TryUniformId", "int", "-1", "-1..int max"},
    {"TryBallId", "int", "-1", "-1..int max"},
    {"TryHatId", "int", "-1", "-1..int max"},
    {"FirstAttackCompleted", "bool", "false", ""},
    {"SpecialOfferDisplayCount", "int", "0", "0..int max"},
};

// 2026-03-14 09:26:53 UTC; the run's zone is five hours ahead, so local and UTC "now" differ.
constexpr int64_t kStart = 639090772130000000;
// Ticks are 100 nanoseconds long, so this is 5 * 3600 * 10,000,000 = 180,000,000,000, too large
// for 32 bits, hence the LL. It must agree with the zone set in SetUpTestSuite.
constexpr int64_t kFiveHours = 5LL * 3600 * 10'000'000;

// Drops the first and last character when the text starts with a quote: the eight characters of
// "PLAYER" with its quotes become the six inside, and two quotes alone become an empty string.
// Other text comes back unchanged.
std::string Unquoted(const std::string& text) {
  return text.size() >= 2 && text.front() == '"' ? text.substr(1, text.size() - 2) : text;
}

// Takes either the words int max or a plain number; std::stoi throws on other words, which fails
// the test.
int32_t IntBound(const std::string& text) { return text == "int max" ? INT32_MAX : std::stoi(text); }
// The lowest float is spelled as -FLT_MAX because FLT_MIN is the smallest positive normal value,
// not the most negative one.
float FloatBound(const std::string& text) {
  if (text == "float max") return FLT_MAX;
  if (text == "-float max") return -FLT_MAX;
  return std::stof(text);
}

// Splits at the first pair of dots, so "-1..int max" gives "-1" and "int max". The separator has
// to be present, which makes a range mandatory for int and float rows.
std::pair<std::string, std::string> Bounds(const std::string& range) {
  const size_t dots = range.find("..");
  return {range.substr(0, dots), range.substr(dots + 2)};
}

// Builds the expected items from the default text. The if constexpr keeps the literal 0 out of the
// instantiations for strings and reward records, so it is compiled for int lists only.
template <class T>
std::vector<T> ExpectedList(const std::string& defaultValue) {
  if (defaultValue == "empty") return {};
  // EXPECT is used since the ASSERT macros return without a value and so cannot stand in a
  // function that returns a vector.
  EXPECT_EQ(defaultValue, "\"[0]\"") << "the table's only list default besides empty";
  if constexpr (std::is_same_v<T, int>) return {0};
  return {};
}

template <class T>
void ExpectList(Stats::BaseStat& stat, const SchemaRow& row) {
  auto* list = dynamic_cast<Stats::ListStat<T>*>(&stat);
  // A failed ASSERT leaves this helper only; ExpectRow still goes on to its closing range check.
  ASSERT_NE(list, nullptr) << row.key << " is not a " << row.kind;
  EXPECT_EQ(stat.Get<Qelvane::Plugins::Utility::ObservableList<T>&>().Items(), ExpectedList<T>(row.defaultValue))
      << row.key;
}

/// Checks one stat against its row of the table.
void ExpectRow(Stats::BaseStat& stat, const SchemaRow& row) {
  // Copied into std::string so that the comparisons below look at the text; == on the const char*
  // fields would compare addresses.
  const std::string kind = row.kind;
  const std::string value = row.defaultValue;
  if (kind == "bool") {
    auto* s = dynamic_cast<Stats::BoolStat*>(&stat);
    // The ASSERT returns from ExpectRow when the cast fails, so the null pointer is not
    // dereferenced in the lines after it. The other branches rely on the same order.
    ASSERT_NE(s, nullptr) << row.key << " is not a bool";
    EXPECT_EQ(s->Current, value == "true") << row.key;
  } else if (kind == "int") {
    auto* s = dynamic_cast<Stats::IntStat*>(&stat);
    ASSERT_NE(s, nullptr) << row.key << " is not an int";
    EXPECT_EQ(s->Current, std::stoi(value)) << row.key;
    // For CurrentHat the range "1..int max" ends up as 1 and INT32_MAX.
    auto [min, max] = Bounds(row.range);
    EXPECT_EQ(s->Min, IntBound(min)) << row.key;
    EXPECT_EQ(s->Max, IntBound(max)) << row.key;
  } else if (kind == "float") {
    auto* s = dynamic_cast<Stats::FloatStat*>(&stat);
    ASSERT_NE(s, nullptr) << row.key << " is not a float";
    // Exact comparison works because the float defaults in the tables, 0 and 200, have exact float
    // representations.
    EXPECT_EQ(s->Current, std::stof(value)) << row.key;
    auto [min, max] = Bounds(row.range);
    EXPECT_EQ(s->Min, FloatBound(min)) << row.key;
    EXPECT_EQ(s->Max, FloatBound(max)) << row.key;
  } else if (kind == "long") {
    auto* s = dynamic_cast<Stats::LongStat*>(&stat);
    ASSERT_NE(s, nullptr) << row.key << " is not a long";
    EXPECT_EQ(s->Current, std::stoll(value)) << row.key;
    // The range of a long is compared as a whole phrase instead of being split, so a long row with
    // other bounds needs new parsing here.
    ASSERT_EQ(std::string(row.range), "smallest..largest long");
    EXPECT_EQ(s->Min, INT64_MIN) << row.key;
    EXPECT_EQ(s->Max, INT64_MAX) << row.key;
  } else if (kind == "date") {
    auto* s = dynamic_cast<Stats::DateStat*>(&stat);
    ASSERT_NE(s, nullptr) << row.key << " is not a date";
    // Stays at -1, one tick below the smallest date, when the default matches none of the three
    // phrases, so a mistyped phrase makes the comparison fail.
    int64_t expected = -1;
    if (value == "smallest date") expected = 0;
    if (value == "now (UTC) when the schema is built") expected = kStart;
    // Local ticks are the UTC ticks plus the offset: 09:26:53 becomes 14:26:53. A default taken
    // from the wrong clock would be off by exactly kFiveHours.
    if (value == "now (local time) when the schema is built") expected = kStart + kFiveHours;
    EXPECT_EQ(s->Current, expected) << row.key;
    EXPECT_EQ(s->Min, 0) << row.key << ": dates range from the smallest date";
    EXPECT_EQ(s->Max, DateTime::MaxTicks) << row.key << ": dates range to the largest date";
  } else if (kind == "string") {
    auto* s = dynamic_cast<Stats::StringStat*>(&stat);
    ASSERT_NE(s, nullptr) << row.key << " is not a string";
    // The cast alone does not settle the kind; the stat must also report std::string as its type
    // to count as a text and not a list.
    EXPECT_EQ(s->GetStatType(), typeid(std::string)) << row.key << " is a list, not a string";
    EXPECT_EQ(s->Current, Unquoted(value)) << row.key;
  } else if (kind == "list of int") {
    ExpectList<int>(stat, row);
  } else if (kind == "list of string") {
    ExpectList<std::string>(stat, row);
  } else if (kind == "list of backend reward records") {
    ExpectList<RewardDTO>(stat, row);
  } else {
    // Without this branch a misspelled kind would skip the value checks unnoticed.
    ADD_FAILURE() << row.key << ": the test does not know the kind " << kind;
  }
  // Exactly one side may be true. IsVip gives true and false, Level gives false and true, and both
  // pass; a bool row with a range would give false twice and fail.
  EXPECT_NE(row.range[0] == '\0', kind == "int" || kind == "float" || kind == "long")
      << row.key << ": numbers have ranges, nothing else does";
}

// Comparing whole key vectors catches missing, surplus and reordered keys in one assertion, which
// the lookups further down could not do.
void ExpectSchema(StatMap& stats, const std::vector<SchemaRow>& rows) {
  std::vector<std::string> declared;
  for (const auto& entry : stats) declared.push_back(entry.first);
  std::vector<std::string> expected;
  for (const SchemaRow& row : rows) expected.push_back(row.key);
  EXPECT_EQ(declared, expected) << "keys and their declaration order";
  for (const SchemaRow& row : rows) {
    auto it = stats.find(row.key);
    // A missing key has already been reported by the vector comparison, so it is skipped here
    // instead of dereferencing the end iterator.
    if (it == stats.end()) continue;
    // Names the row in failures that print no key themselves, such as the check of the long range
    // text.
    SCOPED_TRACE(row.key);
    ExpectRow(*it->second, row);
  }
}

class PlayerDataSchemaTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // POSIX counts the offset westwards, so -5 means five hours ahead of UTC. It runs once before
    // the first fixture is built, and tzset makes the C library reread the variable.
    setenv("TZ", "<+05>-5", 1);
    tzset();
  }

  // Built anew for each test, after the zone is set.
  testing_support::PlayerDataRun run{kStart};
};

// Reads the map without BringUp, because a load changes some values; the default PLAYER, for
// instance, is replaced by a generated name.
TEST_F(PlayerDataSchemaTest, ThePersistedSchemaHasEveryRowInOrderWithItsKindDefaultAndRange) {
  ExpectSchema(PlayerData::Stats(), kPersisted);
}

TEST_F(PlayerDataSchemaTest, TheSessionSchemaHasEveryRowInOrderWithItsKindDefaultAndRange) {
  ExpectSchema(PlayerData::TmpStats(), kSession);
}

// The run needs BringUp here because the keys are expected in the store only after a load.
TEST_F(PlayerDataSchemaTest, AFirstLoadWritesEveryPersistedKeyUnderItsKindAndNoSessionKey) {
  run.BringUp();
  for (const SchemaRow& row : kPersisted) {
    const std::string kind = row.kind;
    // Dates are stored as Long ticks, and lists share String with the texts. The kind long has no
    // mapping since no persisted row uses it.
    PrefType expected = PrefType::String;  // texts and every list
    if (kind == "bool") expected = PrefType::Bool;
    if (kind == "int") expected = PrefType::Int;
    if (kind == "float") expected = PrefType::Float;
    if (kind == "date") expected = PrefType::Long;
    EXPECT_EQ(run.store->TypeOf(row.key), expected) << row.key;
  }
  for (const SchemaRow& row : kSession) EXPECT_FALSE(run.store->HasKey(row.key)) << row.key;
}

}  // namespace
