#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/models/QelPlayerData.h"
#include "framework/stats/StatMap.h"

namespace engine::json {
class Object;
}
namespace Qelvane::Plugins::QelGameMaster {
class QelGmGameSettings;
}

namespace Game::Scripts::Models {

struct DailyQuest;

/// The game's saved player state and the one place where the save schema is declared: every persisted
/// and every session stat with its key, kind, default and bounds, and a typed property for each one the
/// game uses. One process-wide object, made with both schemas on first use and never released.
class PlayerData : public Qelvane::Models::QelPlayerData {
 public:
  /// The value of the try-on stats while nothing is being tried on.
  static constexpr int InvalidCustomizationId = -1;

  /// The one player data object; the first call builds it with both schemas.
  static PlayerData& Instance();
  /// The persisted schema, in declaration order; the stats gate hands it to PlayerStats.
  static Qelvane::Plugins::QelStats::StatMap& Stats();
  /// The session schema, in declaration order; never saved.
  static Qelvane::Plugins::QelStats::StatMap& TmpStats();

  /// The player has reached the league level requirement.
  static bool LeagueReady();
  /// Writes LeagueReady.
  static void SetLeagueReady(bool value);
  /// Display name.
  static std::string PlayerName();
  /// Writes PlayerName.
  static void SetPlayerName(std::string value);
  /// Two-letter country code of the player; "NaN" until a handshake brings one.
  static std::string PlayerRegion();
  /// Writes PlayerRegion.
  static void SetPlayerRegion(std::string value);
  /// Player level, at least 1.
  static int Level();
  /// Writes Level.
  static void SetLevel(int value);
  /// Wins in the current world.
  static int WinCountAtCurrentWorld();
  /// Stores the wins; when they equal the wins the current world needs, the world rolls over: the league
  /// match count and the wins go to 0 and the world goes up by one.
  static void SetWinCountAtCurrentWorld(int value);
  /// A save whose wins already reach or pass what the current world needs would never leave it (the write rolls
  /// only on equality): such a save rolls over once, with a log line. The hub calls it once its table is known.
  static void RollOverFinishedWorld();
  /// Current win streak.
  static int CurrentWinStreak();
  /// Writes CurrentWinStreak.
  static void SetCurrentWinStreak(int value);
  /// Win streak counted by the quests.
  static int QuestWinStreak();
  /// Writes QuestWinStreak.
  static void SetQuestWinStreak(int value);
  /// Vibration on.
  static bool Vibration();
  /// Writes Vibration.
  static void SetVibration(bool value);
  /// Owned ball ids; change the list in place.
  static Qelvane::Plugins::Utility::ObservableList<int>& UnlockedBalls();
  /// Owned stadium ids; change the list in place.
  static Qelvane::Plugins::Utility::ObservableList<int>& UnlockedFields();
  /// Owned hat ids; change the list in place.
  static Qelvane::Plugins::Utility::ObservableList<int>& UnlockedHats();
  /// Owned jersey ids; change the list in place.
  static Qelvane::Plugins::Utility::ObservableList<int>& UnlockedUniforms();
  /// Owned VIP pack ids; change the list in place.
  static Qelvane::Plugins::Utility::ObservableList<std::string>& UnlockedPacks();
  /// Equipped ball id.
  static int CurrentBall();
  /// Writes CurrentBall.
  static void SetCurrentBall(int value);
  /// Equipped hat id, at least 1.
  static int CurrentHat();
  /// Writes CurrentHat.
  static void SetCurrentHat(int value);
  /// Equipped jersey id.
  static int CurrentUniform();
  /// Writes CurrentUniform.
  static void SetCurrentUniform(int value);
  /// Equipped environment id.
  static int CurrentEnvironment();
  /// Equipped VIP pack id; empty for none.
  static std::string CurrentPack();
  /// Writes CurrentPack.
  static void SetCurrentPack(std::string value);
  /// Matches played.
  static int PlayedMatchCount();
  /// Writes PlayedMatchCount.
  static void SetPlayedMatchCount(int value);
  /// Matches played in the current world; 0 when the world rolls over.
  static int CurrentLeagueMatchCount();
  /// Writes CurrentLeagueMatchCount.
  static void SetCurrentLeagueMatchCount(int value);
  /// Coin balance.
  static float CurrencyAmount();
  /// Sets the shop's displayed coins to the same figure, then stores the balance.
  static void SetCurrencyAmount(float value);
  /// The saved daily quest set; none when nothing is stored or the stored text does not read (logged).
  static std::optional<::Game::Scripts::Models::DailyQuest> DailyQuest();
  /// Stores the set as its saved text and marks the stat changed.
  static void SetDailyQuest(const ::Game::Scripts::Models::DailyQuest& value);
  /// Sound on.
  static bool Sound();
  /// Writes Sound.
  static void SetSound(bool value);
  /// Consecutive wins.
  static int ConsecutiveWinCount();
  /// Writes ConsecutiveWinCount.
  static void SetConsecutiveWinCount(int value);
  /// Consecutive losses.
  static int ConsecutiveLoseCount();
  /// Writes ConsecutiveLoseCount.
  static void SetConsecutiveLoseCount(int value);
  /// Coins owed to the player, paid at the next start.
  static float CoinReward();
  /// Writes CoinReward.
  static void SetCoinReward(float value);
  /// The first lootbox was opened.
  static bool OpenedFirstLootbox();
  /// Writes OpenedFirstLootbox.
  static void SetOpenedFirstLootbox(bool value);
  /// Expiry of the starter-pack offer.
  static engine::DateTime StarterPackOfferExpireTime();
  /// Writes StarterPackOfferExpireTime.
  static void SetStarterPackOfferExpireTime(engine::DateTime value);
  /// Matches since the last upgrade.
  static int PlayedMatchCountWithoutUpgrade();
  /// Writes PlayedMatchCountWithoutUpgrade.
  static void SetPlayedMatchCountWithoutUpgrade(int value);
  /// Last known league rank.
  static int LastKnownLeagueIndex();
  /// Writes LastKnownLeagueIndex.
  static void SetLastKnownLeagueIndex(int value);
  /// Id of the last league played.
  static int LastPlayedLeagueId();
  /// Writes LastPlayedLeagueId.
  static void SetLastPlayedLeagueId(int value);
  /// Current world, at least 1.
  static int World();
  /// Writes World.
  static void SetWorld(int value);
  /// Position in the obstacle cycle.
  static int ObstacleIndex();
  /// Writes ObstacleIndex.
  static void SetObstacleIndex(int value);
  /// The level-unlock migration ran.
  static bool LevelUnlocksMigrationComplete();
  /// Writes LevelUnlocksMigrationComplete.
  static void SetLevelUnlocksMigrationComplete(bool value);
  /// Obstacles used recently; change the list in place.
  static Qelvane::Plugins::Utility::ObservableList<std::string>& LastObstacleIds();
  /// Field used last.
  static std::string LastWorldId();
  /// Writes LastWorldId.
  static void SetLastWorldId(std::string value);
  /// End of the timed free-coin cooldown; the zero date when never claimed.
  static engine::DateTime RewardCooldownEndDate();
  /// Writes RewardCooldownEndDate.
  static void SetRewardCooldownEndDate(engine::DateTime value);
  /// When the daily ad-claim count was last reset.
  static engine::DateTime DailyAdRewardCountRefreshDate();
  /// Writes DailyAdRewardCountRefreshDate.
  static void SetDailyAdRewardCountRefreshDate(engine::DateTime value);
  /// Ad claims of free coins today.
  static int RewardAdClaimCount();
  /// Writes RewardAdClaimCount.
  static void SetRewardAdClaimCount(int value);
  /// A shop pack was taken.
  static bool PurchasedContent();
  /// Writes PurchasedContent.
  static void SetPurchasedContent(bool value);
  /// Free coin grants used today; a new local day first resets the count and moves the reset date to today.
  static int UsedDailyFreeCount();
  /// Writes UsedDailyFreeCount.
  static void SetUsedDailyFreeCount(int value);
  /// Day of the last reset of the free coin grants (local time).
  static engine::DateTime LastFreeDailyResetDate();
  /// Writes LastFreeDailyResetDate.
  static void SetLastFreeDailyResetDate(engine::DateTime value);
  /// Speed upgrade level.
  static int SpeedUpgradeLevel();
  /// Writes SpeedUpgradeLevel.
  static void SetSpeedUpgradeLevel(int value);
  /// Shooting-power upgrade level.
  static int ShootingPowerUpgradeLevel();
  /// Writes ShootingPowerUpgradeLevel.
  static void SetShootingPowerUpgradeLevel(int value);
  /// Agility upgrade level.
  static int AgilityUpgradeLevel();
  /// Writes AgilityUpgradeLevel.
  static void SetAgilityUpgradeLevel(int value);
  /// Strength upgrade level.
  static int StrengthUpgradeLevel();
  /// Writes StrengthUpgradeLevel.
  static void SetStrengthUpgradeLevel(int value);
  /// Income upgrade level.
  static int IncomeUpgradeLevel();
  /// Writes IncomeUpgradeLevel.
  static void SetIncomeUpgradeLevel(int value);
  /// Ids of completed tutorials; change the list in place.
  static Qelvane::Plugins::Utility::ObservableList<std::string>& CompletedTutorials();
  /// The rate-the-app prompt was shown.
  static bool RateUsDisplayed();
  /// Writes RateUsDisplayed.
  static void SetRateUsDisplayed(bool value);

  /// Backend id of the last league opponent; -1 for none.
  static int64_t LastMatchedPlayerId();
  /// Writes LastMatchedPlayerId.
  static void SetLastMatchedPlayerId(int64_t value);
  /// The rate-the-app prompt is due.
  static bool ShowRateUs();
  /// Writes ShowRateUs.
  static void SetShowRateUs(bool value);
  /// A special offer is due.
  static bool ShowSpecialOffer();
  /// Writes ShowSpecialOffer.
  static void SetShowSpecialOffer(bool value);
  /// Jersey being tried on; InvalidCustomizationId for none.
  static int TryUniformId();
  /// Writes TryUniformId.
  static void SetTryUniformId(int value);
  /// Ball being tried on; InvalidCustomizationId for none.
  static int TryBallId();
  /// Writes TryBallId.
  static void SetTryBallId(int value);
  /// Hat being tried on; InvalidCustomizationId for none.
  static int TryHatId();
  /// Writes TryHatId.
  static void SetTryHatId(int value);
  /// Special offers shown this run.
  static int SpecialOfferDisplayCount();
  /// Writes SpecialOfferDisplayCount.
  static void SetSpecialOfferDisplayCount(int value);

  /// The coins the premium shop shows (in memory only); while 0 it is first refilled from the balance.
  float PremiumShopDisplayCoins();
  /// Changes only the displayed figure.
  void SetPremiumShopDisplayCoins(float value);

  /// A new profile of the local player on every call.
  std::shared_ptr<Game::Scripts::Models::PlayerProfile> PlayerProfile() const override;
  /// The base load, then a generated name in place of a placeholder, the vibration setting for the platform
  /// and the region hook on the backend handshake.
  void Load() override;
  /// The handshake hook: a reply that carries "countryCode" as text sets PlayerRegion.
  void OnQelGmInitialized(const engine::json::Object& parameters,
                          const Qelvane::Plugins::QelGameMaster::QelGmGameSettings& gameSettings);

 private:
  PlayerData();
  /// The league match count and the wins go to 0, then the world goes up by one.
  static void RollWorld();

  Qelvane::Plugins::QelStats::StatMap stats_;
  Qelvane::Plugins::QelStats::StatMap tmpStats_;
  float premiumShopDisplayCoins_ = 0.0f;
};

}  // namespace Game::Scripts::Models
