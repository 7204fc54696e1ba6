/*
 * Checks that each PlayerData property is wired to the stat it belongs to. Tables pair a
 * property's accessors with the key of its stat; ExpectProperties walks a table, writing on one
 * side and reading on the other, and ExpectLists compares list addresses. The fixture brings the
 * player data up first, because the stats are looked up in the loaded tables. Further tests cover
 * in-place list changes and lower bounds. A new property is covered once it has a row in the table
 * of its type.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/models/PlayerData.h"
#include "economy/RewardDTO.h"
#include "engine/base/DateTime.h"
#include "framework/stats/BaseStat.h"
#include "framework/stats/ValueStats.h"
#include "framework/utility/ObservableList.h"
#include "tests/support/PlayerDataRun.h"

namespace {

using engine::DateTime;
using Game::Scripts::Models::PlayerData;
using Qelvane::Plugins::QelRewards::RewardDTO;
using Qelvane::Plugins::QelStats::Models::BaseStat;
using Qelvane::Plugins::Utility::ObservableList;

/// A property of the design's tables with the stat it reads and writes; a missing getter or setter is a write-only
/// or read-only property.
template <class T>
struct Property {
  const char* name;
  // The stat's key in the stats table, which may differ from the property's name: CurrentWinStreak
  // is kept under WinStreakCount.
  const char* key;
  // A nullptr in a row leaves this empty, and the check for that direction is then skipped.
  std::function<T()> get;
  std::function<void(T)> set;
  // True looks the key up among the session stats (TmpStats) instead of the persisted ones
  // (Stats). Rows that leave it out are persisted.
  bool session = false;
};

// Some accessors are called on the instance, so their rows wrap them in lambdas; the other rows
// pass the address of a static function.
PlayerData& Data() { return PlayerData::Instance(); }

// A row's position is part of the test, because it decides the values written: Level, at index 4,
// is read back as 1004 and written as 1054. The table has to stay below 50 rows, or the values
// used for reading and for writing would begin to overlap.
const std::vector<Property<int>> kIntProperties = {
    {"TotalPlayCount", "TotalPlayCount", [] { return Data().TotalPlayCount(); },
     [](int v) { Data().SetTotalPlayCount(v); }},
    {"TotalInterstitialCount", "TotalInterstitialCount", [] { return Data().TotalInterstitialCount(); },
     [](int v) { Data().SetTotalInterstitialCount(v); }},
    {"AbTestId", "AbTestId", &PlayerData::AbTestId, &PlayerData::SetAbTestId, true},
    {"AbTestGroup", "AbTestGroup", &PlayerData::AbTestGroup, &PlayerData::SetAbTestGroup, true},
    {"Level", "Level", &PlayerData::Level, &PlayerData::SetLevel},
    {"WinCountAtCurrentWorld", "WinCountAtCurrentWorld", &PlayerData::WinCountAtCurrentWorld,
     &PlayerData::SetWinCountAtCurrentWorld},
    {"CurrentWinStreak", "WinStreakCount", &PlayerData::CurrentWinStreak, &PlayerData::SetCurrentWinStreak},
    {"QuestWinStreak", "QuestWinStreakCount", &PlayerData::QuestWinStreak, &PlayerData::SetQuestWinStreak},
    {"CurrentBall", "CurrentBall", &PlayerData::CurrentBall, &PlayerData::SetCurrentBall},
    {"CurrentHat", "CurrentHat", &PlayerData::CurrentHat, &PlayerData::SetCurrentHat},
    {"CurrentUniform", "CurrentUniform", &PlayerData::CurrentUniform, &PlayerData::SetCurrentUniform},
    {"CurrentEnvironment", "CurrentEnvironment", &PlayerData::CurrentEnvironment, nullptr},
    {"PlayedMatchCount", "PlayedMatchCount", &PlayerData::PlayedMatchCount, &PlayerData::SetPlayedMatchCount},
    {"CurrentLeagueMatchCount", "CurrentLeagueMatchCount", &PlayerData::CurrentLeagueMatchCount,
     &PlayerData::SetCurrentLeagueMatchCount},
    {"ConsecutiveWinCount", "ConsecutiveWinCount", &PlayerData::ConsecutiveWinCount,
     &PlayerData::SetConsecutiveWinCount},
    {"ConsecutiveLoseCount", "ConsecutiveLoseCount", &PlayerData::ConsecutiveLoseCount,
     &PlayerData::SetConsecutiveLoseCount},
    {"PlayedMatchCountWithoutUpgrade", "PlayedMatchCountWithoutUpgrade", &PlayerData::PlayedMatchCountWithoutUpgrade,
     &PlayerData::SetPlayedMatchCountWithoutUpgrade},
    {"LastKnownLeagueIndex", "LeaguePreviousRank", &PlayerData::LastKnownLeagueIndex,
     &PlayerData::SetLastKnownLeagueIndex},
    {"LastPlayedLeagueId", "LastPlayedLeagueId", &PlayerData::LastPlayedLeagueId, &PlayerData::SetLastPlayedLeagueId},
    {"World", "World", &PlayerData::World, &PlayerData::SetWorld},
    {"ObstacleIndex", "ObstacleIndex", &PlayerData::ObstacleIndex, &PlayerData::SetObstacleIndex},
    {"RewardAdClaimCount", "DailyAdRewardClaimCount", &PlayerData::RewardAdClaimCount,
     &PlayerData::SetRewardAdClaimCount},
    {"UsedDailyFreeCount", "DailyFreeUsed", &PlayerData::UsedDailyFreeCount, &PlayerData::SetUsedDailyFreeCount},
    {"SpeedUpgradeLevel", "SpeedUpgradeLevel", &PlayerData::SpeedUpgradeLevel, &PlayerData::SetSpeedUpgradeLevel},
    {"ShootingPowerUpgradeLevel", "ShootingPowerUpgradeLevel", &PlayerData::ShootingPowerUpgradeLevel,
     &PlayerData::SetShootingPowerUpgradeLevel},
    {"AgilityUpgradeLevel", "AgilityUpgradeLevel", &PlayerData::AgilityUpgradeLevel,
     &PlayerData::SetAgilityUpgradeLevel},
    {"StrengthUpgradeLevel", "StrengthUpgradeLevel", &PlayerData::StrengthUpgradeLevel,
     &PlayerData::SetStrengthUpgradeLevel},
    {"IncomeUpgradeLevel", "IncomeUpgradeLevel", &PlayerData::IncomeUpgradeLevel, &PlayerData::SetIncomeUpgradeLevel},
    {"TryUniformId", "TryUniformId", &PlayerData::TryUniformId, &PlayerData::SetTryUniformId, true},
    {"TryBallId", "TryBallId", &PlayerData::TryBallId, &PlayerData::SetTryBallId, true},
    {"TryHatId", "TryHatId", &PlayerData::TryHatId, &PlayerData::SetTryHatId, true},
    {"SpecialOfferDisplayCount", "SpecialOfferDisplayCount", &PlayerData::SpecialOfferDisplayCount,
     &PlayerData::SetSpecialOfferDisplayCount, true},
};

// Keys that differ from the property name are GameStart for GameStartTracked and
// LevelUnlockMigrationComplete for LevelUnlocksMigrationComplete. PushSubscribed has no getter
// here, so just its write is checked.
const std::vector<Property<bool>> kBoolProperties = {
    {"IsVip", "IsVip", &PlayerData::IsVip, &PlayerData::SetIsVip},
    {"AttributionIdUpdated", "AttributionIdUpdated", &PlayerData::AttributionIdUpdated,
     &PlayerData::SetAttributionIdUpdated},
    {"GameStartTracked", "GameStart", &PlayerData::GameStartTracked, &PlayerData::SetGameStartTracked},
    {"PushRegistered", "PushRegistered", &PlayerData::PushRegistered, &PlayerData::SetPushRegistered},
    {"PushSubscribed", "PushSubscribed", nullptr, &PlayerData::SetPushSubscribed},
    {"PushAsked", "PushAsked", &PlayerData::PushAsked, &PlayerData::SetPushAsked},
    {"PushTokenSent", "PushTokenSent", &PlayerData::PushTokenSent, &PlayerData::SetPushTokenSent},
    {"LeagueReady", "LeagueReady", &PlayerData::LeagueReady, &PlayerData::SetLeagueReady},
    {"Vibration", "Vibration", &PlayerData::Vibration, &PlayerData::SetVibration},
    {"Sound", "Sound", &PlayerData::Sound, &PlayerData::SetSound},
    {"OpenedFirstLootbox", "OpenedFirstLootbox", &PlayerData::OpenedFirstLootbox, &PlayerData::SetOpenedFirstLootbox},
    {"LevelUnlocksMigrationComplete", "LevelUnlockMigrationComplete", &PlayerData::LevelUnlocksMigrationComplete,
     &PlayerData::SetLevelUnlocksMigrationComplete},
    {"PurchasedContent", "PurchasedContent", &PlayerData::PurchasedContent, &PlayerData::SetPurchasedContent},
    {"RateUsDisplayed", "RateUsDisplayed", &PlayerData::RateUsDisplayed, &PlayerData::SetRateUsDisplayed},
    {"ShowRateUs", "ShowRateUs", &PlayerData::ShowRateUs, &PlayerData::SetShowRateUs, true},
    {"ShowSpecialOffer", "ShowSpecialOffer", &PlayerData::ShowSpecialOffer, &PlayerData::SetShowSpecialOffer, true},
};

const std::vector<Property<std::string>> kStringProperties = {
    {"AttributionId", "AttributionId", &PlayerData::AttributionId, &PlayerData::SetAttributionId},
    {"PushToken", "PushToken", &PlayerData::PushToken, &PlayerData::SetPushToken},
    {"PushServiceId", "PushServiceId", &PlayerData::PushServiceId, &PlayerData::SetPushServiceId},
    {"PlayerName", "PlayerName", &PlayerData::PlayerName, &PlayerData::SetPlayerName},
    {"PlayerRegion", "PlayerRegion", &PlayerData::PlayerRegion, &PlayerData::SetPlayerRegion},
    {"CurrentPack", "CurrentPack", &PlayerData::CurrentPack, &PlayerData::SetCurrentPack},
    {"LastWorldId", "LastWorldId", &PlayerData::LastWorldId, &PlayerData::SetLastWorldId},
};

const std::vector<Property<float>> kFloatProperties = {
    {"CurrencyAmount", "CurrencyAmount", &PlayerData::CurrencyAmount, &PlayerData::SetCurrencyAmount},
    {"CoinReward", "CoinReward", &PlayerData::CoinReward, &PlayerData::SetCoinReward},
};

// Kept apart from the int table so that the value passes through the 64-bit accessors of the stat.
const std::vector<Property<int64_t>> kLongProperties = {
    {"LastMatchedPlayerId", "LastMatchedPlayerId", &PlayerData::LastMatchedPlayerId,
     &PlayerData::SetLastMatchedPlayerId, true},
};

// The two dates without a getter are checked by writing alone. The keys must match the stats table
// character for character, so they are spelled here as they are stored.
const std::vector<Property<DateTime>> kDateProperties = {
    {"LastActiveAt", "LastActiveAt", nullptr, &PlayerData::SetLastActiveAt},
    {"InitialLaunchTime", "InitialLaunchTime", &PlayerData::InitialLaunchTime, &PlayerData::SetInitialLaunchTime},
    {"StarterPackOfferExpireTime", "LastDisplayedStarterPackRemainingTime", &PlayerData::StarterPackOfferExpireTime,
     &PlayerData::SetStarterPackOfferExpireTime},
    {"RewardCooldownEndDate", "PremiumShopRewardedTimerEndDate", nullptr, &PlayerData::SetRewardCooldownEndDate},
    {"DailyAdRewardCountRefreshDate", "DailyAdRewardCountRefreshTime", &PlayerData::DailyAdRewardCountRefreshDate,
     &PlayerData::SetDailyAdRewardCountRefreshDate},
    {"LastFreeDailyResetDate", "LastFreeDailyResetyDate", &PlayerData::LastFreeDailyResetDate,
     &PlayerData::SetLastFreeDailyResetDate},
};

// A list property has one accessor that returns a reference, and callers change the list through
// it; there is no setter to check. There is no session flag either, as the lists are looked up
// among the persisted stats.
template <class T>
struct ListProperty {
  const char* name;
  const char* key;
  ObservableList<T>& (*get)();
};

const std::vector<ListProperty<int>> kIntLists = {
    {"LeagueIds", "LeagueIds", &PlayerData::LeagueIds},
    {"UnlockedBalls", "UnlockedBalls", &PlayerData::UnlockedBalls},
    {"UnlockedFields", "UnlockedFields", &PlayerData::UnlockedFields},
    {"UnlockedHats", "UnlockedHats", &PlayerData::UnlockedHats},
    {"UnlockedUniforms", "UnlockedUniforms", &PlayerData::UnlockedUniforms},
};

const std::vector<ListProperty<std::string>> kStringLists = {
    {"TakenRewardIds", "TakenRewardIds", &PlayerData::TakenRewardIds},
    {"UnlockedPacks", "UnlockedPacks", &PlayerData::UnlockedPacks},
    {"LastObstacleIds", "LastObstacleIds", &PlayerData::LastObstacleIds},
    {"CompletedTutorials", "CompletedTutorials", &PlayerData::CompletedTutorials},
};

// Values no default has, one per property, so a property reading a neighbour's stat shows.
int Distinct(int index, int) { return 1000 + index; }
// A flag has just two values, so the index cannot tell rows apart; inverting the current value at
// least guarantees that the stat changes. This is why the overloads take the current value, which
// elsewhere merely selects the type.
bool Distinct(int, bool current) { return !current; }
// Halves are exact in a float at this size, so the values can be compared with EXPECT_EQ.
float Distinct(int index, float) { return 1000.5f + static_cast<float>(index); }
// Five billion does not fit 32 bits, so an accessor that narrows the value to an int would be
// noticed.
int64_t Distinct(int index, int64_t) { return 5'000'000'000LL + index; }
std::string Distinct(int index, const std::string&) { return "value " + std::to_string(index); }
// Index 0 gives 1 May 2031 at noon for the read check and, 50 days on, 20 June for the write
// check.
DateTime Distinct(int index, DateTime) { return DateTime(2031, 5, 1, 12, 0, 0).AddDays(index); }

class PlayerDataPropertiesTest : public ::testing::Test {
 protected:
  // Members are constructed before the constructor body runs, so run is ready here although it is
  // declared last. Each test then starts with loaded stats.
  PlayerDataPropertiesTest() { run.BringUp(); }

  // The key must exist in the table the flag selects; a row with the wrong session flag is looked
  // up in the wrong table.
  static BaseStat& Stat(const char* key, bool session) {
    return *(session ? PlayerData::TmpStats() : PlayerData::Stats()).at(key);
  }

  // Checks the two directions separately. For the getter the value goes straight into the stat and
  // comes back through the property; for the setter it goes in through the property and is read
  // from the stat. An accessor pair that agreed on a wrong stat would pass a plain set-then-get,
  // but not this.
  template <class T>
  static void ExpectProperties(const std::vector<Property<T>>& properties) {
    for (size_t i = 0; i < properties.size(); ++i) {
      const Property<T>& property = properties[i];
      // Names the property in failures, which would otherwise all point at the same lines of this
      // loop.
      SCOPED_TRACE(property.name);
      BaseStat& stat = Stat(property.key, property.session);
      const T stored = Distinct(static_cast<int>(i), stat.Get<T>());
      if (property.get) {
        stat.Set(stored);
        EXPECT_EQ(property.get(), stored) << property.name << " reads " << property.key;
      }
      if (property.set) {
        // The offset of 50 makes this differ from the value stored above, so a setter that does
        // nothing cannot pass. For flags the value read here is inverted again, to the same
        // effect.
        const T written = Distinct(static_cast<int>(i) + 50, stat.Get<T>());
        property.set(written);
        EXPECT_EQ(stat.Get<T>(), written) << property.name << " writes " << property.key;
      }
    }
  }

  // Compares addresses, not contents: a property handing out an equal copy would pass a comparison
  // of elements, yet changes made through it would never reach the stat.
  template <class T>
  static void ExpectLists(const std::vector<ListProperty<T>>& properties) {
    for (const ListProperty<T>& property : properties)
      EXPECT_EQ(&property.get(), &Stat(property.key, false).template Get<ObservableList<T>&>())
          << property.name << " hands out the live list of " << property.key;
  }

  testing_support::PlayerDataRun run;
};

TEST_F(PlayerDataPropertiesTest, EveryNumberPropertyReadsAndWritesItsOwnStat) {
  ExpectProperties(kIntProperties);
  ExpectProperties(kFloatProperties);
  ExpectProperties(kLongProperties);
}

TEST_F(PlayerDataPropertiesTest, EveryFlagTextAndDatePropertyReadsAndWritesItsOwnStat) {
  ExpectProperties(kBoolProperties);
  ExpectProperties(kStringProperties);
  ExpectProperties(kDateProperties);
}

TEST_F(PlayerDataPropertiesTest, EveryListPropertyHandsOutTheLiveListOfItsStat) {
  ExpectLists(kIntLists);
  ExpectLists(kStringLists);
  // The one list of rewards has an element type of its own, so it is compared directly instead of
  // through a table.
  EXPECT_EQ(&PlayerData::UnclaimedRewards(), &Stat("UnclaimedRewards", false).Get<ObservableList<RewardDTO>&>());
}

TEST_F(PlayerDataPropertiesTest, ChangingAReturnedListInPlaceMarksItsStatChanged) {
  BaseStat& stat = Stat("UnlockedHats", false);
  // Cleared first, because a flag already set during the bring-up would make the check below pass
  // without any change.
  stat.SetIsDirty(false);
  PlayerData::UnlockedHats().Add(7);
  EXPECT_TRUE(stat.IsDirty());
  // The list is kept as JSON text in a string stat, and Add has already rewritten that text: 0 was
  // in the list before and 7 is appended. The cast to a reference throws if the stat is of another
  // type.
  EXPECT_EQ(dynamic_cast<Qelvane::Plugins::QelStats::Models::StringStat&>(stat).Current, R"({"_list":[0,7]})");
}

// Level, world and hat have a lower bound of 1, and the currency one of 0: a world of -3 is stored
// as 1 and an amount of -10 as 0. The bound is applied on writing, and no error is reported to the
// caller.
TEST_F(PlayerDataPropertiesTest, WritesBelowTheLowerBoundsStoreTheBound) {
  PlayerData::SetLevel(0);
  PlayerData::SetWorld(-3);
  PlayerData::SetCurrentHat(0);
  PlayerData::SetCurrencyAmount(-10.0f);
  EXPECT_EQ(PlayerData::Level(), 1);
  EXPECT_EQ(PlayerData::World(), 1);
  EXPECT_EQ(PlayerData::CurrentHat(), 1);
  EXPECT_EQ(PlayerData::CurrencyAmount(), 0.0f);
}

}  // namespace
