/*
 * Declares the stats of the player's saved and session state and gives typed access to them by
 * key. The constructor fills two maps, which QelGmPlayerStats::Initialize hands to PlayerStats and
 * TempStats; the static accessors then go through those two stores rather than through the maps.
 * Load comes after that step, because it already reads and writes stats. Most accessors only pass
 * a value on, but some do more: setting the win count can advance the world, reading the daily
 * free count can reset it, and setting the currency also updates the shop's displayed coins.
 */
#include "core/models/PlayerData.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <climits>

#include "core/gm/QelGm.h"
#include "core/models/PlayerProfile.h"
#include "economy/DailyQuestJson.h"
#include "economy/RewardDTO.h"
#include "economy/UpgradeController.h"
#include "engine/base/Log.h"
#include "engine/core/Time.h"
#include "engine/device/AppInfo.h"
#include "engine/json/Value.h"
#include "flow/GameController.h"
#include "flow/NameGenerator.h"
#include "framework/stats/ListStat.h"
#include "framework/stats/PlayerStats.h"
#include "framework/stats/TempStats.h"
#include "framework/stats/ValueStats.h"
#include "leagues/Leaderboard.h"
#include "leagues/LeaderboardController.h"

namespace Game::Scripts::Models {
namespace {

using engine::DateTime;
using Qelvane::Plugins::QelRewards::RewardDTO;
using Qelvane::Plugins::QelStats::PlayerStats;
using Qelvane::Plugins::QelStats::StatMap;
using Qelvane::Plugins::QelStats::TempStats;
using Qelvane::Plugins::Utility::ObservableList;
namespace Stats = Qelvane::Plugins::QelStats::Models;

constexpr int32_t kIntMax = INT32_MAX;
constexpr float kFloatMax = FLT_MAX;

/// Builds a schema in declaration order.
class SchemaBuilder {
 public:
  explicit SchemaBuilder(StatMap& stats) : stats_(stats) {}
  void Bool(const char* key, bool value) { Add(key, std::make_unique<Stats::BoolStat>(value)); }
  // The schema lines give the default first and then the range, while the stat's constructor takes
  // the range first. Level, written as 1, 1, kIntMax, becomes IntStat(1, INT32_MAX, 1).
  void Int(const char* key, int32_t value, int32_t min, int32_t max) {
    Add(key, std::make_unique<Stats::IntStat>(min, max, value));
  }
  void Long(const char* key, int64_t value, int64_t min, int64_t max) {
    Add(key, std::make_unique<Stats::LongStat>(min, max, value));
  }
  void Float(const char* key, float value, float min, float max) {
    Add(key, std::make_unique<Stats::FloatStat>(min, max, value));
  }
  // The stat is built from the tick count, though GetDate and SetDate work with DateTime.
  void Date(const char* key, DateTime value) { Add(key, std::make_unique<Stats::DateStat>(value.Ticks())); }
  void String(const char* key, const char* value) { Add(key, std::make_unique<Stats::StringStat>(value)); }
  template <class T>
  void List(const char* key, const char* value) {
    // The default is passed as text, not as elements: "[0]" stands for a list holding 0, while ""
    // is used for lists that start with nothing.
    Add(key, std::make_unique<Stats::ListStat<T>>(value));
  }

 private:
  void Add(const char* key, std::unique_ptr<Stats::BaseStat> stat) { stats_.emplace(key, std::move(stat)); }

  StatMap& stats_;
};

// The keys are the names under which values are saved, so renaming one cuts existing players off
// from their stored value. A new stat needs a line here before an accessor can use its key.
void BuildPersistedSchema(StatMap& stats) {
  // The clock is read once, so the defaults taken from it agree with each other. They date from
  // the moment the schema is built, not from the moment a stat is first read.
  const DateTime utcNow = engine::Time::UtcNow();
  const DateTime localNow = utcNow.ToLocalTime();
  SchemaBuilder s(stats);
  s.String("AttributionId", "");
  s.Bool("AttributionIdUpdated", false);
  s.Bool("IsVip", false);
  s.Bool("FirstSession", true);
  s.Bool("Ads", true);
  s.Date("LastActiveAt", utcNow);
  s.Date("InitialLaunchTime", utcNow);
  // The earliest possible date serves as the default for events that have not happened, so any
  // comparison with the current time finds it in the past.
  s.Date("RateUsGift", DateTime::MinValue());
  s.Int("TotalPlayCount", 0, 0, kIntMax);
  s.Int("TotalInterstitialCount", 0, 0, kIntMax);
  s.Bool("GameStart", false);
  s.Bool("PushRegistered", false);
  s.Bool("PushSubscribed", false);
  s.Bool("PushAsked", false);
  s.String("PushToken", "");
  s.String("PushServiceId", "");
  s.Bool("PushTokenSent", false);
  s.List<RewardDTO>("UnclaimedRewards", "");
  s.List<std::string>("TakenRewardIds", "");
  s.List<int>("LeagueIds", "");
  s.Bool("LeagueReady", false);
  s.String("PlayerName", "PLAYER");
  s.String("PlayerRegion", "NaN");
  // Level starts at 1, as World does below, and 1 is also the lower bound: neither has a level or
  // world 0.
  s.Int("Level", 1, 1, kIntMax);
  s.Int("WinCountAtCurrentWorld", 0, 0, kIntMax);
  s.Int("WinStreakCount", 0, 0, kIntMax);
  s.Int("QuestWinStreakCount", 0, 0, kIntMax);
  s.Bool("Vibration", true);
  s.String("TeamName", "TEAM");
  // Item 0 is in the unlocked list from the start, which matches the default of 0 for CurrentBall.
  s.List<int>("UnlockedBalls", "[0]");
  s.List<int>("UnlockedFields", "[0]");
  s.List<int>("UnlockedHats", "[0]");
  s.List<int>("UnlockedUniforms", "[0]");
  s.List<std::string>("UnlockedPacks", "");
  s.Int("CurrentBall", 0, 0, kIntMax);
  s.Int("CurrentField", 0, 0, kIntMax);
  s.Int("CurrentHat", 1, 1, kIntMax);
  s.Int("CurrentUniform", 0, 0, kIntMax);
  s.Int("CurrentEnvironment", 0, 0, kIntMax);
  s.String("CurrentPack", "");
  s.Bool("TutorialPlayed", false);
  s.Int("PlayedMatchCount", 0, 0, kIntMax);
  s.Int("CurrentLeagueMatchCount", 0, 0, kIntMax);
  s.Int("TackleTutorialHintShowTime", 0, 0, kIntMax);
  s.Int("SlideTutorialHintShowTime", 0, 0, kIntMax);
  s.Float("CurrencyAmount", 0.0f, 0.0f, kFloatMax);
  s.String("DailyQuest", "");
  s.Int("Energy", 0, 0, kIntMax);
  s.Date("LastEnergyRegenTime", DateTime::MinValue());
  s.Bool("Sound", true);
  // The only number in this schema whose range goes below zero. The lower bound is written as
  // -kFloatMax because FLT_MIN is the smallest positive normal float, not the most negative one.
  s.Float("WinScore", 200.0f, -kFloatMax, kFloatMax);
  s.Int("ConsecutiveWinCount", 0, 0, kIntMax);
  s.Int("ConsecutiveLoseCount", 0, 0, kIntMax);
  s.Float("CoinReward", 0.0f, 0.0f, kFloatMax);
  s.Bool("OpenedFirstLootbox", false);
  s.Date("LastDisplayedStarterPackRemainingTime", DateTime::MinValue());
  s.Int("PlayedMatchCountWithoutUpgrade", 0, 0, kIntMax);
  s.Int("LeaguePreviousRank", 0, 0, kIntMax);
  s.Int("LastPlayedLeagueId", 0, 0, kIntMax);
  s.Int("World", 1, 1, kIntMax);
  s.Int("ObstacleIndex", 0, 0, kIntMax);
  s.Bool("LevelUnlockMigrationComplete", false);
  s.List<std::string>("LastObstacleIds", "");
  s.String("LastWorldId", "");
  s.Date("PremiumShopRewardedTimerEndDate", DateTime::MinValue());
  s.Date("DailyAdRewardCountRefreshTime", DateTime::MinValue());
  s.Int("DailyAdRewardClaimCount", 0, 0, kIntMax);
  s.Bool("PurchasedContent", false);
  s.Int("DailyFreeUsed", 0, 0, kIntMax);
  // Local time, unlike the UTC defaults above, because UsedDailyFreeCount compares calendar days
  // in local time. The spelling of the key must stay the same here and in its two accessors.
  s.Date("LastFreeDailyResetyDate", localNow);
  s.Int("SpeedUpgradeLevel", 0, 0, kIntMax);
  s.Int("ShootingPowerUpgradeLevel", 0, 0, kIntMax);
  s.Int("AgilityUpgradeLevel", 0, 0, kIntMax);
  s.Int("StrengthUpgradeLevel", 0, 0, kIntMax);
  s.Int("IncomeUpgradeLevel", 0, 0, kIntMax);
  s.Float("OfflineEarnings", 0.0f, 0.0f, kFloatMax);
  s.Int("OfflineWinCount", 0, 0, kIntMax);
  s.List<std::string>("CompletedTutorials", "");
  s.Bool("RateUsDisplayed", false);
}

// These go into a separate map for TempStats and are read through TempStats, not PlayerStats. A
// key moved from one schema to the other needs its accessors changed too.
void BuildSessionSchema(StatMap& stats) {
  SchemaBuilder s(stats);
  s.Int("AbTestId", 0, 0, kIntMax);
  s.Int("AbTestGroup", 0, 0, kIntMax);
  s.Long("LastMatchedPlayerId", -1, INT64_MIN, INT64_MAX);
  s.Bool("ShowRateUs", false);
  s.Bool("ShowSpecialOffer", false);
  // The Try ids start at -1, just below the range of real items, because 0 is itself an item id in
  // the unlocked lists.
  s.Int("TryUniformId", -1, -1, kIntMax);
  s.Int("TryBallId", -1, -1, kIntMax);
  s.Int("TryHatId", -1, -1, kIntMax);
  s.Bool("FirstAttackCompleted", false);
  s.Int("SpecialOfferDisplayCount", 0, 0, kIntMax);
}

// The accessors below go through these helpers, which fix the type asked for. Each key has to be
// used with the helper that matches its schema line, for example GetInt for an Int entry.
int GetInt(const char* key) { return PlayerStats::Get<int32_t>(key); }
void SetInt(const char* key, int value) { PlayerStats::Set<int32_t>(key, value); }
bool GetBool(const char* key) { return PlayerStats::Get<bool>(key); }
void SetBool(const char* key, bool value) { PlayerStats::Set(key, value); }
float GetFloat(const char* key) { return PlayerStats::Get<float>(key); }
void SetFloat(const char* key, float value) { PlayerStats::Set(key, value); }
std::string GetString(const char* key) { return PlayerStats::Get<std::string>(key); }
void SetString(const char* key, std::string value) { PlayerStats::Set(key, std::move(value)); }
DateTime GetDate(const char* key) { return PlayerStats::Get<DateTime>(key); }
void SetDate(const char* key, DateTime value) { PlayerStats::Set(key, value); }
// Returns a reference to the list, not a copy, so callers change the stat's list in place. That is
// why the list accessors have no setters.
template <class T>
ObservableList<T>& GetList(const char* key) {
  return PlayerStats::Get<ObservableList<T>&>(key);
}

std::string AsciiLower(std::string text) {
  // The cast to unsigned char is required: passing a negative char, such as a byte of a UTF-8
  // sequence, to tolower is undefined behaviour.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string AsciiUpper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

// Both maps are complete before Instance returns for the first time, so whoever asks for Stats or
// TmpStats gets the full schema.
PlayerData::PlayerData() {
  BuildPersistedSchema(stats_);
  BuildSessionSchema(tmpStats_);
}

PlayerData& PlayerData::Instance() {
  static PlayerData* instance = new PlayerData();  // never released: stats and their listeners outlive every user
  return *instance;
}

StatMap& PlayerData::Stats() { return Instance().stats_; }
StatMap& PlayerData::TmpStats() { return Instance().tmpStats_; }

bool PlayerData::LeagueReady() { return GetBool("LeagueReady"); }
void PlayerData::SetLeagueReady(bool value) { SetBool("LeagueReady", value); }
std::string PlayerData::PlayerName() { return GetString("PlayerName"); }
void PlayerData::SetPlayerName(std::string value) { SetString("PlayerName", std::move(value)); }
std::string PlayerData::PlayerRegion() { return GetString("PlayerRegion"); }
void PlayerData::SetPlayerRegion(std::string value) { SetString("PlayerRegion", std::move(value)); }
int PlayerData::Level() { return GetInt("Level"); }
void PlayerData::SetLevel(int value) { SetInt("Level", value); }
int PlayerData::WinCountAtCurrentWorld() { return GetInt("WinCountAtCurrentWorld"); }

// Stores the count and then advances the world when it equals the number required. If the world
// needs 5 wins, writing 5 leaves the count at 0 and World one higher, so a caller that reads the
// count back does not find 5. Other values, including 6, are simply stored.
void PlayerData::SetWinCountAtCurrentWorld(int value) {
  SetInt("WinCountAtCurrentWorld", value);
  Controllers::GameController* hub = Controllers::GameController::Instance();
  if (hub == nullptr) return;  // logged by Instance; without the hub's table the world stays
  if (value != hub->GetRequiredWinCountForWorld(World())) return;
  RollWorld();
}

// Handles a count that is already at or past the requirement, which the exact comparison in
// SetWinCountAtCurrentWorld would pass over. It advances one world per call and does not carry
// surplus wins over: 7 wins in a world that needs 5 become 0 wins in the next.
void PlayerData::RollOverFinishedWorld() {
  Controllers::GameController* hub = Controllers::GameController::Instance();
  if (hub == nullptr) return;  // logged by Instance
  const int wins = WinCountAtCurrentWorld();
  const int required = hub->GetRequiredWinCountForWorld(World());
  if (wins < required) return;
  engine::Log::Warning("The save has " + std::to_string(wins) + " wins in world " + std::to_string(World()) +
                       ", which needs " + std::to_string(required) + "; it moves on to the next world.");
  RollWorld();
}

void PlayerData::RollWorld() {
  SetCurrentLeagueMatchCount(0);
  // Written directly instead of through SetWinCountAtCurrentWorld, whose check calls this method
  // and could start another roll while this one is unfinished.
  SetInt("WinCountAtCurrentWorld", 0);
  const int world = World();
  // The world stops at the largest int, since adding 1 there would be signed overflow, which is
  // undefined.
  SetWorld(world == kIntMax ? world : world + 1);
}

// The accessor and its key have different names, and several pairs below do too. The key is what
// the save depends on, so the accessor can be renamed freely but the key cannot.
int PlayerData::CurrentWinStreak() { return GetInt("WinStreakCount"); }
void PlayerData::SetCurrentWinStreak(int value) { SetInt("WinStreakCount", value); }
int PlayerData::QuestWinStreak() { return GetInt("QuestWinStreakCount"); }
void PlayerData::SetQuestWinStreak(int value) { SetInt("QuestWinStreakCount", value); }
bool PlayerData::Vibration() { return GetBool("Vibration"); }
void PlayerData::SetVibration(bool value) { SetBool("Vibration", value); }
ObservableList<int>& PlayerData::UnlockedBalls() { return GetList<int>("UnlockedBalls"); }
ObservableList<int>& PlayerData::UnlockedFields() { return GetList<int>("UnlockedFields"); }
ObservableList<int>& PlayerData::UnlockedHats() { return GetList<int>("UnlockedHats"); }
ObservableList<int>& PlayerData::UnlockedUniforms() { return GetList<int>("UnlockedUniforms"); }
ObservableList<std::string>& PlayerData::UnlockedPacks() { return GetList<std::string>("UnlockedPacks"); }
int PlayerData::CurrentBall() { return GetInt("CurrentBall"); }
void PlayerData::SetCurrentBall(int value) { SetInt("CurrentBall", value); }
int PlayerData::CurrentHat() { return GetInt("CurrentHat"); }
void PlayerData::SetCurrentHat(int value) { SetInt("CurrentHat", value); }
int PlayerData::CurrentUniform() { return GetInt("CurrentUniform"); }
void PlayerData::SetCurrentUniform(int value) { SetInt("CurrentUniform", value); }
int PlayerData::CurrentEnvironment() { return GetInt("CurrentEnvironment"); }
std::string PlayerData::CurrentPack() { return GetString("CurrentPack"); }
void PlayerData::SetCurrentPack(std::string value) { SetString("CurrentPack", std::move(value)); }
int PlayerData::PlayedMatchCount() { return GetInt("PlayedMatchCount"); }
void PlayerData::SetPlayedMatchCount(int value) { SetInt("PlayedMatchCount", value); }
int PlayerData::CurrentLeagueMatchCount() { return GetInt("CurrentLeagueMatchCount"); }
void PlayerData::SetCurrentLeagueMatchCount(int value) { SetInt("CurrentLeagueMatchCount", value); }
float PlayerData::CurrencyAmount() { return GetFloat("CurrencyAmount"); }

void PlayerData::SetCurrencyAmount(float value) {
  // The displayed coins are updated before the stat, so anything that runs in response to the
  // stat's change already sees the new figure. A figure set earlier through
  // SetPremiumShopDisplayCoins is replaced here.
  Instance().premiumShopDisplayCoins_ = value;
  SetFloat("CurrencyAmount", value);
}

bool PlayerData::Sound() { return GetBool("Sound"); }
void PlayerData::SetSound(bool value) { SetBool("Sound", value); }
int PlayerData::ConsecutiveWinCount() { return GetInt("ConsecutiveWinCount"); }
void PlayerData::SetConsecutiveWinCount(int value) { SetInt("ConsecutiveWinCount", value); }
int PlayerData::ConsecutiveLoseCount() { return GetInt("ConsecutiveLoseCount"); }
void PlayerData::SetConsecutiveLoseCount(int value) { SetInt("ConsecutiveLoseCount", value); }
float PlayerData::CoinReward() { return GetFloat("CoinReward"); }
void PlayerData::SetCoinReward(float value) { SetFloat("CoinReward", value); }
bool PlayerData::OpenedFirstLootbox() { return GetBool("OpenedFirstLootbox"); }
void PlayerData::SetOpenedFirstLootbox(bool value) { SetBool("OpenedFirstLootbox", value); }
// Despite the words RemainingTime in the key, the value is a point in time, not a duration.
DateTime PlayerData::StarterPackOfferExpireTime() { return GetDate("LastDisplayedStarterPackRemainingTime"); }
void PlayerData::SetStarterPackOfferExpireTime(DateTime value) {
  SetDate("LastDisplayedStarterPackRemainingTime", value);
}
int PlayerData::PlayedMatchCountWithoutUpgrade() { return GetInt("PlayedMatchCountWithoutUpgrade"); }
void PlayerData::SetPlayedMatchCountWithoutUpgrade(int value) { SetInt("PlayedMatchCountWithoutUpgrade", value); }
// Stored under "LeaguePreviousRank", although callers read and write it as a league index.
int PlayerData::LastKnownLeagueIndex() { return GetInt("LeaguePreviousRank"); }
void PlayerData::SetLastKnownLeagueIndex(int value) { SetInt("LeaguePreviousRank", value); }
int PlayerData::LastPlayedLeagueId() { return GetInt("LastPlayedLeagueId"); }
void PlayerData::SetLastPlayedLeagueId(int value) { SetInt("LastPlayedLeagueId", value); }
int PlayerData::World() { return GetInt("World"); }
void PlayerData::SetWorld(int value) { SetInt("World", value); }
int PlayerData::ObstacleIndex() { return GetInt("ObstacleIndex"); }
void PlayerData::SetObstacleIndex(int value) { SetInt("ObstacleIndex", value); }
bool PlayerData::LevelUnlocksMigrationComplete() { return GetBool("LevelUnlockMigrationComplete"); }
void PlayerData::SetLevelUnlocksMigrationComplete(bool value) { SetBool("LevelUnlockMigrationComplete", value); }
ObservableList<std::string>& PlayerData::LastObstacleIds() { return GetList<std::string>("LastObstacleIds"); }
std::string PlayerData::LastWorldId() { return GetString("LastWorldId"); }
void PlayerData::SetLastWorldId(std::string value) { SetString("LastWorldId", std::move(value)); }
DateTime PlayerData::RewardCooldownEndDate() { return GetDate("PremiumShopRewardedTimerEndDate"); }
void PlayerData::SetRewardCooldownEndDate(DateTime value) { SetDate("PremiumShopRewardedTimerEndDate", value); }
DateTime PlayerData::DailyAdRewardCountRefreshDate() { return GetDate("DailyAdRewardCountRefreshTime"); }
void PlayerData::SetDailyAdRewardCountRefreshDate(DateTime value) { SetDate("DailyAdRewardCountRefreshTime", value); }
int PlayerData::RewardAdClaimCount() { return GetInt("DailyAdRewardClaimCount"); }
void PlayerData::SetRewardAdClaimCount(int value) { SetInt("DailyAdRewardClaimCount", value); }
bool PlayerData::PurchasedContent() { return GetBool("PurchasedContent"); }
void PlayerData::SetPurchasedContent(bool value) { SetBool("PurchasedContent", value); }

// Reading has a side effect: the first read on a new local day writes 0 and today's date before it
// returns. With a last reset on the 3rd, a read on the 4th gives 0, and later reads that day give
// the stored count. If the clock is set back, today is not later than the last reset and the count
// stays.
int PlayerData::UsedDailyFreeCount() {
  const DateTime today = engine::Time::UtcNow().ToLocalTime().Date();
  if (today > LastFreeDailyResetDate().Date()) {
    SetInt("DailyFreeUsed", 0);
    SetLastFreeDailyResetDate(today);
  }
  return GetInt("DailyFreeUsed");
}

// Does not check the day. On a new day the count must be read before it is written, or the next
// read resets what was just stored.
void PlayerData::SetUsedDailyFreeCount(int value) { SetInt("DailyFreeUsed", value); }
DateTime PlayerData::LastFreeDailyResetDate() { return GetDate("LastFreeDailyResetyDate"); }
void PlayerData::SetLastFreeDailyResetDate(DateTime value) { SetDate("LastFreeDailyResetyDate", value); }
int PlayerData::SpeedUpgradeLevel() { return GetInt("SpeedUpgradeLevel"); }
void PlayerData::SetSpeedUpgradeLevel(int value) { SetInt("SpeedUpgradeLevel", value); }
int PlayerData::ShootingPowerUpgradeLevel() { return GetInt("ShootingPowerUpgradeLevel"); }
void PlayerData::SetShootingPowerUpgradeLevel(int value) { SetInt("ShootingPowerUpgradeLevel", value); }
int PlayerData::AgilityUpgradeLevel() { return GetInt("AgilityUpgradeLevel"); }
void PlayerData::SetAgilityUpgradeLevel(int value) { SetInt("AgilityUpgradeLevel", value); }
int PlayerData::StrengthUpgradeLevel() { return GetInt("StrengthUpgradeLevel"); }
void PlayerData::SetStrengthUpgradeLevel(int value) { SetInt("StrengthUpgradeLevel", value); }
int PlayerData::IncomeUpgradeLevel() { return GetInt("IncomeUpgradeLevel"); }
void PlayerData::SetIncomeUpgradeLevel(int value) { SetInt("IncomeUpgradeLevel", value); }
ObservableList<std::string>& PlayerData::CompletedTutorials() { return GetList<std::string>("CompletedTutorials"); }
// Empty text means that there is no quest and is not logged. Text that does not parse gives a
// warning and also returns nothing, and the saved text is left as it is.
std::optional<DailyQuest> PlayerData::DailyQuest() {
  const std::string text = GetString("DailyQuest");
  if (text.empty()) return std::nullopt;
  std::string error;
  // Inside this class the plain name DailyQuest means the accessor, so the type has to be written
  // with Models:: in front.
  std::optional<Models::DailyQuest> dailyQuest = DailyQuestJson::Read(text, error);
  if (!dailyQuest)
    engine::Log::Warning("The saved daily quest does not read (" + error + "): " + engine::Log::Excerpt(text));
  return dailyQuest;
}
void PlayerData::SetDailyQuest(const Models::DailyQuest& value) { SetString("DailyQuest", DailyQuestJson::Write(value)); }
bool PlayerData::RateUsDisplayed() { return GetBool("RateUsDisplayed"); }
void PlayerData::SetRateUsDisplayed(bool value) { SetBool("RateUsDisplayed", value); }

// From here to SetSpecialOfferDisplayCount the values live in TempStats, whose defaults come from
// BuildSessionSchema.
int64_t PlayerData::LastMatchedPlayerId() { return TempStats::Get<int64_t>("LastMatchedPlayerId"); }
void PlayerData::SetLastMatchedPlayerId(int64_t value) { TempStats::Set("LastMatchedPlayerId", value); }
bool PlayerData::ShowRateUs() { return TempStats::Get<bool>("ShowRateUs"); }
void PlayerData::SetShowRateUs(bool value) { TempStats::Set("ShowRateUs", value); }
bool PlayerData::ShowSpecialOffer() { return TempStats::Get<bool>("ShowSpecialOffer"); }
void PlayerData::SetShowSpecialOffer(bool value) { TempStats::Set("ShowSpecialOffer", value); }
int PlayerData::TryUniformId() { return TempStats::Get<int32_t>("TryUniformId"); }
void PlayerData::SetTryUniformId(int value) { TempStats::Set<int32_t>("TryUniformId", value); }
int PlayerData::TryBallId() { return TempStats::Get<int32_t>("TryBallId"); }
void PlayerData::SetTryBallId(int value) { TempStats::Set<int32_t>("TryBallId", value); }
int PlayerData::TryHatId() { return TempStats::Get<int32_t>("TryHatId"); }
void PlayerData::SetTryHatId(int value) { TempStats::Set<int32_t>("TryHatId", value); }
int PlayerData::SpecialOfferDisplayCount() { return TempStats::Get<int32_t>("SpecialOfferDisplayCount"); }
void PlayerData::SetSpecialOfferDisplayCount(int value) { TempStats::Set<int32_t>("SpecialOfferDisplayCount", value); }

float PlayerData::PremiumShopDisplayCoins() {
  // 0 doubles as the mark for not set yet, so the first read takes over the current currency. For
  // the same reason a display value explicitly set to 0 is replaced by the real amount on the next
  // read.
  if (premiumShopDisplayCoins_ == 0.0f) premiumShopDisplayCoins_ = CurrencyAmount();
  return premiumShopDisplayCoins_;
}

void PlayerData::SetPremiumShopDisplayCoins(float value) { premiumShopDisplayCoins_ = value; }

// Builds a new profile on each call from the values of that moment; later changes to the hat, name
// or level do not reach a profile already handed out.
std::shared_ptr<Game::Scripts::Models::PlayerProfile> PlayerData::PlayerProfile() const {
  std::string region = PlayerRegion();
  // The saved region is only the fallback. It stays in use when there is no leaderboard controller
  // or no regional leaderboard; otherwise the region of that leaderboard is used.
  if (Controllers::LeaderboardController* leaderboards = Controllers::LeaderboardController::Instance()) {
    using Qelvane::Plugins::QelLeaderboard::LeaderboardModes;
    if (const auto* regional = leaderboards->GetLeaderboardByMode(static_cast<uint32_t>(LeaderboardModes::Regional)))
      region = regional->Data().Region;
  }
  // The first number of each pair is the item's slot: 0 for the hat, 1 for the uniform and 2 for
  // the ball. The second is the id of the item worn there.
  std::vector<Models::PlayerProfile::Item> items{{0, CurrentHat()}, {1, CurrentUniform()}, {2, CurrentBall()}};
  return std::make_shared<Models::PlayerProfile>(std::move(region), PlayerName(), Level(), std::move(items),
                                                 Controllers::UpgradeController::GetPlayerUpgrades());
}

// The stats must be loaded before this runs, as the name and vibration are read straight away. The
// base class loads first, then the saved values are adjusted, and the backend's part is queued
// last because it may have to wait for the handshake.
void PlayerData::Load() {
  QelPlayerData::Load();
  // Comparing in lower case makes the schema default "PLAYER" match, so a new save receives a
  // generated name. "Guest123" is replaced too because of its prefix, while "Player1" is kept,
  // since "player" has to match the whole name.
  const std::string name = AsciiLower(PlayerName());
  if (name.starts_with("guest") || name == "player")
    SetPlayerName(AsciiUpper(Helpers::NameGenerator::GenerateName(14)));
  // On Android this writes false to the stat on every load, so a setting turned on earlier does
  // not survive. On other platforms the stored value is written back unchanged.
  SetVibration(Vibration() && engine::AppInfo::Platform() != engine::RuntimePlatform::Android);
  // Capturing this is sound even if the callback runs much later, because the instance is never
  // released.
  Qelvane::Plugins::QelGameMaster::QelGm::DoAfterInitialized(
      [this](const engine::json::Object& parameters,
             const Qelvane::Plugins::QelGameMaster::QelGmGameSettings& settings) {
        OnQelGmInitialized(parameters, settings);
      });
}

void PlayerData::OnQelGmInitialized(const engine::json::Object& parameters,
                                    const Qelvane::Plugins::QelGameMaster::QelGmGameSettings&) {
  const engine::json::Value* countryCode = parameters.Find("countryCode");
  // A country code that is missing or not a string leaves the saved region as it was, which on a
  // new save is the default "NaN". A valid one overwrites the region after each handshake that
  // runs this callback.
  if (countryCode != nullptr && countryCode->IsString()) SetPlayerRegion(countryCode->AsString());
}

}  // namespace Game::Scripts::Models
