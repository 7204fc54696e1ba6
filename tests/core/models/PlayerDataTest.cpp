/*
 * Checks the rules that PlayerData applies on top of its stored values: first-session handling,
 * placeholder names, world progress, ads, region, damaged saves and the daily free count. Most
 * tests follow one sequence: seed run.store, call run.BringUp to load it, then act through the
 * PlayerData accessors and read the result. Values seeded before BringUp stand for an earlier
 * launch, so moving them after it would change what is tested. Time passes only when a test steps
 * the simulation, which also gives saving a chance to happen.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "core/GameBaseController.h"
#include "core/gm/QelGm.h"
#include "core/models/PlayerData.h"
#include "economy/RewardDTO.h"
#include "engine/base/DateTime.h"
#include "engine/base/Random.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/device/FixedReachability.h"
#include "engine/json/JsonText.h"
#include "engine/json/Value.h"
#include "flow/GameController.h"
#include "framework/stats/BaseStat.h"
#include "framework/utility/ObservableList.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/PlayerDataRun.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::LogType;
using Game::Scripts::Models::PlayerData;
using Qelvane::Plugins::QelGameMaster::QelGm;

// 36,000,000,000 ticks, beyond 32 bits, so the product starts from a long long.
constexpr int64_t kTicksPerHour = 3600LL * 10'000'000;

/// An advertising id source that answers when the test says so.
class ScriptedAdvertisingId final : public engine::AdvertisingIdProvider {
 public:
  // Keeps the callback instead of calling it, which lets a test look at the state between the
  // request and the answer.
  void Request(engine::AdvertisingIdCallback callback) override { pending = std::move(callback); }
  // Empty until Request has been called; calling it earlier would throw std::bad_function_call.
  engine::AdvertisingIdCallback pending;
};

class PlayerDataTest : public ::testing::Test {
 protected:
  /// Subscribes to a stat's Changed and writes its key into the list on every raise.
  engine::Subscription Record(const char* key, std::vector<std::string>& into) {
    // The list is captured by reference and has to outlive the subscription, while the key is kept
    // as a bare pointer, which is fine for the string literals passed in.
    return PlayerData::Stats().at(key)->Changed().Subscribe([key, &into] { into.emplace_back(key); });
  }

  // Declared ahead of run, so it is constructed first and destroyed last and is in place for the
  // whole life of the run.
  testing_support::LogRecorder recorder;
  testing_support::PlayerDataRun run;
};

// Accepts 6 to 11 capitals, optionally followed by a number from 10 to 99. Eleven letters and two
// digits make 13 characters, the longest name allowed; an ending such as 07 is refused because the
// first digit starts at 1.
bool IsGeneratedName(const std::string& name) {
  static const std::regex pattern("[A-Z]{6,11}([1-9][0-9])?");
  return name.size() <= 13 && std::regex_match(name, pattern);
}

TEST_F(PlayerDataTest, AFreshInstallLoadsTheDefaultsAndMarksItsFirstSession) {
  std::vector<std::string> loaded;
  // Subscribed ahead of BringUp, since the event is raised during the load and a later listener
  // would miss it.
  engine::Subscription token = PlayerData::QelPlayerDataLoaded().Subscribe([&] { loaded.push_back("loaded"); });
  // Taken before BringUp; the equality below holds because the simulated clock stands still while
  // loading.
  const DateTime launched = engine::Time::UtcNow();
  run.BringUp();
  EXPECT_TRUE(PlayerData::IsFirstSession);
  // The cleared flag reaches the store with an autosave, so one frame has to run first.
  // IsFirstSession is a separate value and stays true for this launch.
  run.sim.StepFrames(1);
  EXPECT_EQ(run.store->GetBool("FirstSession", true), false) << "saved with the first autosave";
  EXPECT_EQ(PlayerData::InitialLaunchTime(), launched);
  EXPECT_EQ(PlayerData::UserAge(), 0);
  EXPECT_TRUE(IsGeneratedName(PlayerData::PlayerName())) << PlayerData::PlayerName();
  EXPECT_EQ(PlayerData::Level(), 1);
  EXPECT_EQ(PlayerData::World(), 1);
  EXPECT_EQ(PlayerData::CurrentHat(), 1);
  // Addresses are listed so that the loop reads the live lists rather than copies.
  for (auto* list : {&PlayerData::UnlockedBalls(), &PlayerData::UnlockedFields(), &PlayerData::UnlockedHats(),
                     &PlayerData::UnlockedUniforms()})
    EXPECT_EQ(list->Items(), std::vector<int>{0});
  EXPECT_EQ(PlayerData::CurrencyAmount(), 0.0f);
  EXPECT_EQ(PlayerData::PlayerRegion(), "NaN");
  EXPECT_TRUE(PlayerData::Vibration()) << "kept on the desktop";
  EXPECT_FALSE(PlayerData::DeviceId().empty());
  EXPECT_EQ(loaded.size(), 1u);
}

TEST_F(PlayerDataTest, ALaterLaunchKeepsTheInstallTimeAndCountsWholeDaysSinceIt) {
  // 36 hours are 1.5 days, and the expected age of 1 shows that the fraction is cut off and not
  // rounded up.
  const int64_t installed = engine::Time::UtcNow().Ticks() - 36 * kTicksPerHour;
  // FirstSession defaults to true, so it must be stored as false for this to count as a later
  // launch.
  run.store->SetBool("FirstSession", false);
  run.store->SetLong("InitialLaunchTime", installed);
  run.store->SetString("PlayerName", "ADA");
  run.BringUp();
  EXPECT_FALSE(PlayerData::IsFirstSession);
  EXPECT_EQ(PlayerData::InitialLaunchTime().Ticks(), installed);
  EXPECT_EQ(PlayerData::UserAge(), 1) << "36 hours are one whole day";
  EXPECT_EQ(PlayerData::PlayerName(), "ADA");
}

TEST_F(PlayerDataTest, TheFirstSessionDebugSettingMakesAnyLaunchAFirstOne) {
  run.store->SetBool("FirstSession", false);
  // Stored as true so that the false expected at the end can only come from the load treating this
  // as a first session.
  run.store->SetBool("AttributionIdUpdated", true);
  Qelvane::Controllers::GameBaseController::SimulateFirstSession = true;
  run.BringUp();
  EXPECT_TRUE(PlayerData::IsFirstSession);
  EXPECT_FALSE(PlayerData::AttributionIdUpdated());
}

TEST_F(PlayerDataTest, TheAdvertisingIdIsTakenWhenThePlatformAnswers) {
  auto advertising = std::make_unique<ScriptedAdvertisingId>();
  // The plain pointer is taken before ownership moves into the services, because the unique_ptr is
  // empty afterwards.
  ScriptedAdvertisingId* source = advertising.get();
  engine::DeviceServices services;
  services.reachability = std::make_unique<engine::FixedReachability>();
  services.advertisingId = std::move(advertising);
  // Has to precede BringUp, which is where the id is requested.
  engine::Device::Install(std::move(services));
  std::vector<std::pair<std::string, bool>> received;
  engine::Subscription token = PlayerData::AdvertisingIdReceived().Subscribe(
      [&](std::string id, bool tracking) { received.emplace_back(std::move(id), tracking); });
  run.BringUp();
  EXPECT_TRUE(PlayerData::AdvertisingId.empty()) << "nothing until the answer";
  // ASSERT stops the test here if no request was made, before the next line calls the callback.
  ASSERT_TRUE(source->pending);
  // The third argument is not empty, yet the id and the tracking flag are still expected to be
  // taken.
  source->pending("ad-1234", true, "ignored error text");
  EXPECT_EQ(PlayerData::AdvertisingId, "ad-1234");
  EXPECT_TRUE(PlayerData::IsTrackingEnabled);
  EXPECT_EQ(received, (std::vector<std::pair<std::string, bool>>{{"ad-1234", true}}));
}

struct NameCase {
  const char* stored;
  bool replaced;
};

class PlayerNameTest : public PlayerDataTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(PlayerNameTest, APlaceholderNameIsReplacedAtLoadByAGeneratedUpperCaseName) {
  // Written before BringUp, as the replacement is part of loading; a name set later does not pass
  // through it.
  run.store->SetString("PlayerName", GetParam().stored);
  run.BringUp();
  if (GetParam().replaced) {
    EXPECT_TRUE(IsGeneratedName(PlayerData::PlayerName())) << PlayerData::PlayerName();
  } else {
    EXPECT_EQ(PlayerData::PlayerName(), GetParam().stored);
  }
}

// The whole word player and anything that begins with guest are placeholders, whatever the case.
// PlayerOne and players only begin with the word, " player" has a leading space and MyGuest has
// guest in the middle, so they stay. An empty name and one with a non-ASCII letter are also kept.
INSTANTIATE_TEST_SUITE_P(Names, PlayerNameTest,
                         ::testing::Values(NameCase{"PLAYER", true}, NameCase{"player", true}, NameCase{"PlAyEr", true},
                                           NameCase{"guest", true}, NameCase{"GUEST_4711", true},
                                           NameCase{"Guestimate", true}, NameCase{"PlayerOne", false},
                                           NameCase{"players", false}, NameCase{" player", false},
                                           NameCase{"MyGuest", false}, NameCase{"", false}, NameCase{"ZOË", false}));

// One write to the win count: the state loaded from the store, the number written, and the wins
// and world expected afterwards.
struct WorldRollCase {
  const char* thresholds;  // empty: the built-in table
  int storedWins;
  int world;
  int written;
  int expectedWins;
  int expectedWorld;
};

class WorldRollTest : public PlayerDataTest, public ::testing::WithParamInterface<WorldRollCase> {};

TEST_P(WorldRollTest, WritingTheWinsTheWorldNeedsRollsTheWorldAndNothingElseDoes) {
  const WorldRollCase& c = GetParam();
  run.store->SetInt("WinCountAtCurrentWorld", c.storedWins);
  run.store->SetInt("World", c.world);
  // A nonzero count makes both outcomes visible: 0 after a roll and still 6 when the world stays.
  run.store->SetInt("CurrentLeagueMatchCount", 6);
  run.BringUp();
  // A custom table is installed after the load and before the write, so it is the one in force
  // when the count is compared.
  if (*c.thresholds != '\0') run.Hub().InitializeRequiredWinThresholds(c.thresholds);
  PlayerData::SetWinCountAtCurrentWorld(c.written);
  EXPECT_EQ(PlayerData::WinCountAtCurrentWorld(), c.expectedWins);
  EXPECT_EQ(PlayerData::World(), c.expectedWorld);
  EXPECT_EQ(PlayerData::CurrentLeagueMatchCount(), c.expectedWorld != c.world ? 0 : 6);
}

// The match is exact, not at least: with the built-in table world 1 rolls on 4, but 5 is simply
// stored. World 30 rolls on 6, while world 60 keeps the same 6. In the custom table world 1 needs
// 2, and world 9, which has no entry, rolls on 5, the count listed for world 4.
INSTANTIATE_TEST_SUITE_P(Wins, WorldRollTest,
                         ::testing::Values(WorldRollCase{"", 3, 1, 4, 0, 2},  // 4 wins in world 1: rolls
                                           WorldRollCase{"", 3, 1, 5, 5, 1},  // past the count: stays
                                           WorldRollCase{"", 2, 1, 3, 3, 1},  // below it: stays
                                           WorldRollCase{"", 5, 30, 6, 0, 31}, WorldRollCase{"", 5, 60, 6, 6, 60},
                                           WorldRollCase{"1:2, 2:3, 3:4, 4:5", 1, 1, 2, 0, 2},
                                           WorldRollCase{"1:2, 2:3, 3:4, 4:5", 1, 1, 4, 4, 1},
                                           WorldRollCase{"1:2, 2:3, 3:4, 4:5", 4, 9, 5, 0, 10}));

// Fixes the order in which listeners hear of a roll. Writing 4 first raises the win count (3 to
// 4), then the match count (6 to 0), the win count again (4 to 0) and finally the world (1 to 2),
// so a listener briefly sees the full count before it is cleared.
TEST_F(PlayerDataTest, ARollShowsItsChangesInOrderEachOnlyWhenItsValueChanges) {
  run.store->SetInt("WinCountAtCurrentWorld", 3);
  run.store->SetInt("CurrentLeagueMatchCount", 6);
  run.BringUp();
  std::vector<std::string> changes;
  std::vector<engine::Subscription> tokens;
  for (const char* key : {"WinCountAtCurrentWorld", "CurrentLeagueMatchCount", "World"})
    tokens.push_back(Record(key, changes));
  PlayerData::SetWinCountAtCurrentWorld(4);
  EXPECT_EQ(changes, (std::vector<std::string>{"WinCountAtCurrentWorld", "CurrentLeagueMatchCount",
                                               "WinCountAtCurrentWorld", "World"}));

  changes.clear();
  run.store->SetInt("CurrentLeagueMatchCount", 0);
  // The wins stand at 0 after the first roll, so 3 raises one change. The following 4 raises two
  // more and then the world, from 2 to 3, without a match count entry in between.
  PlayerData::SetWinCountAtCurrentWorld(3);
  PlayerData::SetWinCountAtCurrentWorld(4);
  EXPECT_EQ(changes, (std::vector<std::string>{"WinCountAtCurrentWorld", "WinCountAtCurrentWorld",
                                               "WinCountAtCurrentWorld", "World"}))
      << "the match count was 0 already";
}

TEST_F(PlayerDataTest, AdsAreActiveOnlyWhileStoredOnAndThePlayerIsNoVip) {
  run.BringUp();
  struct Case {
    bool ads, vip, active;
  };
  // Covers all four combinations of the two flags. Both are written on each pass because the loop
  // keeps using one loaded player.
  for (Case c :
       {Case{true, false, true}, Case{true, true, false}, Case{false, false, false}, Case{false, true, false}}) {
    PlayerData::SetIsAdsActive(c.ads);
    PlayerData::SetIsVip(c.vip);
    EXPECT_EQ(PlayerData::IsAdsActive(), c.active) << "ads " << c.ads << ", vip " << c.vip;
  }
}

TEST_F(PlayerDataTest, TheReferenceSourceFallsBackToOrganicAndCrossPromotionEndsDeepLinkMode) {
  run.BringUp();
  struct Case {
    const char* source;
    const char* crossPromotion;
    const char* nonEmptySource;
    bool deepLink;
  };
  // Deep link mode needs a source and no cross-promotion id: tiktok alone turns it on, tiktok with
  // promo-7 does not. The fallback name Organic is for display of the source and does not count as
  // one for the mode.
  for (Case c : {Case{"", "", "Organic", false}, Case{"tiktok", "", "tiktok", true},
                 Case{"tiktok", "promo-7", "tiktok", false}, Case{"", "promo-7", "Organic", false}}) {
    PlayerData::RefSource = c.source;
    PlayerData::CrossPromotionId = c.crossPromotion;
    EXPECT_EQ(PlayerData::GetNonEmptyRefSource(), c.nonEmptySource) << c.source;
    EXPECT_EQ(PlayerData::IsDeeplinkMode(), c.deepLink) << c.source << " / " << c.crossPromotion;
  }
}

TEST_F(PlayerDataTest, TheShopShowsTheLastBalanceWrittenAndRefillsFromTheBalanceAtZero) {
  run.BringUp();
  PlayerData& data = PlayerData::Instance();
  PlayerData::SetCurrencyAmount(250.0f);
  EXPECT_EQ(data.PremiumShopDisplayCoins(), 250.0f);
  data.SetPremiumShopDisplayCoins(120.0f);
  EXPECT_EQ(data.PremiumShopDisplayCoins(), 120.0f) << "the counter's figure, not the balance";
  EXPECT_EQ(PlayerData::CurrencyAmount(), 250.0f);
  // Zero acts as a request to take the balance again, so the next read gives 250 and not 0.
  data.SetPremiumShopDisplayCoins(0.0f);
  EXPECT_EQ(data.PremiumShopDisplayCoins(), 250.0f);
}

struct RegionCase {
  bool replyBeforeLoad;
  const char* reply;  // the reply's members besides the player id and game settings
  const char* expected;
};

class RegionTest : public PlayerDataTest, public ::testing::WithParamInterface<RegionCase> {};

TEST_P(RegionTest, TheHandshakeReplySetsTheRegionOnlyFromACountryCodeText) {
  const RegionCase& c = GetParam();
  // FI differs from the default NaN and from the codes in the replies, so the final value shows
  // where it came from.
  run.store->SetString("PlayerRegion", "FI");
  // The fixed part leaves the object open, the case adds its members with a leading comma, and the
  // last brace closes it. The first case becomes
  // {"playerId":42,"gameSettings":"{}","countryCode":"DE"}.
  auto parsed = engine::json::Parse(std::string(R"({"playerId":42,"gameSettings":"{}")") + c.reply + "}");
  ASSERT_TRUE(parsed);
  engine::json::Object reply = parsed.value->AsObject();
  // With the reply ahead of the load, the saved FI must not overwrite the region the reply
  // delivered.
  if (c.replyBeforeLoad) QelGm::CompleteHandshake(reply);
  run.BringUp();
  if (!c.replyBeforeLoad) {
    EXPECT_EQ(PlayerData::PlayerRegion(), "FI") << "kept until the reply";
    QelGm::CompleteHandshake(reply);
  }
  EXPECT_EQ(PlayerData::PlayerRegion(), c.expected);
}

// A numeric 49 is treated like a missing code: the saved region stays.
INSTANTIATE_TEST_SUITE_P(Replies, RegionTest,
                         ::testing::Values(RegionCase{false, R"(,"countryCode":"DE")", "DE"},
                                           RegionCase{true, R"(,"countryCode":"TR")", "TR"},
                                           RegionCase{false, R"(,"countryCode":49)", "FI"},
                                           RegionCase{false, "", "FI"}));

TEST_F(PlayerDataTest, CorruptSavedValuesAreLoggedAndFallBackWhileEverythingElseIsKept) {
  // Three kinds of damage follow: a text where a float belongs, a list cut off in the middle, and
  // an int that cannot be read. Intact neighbours are stored beside them to show that one bad key
  // does not spoil the rest.
  run.store->SetString("CurrencyAmount", "lots");
  run.store->SetString("UnlockedHats", "{\"_list\":[0,3");
  run.store->SetUnreadableForTest("Level", engine::PrefType::Int, "twelve");
  run.store->SetString("UnlockedBalls", R"({"_list":[0,3,5]})");
  run.store->SetInt("CurrentHat", 4);
  run.store->SetFloat("CoinReward", 75.0f);
  run.store->SetBool("FirstSession", false);
  run.BringUp();
  EXPECT_TRUE(recorder.Contains(LogType::Error, "CurrencyAmount"));
  EXPECT_TRUE(recorder.Contains(LogType::Error, "{\"_list\":[0,3"));
  EXPECT_TRUE(recorder.Contains(LogType::Error, "Level"));
  EXPECT_EQ(PlayerData::CurrencyAmount(), 0.0f);
  EXPECT_EQ(PlayerData::UnlockedHats().Items(), std::vector<int>{0});
  EXPECT_EQ(PlayerData::Level(), 1);
  EXPECT_EQ(PlayerData::UnlockedBalls().Items(), (std::vector<int>{0, 3, 5}));
  EXPECT_EQ(PlayerData::CurrentHat(), 4);
  EXPECT_EQ(PlayerData::CoinReward(), 75.0f);
  // Gives saving time to run before the store is read: 0 from the damaged balance plus the 75 of
  // CoinReward makes the 75 expected next.
  run.sim.StepSeconds(20.0);
  EXPECT_EQ(run.store->GetFloat("CurrencyAmount"), 75.0f)
      << "the damaged balance reads as 0 and the pending reward paid at bring-up is saved over it";
  // Hats were not changed in this session, so falling back in memory leaves the damaged text in
  // the store as it was.
  EXPECT_EQ(run.store->GetString("UnlockedHats"), "{\"_list\":[0,3");
}

}  // namespace

namespace {

// Starts one hour before local midnight and four hours before UTC midnight, which leaves a span
// where only the local date has moved on.
class DailyFreeCountTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("TZ", "<+03>-3", 1);  // three hours ahead of UTC
    tzset();
  }

  // 2026-03-10 20:00 UTC, 23:00 local.
  testing_support::PlayerDataRun run{DateTime(2026, 3, 10, 20, 0, 0, 0, DateTimeKind::Utc).Ticks()};
};

TEST_F(DailyFreeCountTest, TheCountResetsOnceWhenTheLocalDateChangesThoughTheUtcDateDoesNot) {
  run.BringUp();
  PlayerData::SetUsedDailyFreeCount(2);
  EXPECT_EQ(PlayerData::UsedDailyFreeCount(), 2);
  run.sim.StepSeconds(59 * 60, 1.0);  // 23:59 local
  EXPECT_EQ(PlayerData::UsedDailyFreeCount(), 2);

  run.sim.StepSeconds(2 * 60, 1.0);  // 00:01 local on the 11th, still the 10th in UTC
  EXPECT_EQ(engine::Time::UtcNow().Day(), 10);
  // Reading the count is what applies the reset, so this line has to come before the check of the
  // reset date.
  EXPECT_EQ(PlayerData::UsedDailyFreeCount(), 0);
  EXPECT_EQ(PlayerData::LastFreeDailyResetDate(), DateTime(2026, 3, 11)) << "local midnight of the new day";

  PlayerData::SetUsedDailyFreeCount(1);
  // Ends at 12:01 local on the 11th. UTC midnight passed on the way, at 03:00 local, and must not
  // cause a second reset.
  run.sim.StepSeconds(12 * 3600, 60.0);
  EXPECT_EQ(PlayerData::UsedDailyFreeCount(), 1) << "read again on the same day: nothing changes";
  EXPECT_EQ(PlayerData::LastFreeDailyResetDate(), DateTime(2026, 3, 11));
}

TEST_F(DailyFreeCountTest, AResetDateDaysAgoResetsAtTheFirstRead) {
  // The store key is spelled LastFreeDailyResetyDate, unlike the accessor, and must match the
  // schema. The ticks are local time, three days before the start.
  run.store->SetLong("LastFreeDailyResetyDate", DateTime(2026, 3, 7, 18, 30, 0).Ticks());
  run.store->SetInt("DailyFreeUsed", 3);
  run.BringUp();
  EXPECT_EQ(PlayerData::UsedDailyFreeCount(), 0);
  // The new date is today's midnight, not the day after the stored one, so several missed days
  // cause a single reset.
  EXPECT_EQ(PlayerData::LastFreeDailyResetDate(), DateTime(2026, 3, 10));
}

}  // namespace
