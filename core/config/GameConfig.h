#pragma once

// One table of values read by every subsystem; long by nature, grouped by feature as the game reads it.

#include <array>
#include <string>

#include <glm/vec2.hpp>

#include "core/config/QelGameConfig.h"
#include "core/gm/QelGmGameSettings.h"
#include "core/remote/RemoteVariable.h"
#include "economy/GameUpgrades.h"
#include "engine/base/OrderedMap.h"
#include "engine/base/TimeSpan.h"

namespace engine::json {
class Object;
}

namespace Game::Scripts::Models {

/// A range of whole numbers: start and how many follow it.
struct IntRange {
  int start = 0;
  int length = 0;
  /// start + length.
  int End() const { return start + length; }
};

/// The configuration every subsystem reads: each value is a built-in constant or a remote setting with its key and
/// built-in default, and the game's copy of the backend's game settings. Created on first use (after the deployment
/// settings are installed) and kept for the whole run; values change only when remote settings arrive and when the
/// handshake succeeds. Flags that nothing sets stay false, and the features behind them off.
class GameConfig final : public Qelvane::Models::QelGameConfig {
 public:
  using RemoteBool = Qelvane::Plugins::QelGameMaster::RemoteSettings::RemoteBool;
  using RemoteInt = Qelvane::Plugins::QelGameMaster::RemoteSettings::RemoteInt;
  using RemoteFloat = Qelvane::Plugins::QelGameMaster::RemoteSettings::RemoteFloat;
  using RemoteString = Qelvane::Plugins::QelGameMaster::RemoteSettings::RemoteString;
  using StringMap = engine::OrderedMap<std::string, std::string>;

  /// The graphics quality classes.
  enum class QualityLevel : int { Low = 0, Medium = 1, High = 2 };

  /// The configuration; created by the first call and never released.
  static GameConfig& Instance();

  /// 28.
  int GameId() const override { return 28; }
  /// The app's store page (https, at the configured store host, with a checked store id); empty without a host.
  std::string StoreUrl() const override;
  /// The push-notification SDK application id, from the deployment settings.
  std::string PushSdkKey() const override;
  /// The attribution SDK's app token, from the deployment settings; never logged.
  std::string AttributionAppToken() const;

  /// The timed free coins' cooldown: psRewardCooldown minutes, fixed by the first read that finds it unset.
  engine::TimeSpan PremiumRewardedCooldown();
  /// Fixes LootboxesEnabled for the run from the remote setting's current value.
  void CacheLootboxEnabledState();
  /// The handshake's handler: copies the game settings and their attribution tokens, the subscription mode and the
  /// swipe scales.
  void OnQelGmInitialized(const engine::json::Object& reply,
                          const Qelvane::Plugins::QelGameMaster::QelGmGameSettings& gameSettings);

  // Services.
  /// The game's copy of the backend's game settings, refreshed at every successful handshake.
  Qelvane::Plugins::QelGameMaster::QelGmGameSettings RemoteGameSettings;
  /// Push-service template ids by notification name.
  StringMap PushNotificationTemplates;
  /// Seconds before the in-match panel shows its goal text after a goal.
  float GoalConfettiDelay = 0.5f;
  /// Attribution event tokens by event name; the first three are replaced at each handshake.
  StringMap AttributionEventDictionary;
  /// Not read.
  int FpsSDDeltaCoef = 3;
  /// Notification light colour of scheduled push notifications.
  std::string AndoridLedColor = "#FF048DFF";
  /// Notification accent colour of scheduled push notifications.
  std::string AndoridAccentColor = "#FF048DFF";

  // Premium shop and starter pack.
  /// Use the alternative not-enough-coins popup.
  RemoteBool PSNotEnoughCoinsAlternative{"psAlternativeNotEnoughCoins", false};
  /// Style of the starter-pack panel.
  RemoteInt PSStarterPackStyle{"psStarterPackStyle", 0};
  /// World from which the premium-shop entry shows.
  RemoteInt PSDisplayWorld{"psDisplayLevel", 4};
  /// Level from which the starter-pack button shows.
  RemoteInt StarterPackDisplayLevel{"starterPackDisplayLevel", 3};
  /// Value factor shown on offers.
  RemoteInt PSOfferMultiplier{"psOfferValue", 4};
  /// Coins of a timed free-coin claim and of a not-enough-coins video.
  RemoteInt PremiumRewardedCoinAmount{"psRewardedCoin", 1000};
  /// Coin packs (price and coin amount) in shop order, as JSON text.
  RemoteString PSProductsMetadata{
      "premiumProducts",
      R"({"Products":[{"price":0.99,"amount":25000},{"price":2.99,"amount":100000},)"
      R"({"price":11.99,"amount":500000},{"price":49.99,"amount":2500000}]})"};
  /// Price of the equipment offer.
  RemoteFloat PSOfferPrice{"psOfferPrice", 2.99f};
  /// Ad claims of the timed free coins per day.
  RemoteInt PSDailyRewardCount{"psDailyCount", 5};
  /// Free-coin videos of the not-enough-coins popups per day.
  RemoteInt PSDailyFreeCoinCount{"psFreeCoinCount", 5};
  /// Coins of the equipment offer.
  RemoteInt PSOfferCoin{"psOfferCoin", 100000};
  /// Default price of a VIP pack.
  RemoteFloat PSPackDefaultPrice{"psPackDefaultPrice", 5.99f};
  /// Starter pack on.
  RemoteBool SpEnabled{"spEnabled", false};
  /// Not read.
  RemoteBool SpInterstitialBlockEnabled{"spInterstitialEnabled", false};
  /// Worlds between starter-pack offers.
  RemoteInt SpWorldInterval{"spLevelInterval", 2};
  /// First world of a starter-pack offer.
  RemoteInt SpMinWorld{"spMinLevel", 4};
  /// Coins of the starter pack.
  RemoteInt StarterPackCoin{"spCoin", 25000};
  /// Time limit of a starter-pack offer.
  RemoteInt SpCooldown{"spCooldown", 2880};
  /// Not read.
  RemoteFloat SpPrice{"spPrice", 2.99f};

  // Rate-the-app, menus and result screen.
  /// The rate-the-app prompt shows from the main menu, not in place of an interstitial.
  bool ShowRateUsInMainMenu = true;
  /// World from which a world-up makes the prompt due.
  RemoteInt RateUsLevel{"rateUsLevel", 4};
  /// Not read.
  RemoteInt MenuButtonsDisplayLevel{"menuButtonsDisplayLevel", 3};
  /// The result screen offers Home after a level-up.
  RemoteBool ShowHomeButtonAfterLevelUp{"showHomeButtonAfterLevelUp", true};
  /// The item-unlock popup offers the shop.
  RemoteBool UnlockPopupShopEnabled{"unlockPopupShopEnabled", false};
  /// Not read; always 5.
  RemoteInt AdCoolDownTime{"", 5};
  /// Not read; always 2.
  RemoteInt GameOverMultiplyAmount{"", 2};
  /// Factor of the multiply-reward video (coins and league score); always 3.
  RemoteInt RewardedCoinMultiplier{"", 3};
  /// From this world on, Continue after a world-completing win goes home. Read once, at creation: the cached
  /// value on an offline launch with cached settings, otherwise 1.
  int ReturnToMainMenuWorld = RemoteInt("returnMainMenuWorld", 1);

  // Match flow and timing.
  /// Not read.
  int MatchType = 2;
  /// Not read.
  int ScoreToWin = 5;
  /// Not read.
  int TeamSize = 1;
  /// Not read.
  float VersusTextShowTime = 2.0f;
  /// Not read.
  float VersusContainerAnimTime = 0.5f;
  /// Not read.
  int VersusCountdownTime = 3;
  /// Celebration wait after a match, seconds of real time; always 4.
  RemoteFloat CelebratingTime{"", 4.0f};
  /// world:wins pairs parsed by the hub.
  std::string RequiredWinThresholds = "1:2, 2:3, 3:4, 4:5";
  /// Wait after the final goal before the match ends, seconds.
  float CnNetHitWaitTime = 0.5f;
  /// Obstacles appear at levels above this.
  int SpawnObstaclesAfterLevel = 1;
  /// Delay before a scored ball is hidden, seconds.
  float GoalBallHideDelay = 2.0f;
  /// Seconds a ball may stay idle after its travel time before it counts as missed.
  float MissCountdown = 1.0f;
  /// When set, the in-match profile element is hidden.
  bool ProfileElementEnable = false;

  // Aiming and shot.
  /// Horizontal swipe scale at the first stage.
  RemoteFloat ClosestScaleX{"closestScaleX", 1.3f};
  /// Vertical swipe scale at the first stage.
  RemoteFloat ClosestScaleY{"closestScaleY", 1.4f};
  /// Horizontal swipe scale at the last stage.
  RemoteFloat FurthestScaleX{"furthestScaleX", 1.2f};
  /// Vertical swipe scale at the last stage.
  RemoteFloat FurthestScaleY{"furthestScaleY", 1.5f};
  /// The first stage's swipe scales as aiming reads them; rebuilt at each handshake.
  glm::vec2 ClosestScale{1.3f, 1.4f};
  /// The last stage's swipe scales as aiming reads them; rebuilt at each handshake.
  glm::vec2 FurthestScale{1.2f, 1.5f};
  /// A swipe shorter than this does nothing.
  float InputBlockThreshold = 10.0f;
  /// Per stage index: curve allowed.
  std::array<bool, 5> AllowCurveEntries{false, false, false, false, false};
  /// Per stage index: elevation curve allowed.
  std::array<bool, 5> AllowElevationCurveEntries{false, true, true, true, true};
  /// Height limit of a shot path.
  float ShootMaxY = 25.0f;
  /// Height limit of a shot's control point.
  float ControlPointMaxY = 30.0f;
  /// Not read.
  float MaxElevation = 2.5f;
  /// Not read.
  float ElevationMultiplier = 0.0625f;
  /// Not read.
  float ElevatedShootingPowerScale = 0.8f;
  /// The shooter indicator uses the long arrow.
  bool UseLongArrow = true;

  // Goalkeeper.
  /// Save chance against the player's first shot.
  RemoteFloat GoalKeeperFirstShootSaveChance{"gkFirstSaveChance", 0.1f};
  /// Save threshold for close targets.
  RemoteFloat GoalKeeperCloseX{"goalKeeperCloseX", 0.8f};
  /// Save threshold for far targets.
  RemoteFloat GoalKeeperFarX{"goalKeeperFarX", 0.5f};
  /// Level at which the keeper reaches full strength.
  RemoteInt GoalKeepMaxDifficultyLevel{"goalKeeperMaxDifficultyLevel", 30};
  /// Divider of the keeper's strength at level 0.
  RemoteInt GoalKeeperDifficultyDivider{"goalKeeperDifficultyDivider", 3};
  /// Hard keeper.
  bool HardGoalKeeperMode = false;

  // Bots.
  /// Shortest wait of a bot before it shoots, seconds.
  float MinBotWaitTime = 0.5f;
  /// Longest wait of a bot before it shoots, seconds.
  float MaxBotWaitTime = 1.5f;
  /// A bot's wait after its goal, seconds.
  float FollowUpShootDelay = 0.1f;
  /// Lower bound of a bot's dice.
  RemoteFloat MinBotOutChance{"minBotOutChance", 0.0f};
  /// Upper bound of a bot's dice.
  RemoteFloat MaxBotOutChance{"maxBotOutChance", 100.0f};
  /// Chance of shooting at the obstacle.
  RemoteFloat ObstacleChance{"botObstacleChance", 45.0f};
  /// Chance of hitting the post.
  RemoteFloat PostChance{"botPostChance", 30.0f};
  /// Chance of shooting out.
  RemoteFloat OutChance{"botOutChance", 15.0f};

  // Opponents and lineup.
  /// Ranks above the player from which league opponents are drawn.
  RemoteInt VsUpperLimit{"vsUpperLimit", 6};
  /// Ranks below the player from which league opponents are drawn.
  RemoteInt VsLowerLimit{"vsLowerLimit", -6};
  /// A fixed debug lineup instead of drawn opponents.
  bool UseCustomLineup = false;
  /// The player's country in the fixed lineup.
  std::string PlayerCountryCode = "US";
  /// The opponents' country in the fixed lineup.
  std::string CountryCode = "US";
  /// Jersey of the fixed lineup and of profiles without items.
  int UniformId = 1;
  /// Hat of the fixed lineup and of profiles without items.
  int HatId = 1;
  /// Opponent name of the fixed lineup.
  std::string OpponentName = "Talvekko";
  /// Opponents get the mock upgrade levels.
  bool UseMockUpgrades = false;
  /// Upgrade levels of mock opponents.
  GameUpgrades MockUpgrades{2, 2, 2, 10, 2};

  // Cameras and scene.
  /// Shooter scale, copied by the scene settings when they start.
  float PlayerScale = 1.2f;
  /// Ball scale, copied by the scene settings when they start.
  float BallScale = 1.4f;
  /// The in-match camera follows the ball.
  bool UseBallCam = false;
  /// In-match camera field of view, degrees.
  float InGameVCamFov = 69.0f;
  /// In-match camera follow offset.
  float InGameVCamFollowOffset = 18.0f;
  /// Nearest distance of the framing camera.
  float FramingMinimumDistance = 40.0f;
  /// Farthest distance of the framing camera.
  float FramingMaximumDistance = 110.0f;

  // Coins and rewards.
  /// Base of the win reward.
  RemoteFloat BaseCoin{"baseCoin", 95.0f};
  /// Per-level factor of the win reward.
  RemoteFloat CoinRankMultiplier{"coinRankMultiplier", 0.11f};
  /// Per-level factor of the win reward once upgrades are initialised.
  RemoteFloat UpgradeCoinRankMultiplier{"upgradeCoinRankMultiplier", 0.06f};
  /// Factor of the level-up and coin-lootable rewards.
  RemoteFloat LeagueRewardMultiplier{"leagueRewardMultiplier", 3.0f};
  /// The multiply video also multiplies the league score.
  RemoteBool MultiplyEarnedScore{"multiplyEarnedScore", true};

  // Upgrades.
  /// Player upgrades on.
  bool UpgradesEnabled = false;
  /// Level from which upgrades are available.
  RemoteInt UpgradeLevelRequirement{"upgradeLevelRequirement", 5};
  /// Effect and price factor of each upgrade, as JSON text.
  RemoteString UpgradesMetaData{
      "upgradesMetaData",
      R"({"speed":{"effect":0.025,"priceFactor":1},"shootingPower":{"effect":0.035,"priceFactor":1},)"
      R"("agility":{"effect":0.05,"priceFactor":1},"strength":{"effect":0.05,"priceFactor":1},)"
      R"("income":{"effect":0.2,"priceFactor":1}})"};
  /// Price of each upgrade level, as JSON text.
  RemoteString UpgradeBasePriceList{"upgradeBasePriceList",
                                    "[1000,3000,5000,10000,20000,35000,60000,100000,180000,300000]"};
  /// Global factor of upgrade effects.
  RemoteFloat BaseUpgradeEffect{"baseUpgradeEffect", 1.0f};
  /// The free-upgrade video offer on.
  RemoteBool RewardedUpgradeEnabled{"rewardedUpgradeEnabled", false};
  /// Matches between free-upgrade offers.
  RemoteInt RewardedUpgradeInterval{"rewardedUpgradeInterval", 6};

  // Customization and lootboxes.
  /// Coin price of each item tier, comma-separated.
  RemoteString TierPrices{"tierPrices", "0,1000,3000,7500,25000,75000"};
  /// Lootboxes on for this run; false until CacheLootboxEnabledState.
  bool LootboxesEnabled = false;

  // Daily quests.
  /// Daily quests on.
  bool QuestsEnabled = false;
  /// Every slot of a daily set draws from the easy quests.
  bool EasyQuests = false;
  /// Quests per day.
  int DailyQuestCount = 3;
  /// Reward factor of an easy, a medium and a hard quest.
  std::array<int, 3> QuestRewardMultipliers{2, 3, 5};
  /// Seconds between quest progress saves.
  float MinQuestSaveInterval = 15.0f;
  /// Not read.
  int DebugDailyQuestDuration = 1;

  // Leagues.
  /// Leagues on.
  RemoteBool LeaderboardEnabled{"leaderboardEnabled", true};
  /// League score of a won match.
  int LeagueWinScore = 3;
  /// Not read.
  int LeagueDrawScore = 1;
  /// Level from which leagues are available.
  int LeaderboardLevelRequirement = 1;
  /// Retry delay of an expired board's refresh, seconds.
  float RefreshExpiredLeaderboardInternal = 60.0f;
  /// Seconds after which ranking data goes stale.
  float LeaderboardDataExpireDuration = 60.0f;
  /// Seconds the leagues popup waits for data.
  float LeaderboardDataReceiveTimeout = 5.0f;
  /// Not read.
  bool LeaderboardProgressPopupEnabled = true;

  // Sound.
  /// Sound effects on.
  bool SoundsEnabled = false;
  /// Music on.
  bool MusicEnabled = false;
  /// Main-menu playlist volume.
  float MainMenuMusicVolume = 0.6f;
  /// Main-menu playlist volume while the customization panel is open.
  float MainMenuMusicVolumeOnShop = 0.35f;
  /// In-match playlist volume.
  float InGameMusicVolume = 0.35f;
  /// Stadium ambiance volume.
  float StadiumAmbianceVolume = 0.5f;

  // Graphics quality.
  /// Lowest tuner level of the High, Medium and Low classes.
  std::array<int, 3> QualityLevelThresholds{9, 4, 1};
  /// Resolution percentages 90 to 100 for High.
  IntRange HighQualityResolutionRange{90, 10};
  /// Resolution percentages 60 to 100 for Medium.
  IntRange MediumQualityResolutionRange{60, 40};
  /// Resolution percentages 60 to 100 for Low.
  IntRange LowQualityResolutionRange{60, 40};
  /// Not read.
  float ProfilingDuration = 3.0f;

 private:
  GameConfig();

  RemoteInt premiumRewardedCooldown_{"psRewardCooldown", 120};
  engine::TimeSpan premiumRewardedCooldownSpan_;
  RemoteBool lootboxesEnabled_{"lootboxEnabled", true};
};

}  // namespace Game::Scripts::Models
