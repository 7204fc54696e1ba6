#include "core/config/GameConfig.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "core/InternetConnectionController.h"
#include "core/gm/QelGm.h"
#include "core/remote/QelRemoteSettingsProvider.h"
#include "core/remote/RemoteVariable.h"
#include "engine/device/Device.h"
#include "engine/device/FixedReachability.h"
#include "engine/json/JsonText.h"
#include "engine/json/Value.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using engine::json::Object;
using engine::json::Value;
using Game::Scripts::Models::GameConfig;
using Qelvane::Controllers::InternetConnectionController;
using Qelvane::Models::DeploymentSettings;
using Qelvane::Models::QelGameConfig;
using Qelvane::Plugins::QelGameMaster::QelGm;
using namespace Qelvane::Plugins::QelGameMaster::RemoteSettings;

using Plain = std::variant<bool, int, float, std::string>;

// Every typed remote value of the configuration, with its remote key and built-in default, as the design lists them.
struct RemoteRow {
  const char* field;
  std::function<const RemoteVariable&(GameConfig&)> variable;
  const char* key;
  Plain builtIn;
};

#define REMOTE(name, key, builtIn) \
  RemoteRow { #name, [](GameConfig& c) -> const RemoteVariable& { return c.name; }, key, Plain(builtIn) }

const std::vector<RemoteRow>& RemoteRows() {
  static const std::vector<RemoteRow> rows = {
      // Premium shop and starter pack.
      REMOTE(PSNotEnoughCoinsAlternative, "psAlternativeNotEnoughCoins", false),
      REMOTE(PSStarterPackStyle, "psStarterPackStyle", 0),
      REMOTE(PSDisplayWorld, "psDisplayLevel", 4),
      REMOTE(StarterPackDisplayLevel, "starterPackDisplayLevel", 3),
      REMOTE(PSOfferMultiplier, "psOfferValue", 4),
      REMOTE(PremiumRewardedCoinAmount, "psRewardedCoin", 1000),
      REMOTE(PSProductsMetadata, "premiumProducts",
             std::string(R"({"Products":[{"price":0.99,"amount":25000},{"price":2.99,"amount":100000},)"
                         R"({"price":11.99,"amount":500000},{"price":49.99,"amount":2500000}]})")),
      REMOTE(PSOfferPrice, "psOfferPrice", 2.99f),
      REMOTE(PSDailyRewardCount, "psDailyCount", 5),
      REMOTE(PSDailyFreeCoinCount, "psFreeCoinCount", 5),
      REMOTE(PSOfferCoin, "psOfferCoin", 100000),
      REMOTE(PSPackDefaultPrice, "psPackDefaultPrice", 5.99f),
      REMOTE(SpEnabled, "spEnabled", false),
      REMOTE(SpInterstitialBlockEnabled, "spInterstitialEnabled", false),
      REMOTE(SpWorldInterval, "spLevelInterval", 2),
      REMOTE(SpMinWorld, "spMinLevel", 4),
      REMOTE(StarterPackCoin, "spCoin", 25000),
      REMOTE(SpCooldown, "spCooldown", 2880),
      REMOTE(SpPrice, "spPrice", 2.99f),
      // Rate-the-app, menus and result screen.
      REMOTE(RateUsLevel, "rateUsLevel", 4),
      REMOTE(MenuButtonsDisplayLevel, "menuButtonsDisplayLevel", 3),
      REMOTE(ShowHomeButtonAfterLevelUp, "showHomeButtonAfterLevelUp", true),
      REMOTE(UnlockPopupShopEnabled, "unlockPopupShopEnabled", false),
      REMOTE(AdCoolDownTime, "", 5),
      REMOTE(GameOverMultiplyAmount, "", 2),
      REMOTE(RewardedCoinMultiplier, "", 3),
      // Match flow and timing.
      REMOTE(CelebratingTime, "", 4.0f),
      // Aiming and shot.
      REMOTE(ClosestScaleX, "closestScaleX", 1.3f),
      REMOTE(ClosestScaleY, "closestScaleY", 1.4f),
      REMOTE(FurthestScaleX, "furthestScaleX", 1.2f),
      REMOTE(FurthestScaleY, "furthestScaleY", 1.5f),
      // Goalkeeper.
      REMOTE(GoalKeeperFirstShootSaveChance, "gkFirstSaveChance", 0.1f),
      REMOTE(GoalKeeperCloseX, "goalKeeperCloseX", 0.8f),
      REMOTE(GoalKeeperFarX, "goalKeeperFarX", 0.5f),
      REMOTE(GoalKeepMaxDifficultyLevel, "goalKeeperMaxDifficultyLevel", 30),
      REMOTE(GoalKeeperDifficultyDivider, "goalKeeperDifficultyDivider", 3),
      // Bots.
      REMOTE(MinBotOutChance, "minBotOutChance", 0.0f),
      REMOTE(MaxBotOutChance, "maxBotOutChance", 100.0f),
      REMOTE(ObstacleChance, "botObstacleChance", 45.0f),
      REMOTE(PostChance, "botPostChance", 30.0f),
      REMOTE(OutChance, "botOutChance", 15.0f),
      // Opponents and lineup.
      REMOTE(VsUpperLimit, "vsUpperLimit", 6),
      REMOTE(VsLowerLimit, "vsLowerLimit", -6),
      // Coins and rewards.
      REMOTE(BaseCoin, "baseCoin", 95.0f),
      REMOTE(CoinRankMultiplier, "coinRankMultiplier", 0.11f),
      REMOTE(UpgradeCoinRankMultiplier, "upgradeCoinRankMultiplier", 0.06f),
      REMOTE(LeagueRewardMultiplier, "leagueRewardMultiplier", 3.0f),
      REMOTE(MultiplyEarnedScore, "multiplyEarnedScore", true),
      // Upgrades.
      REMOTE(UpgradeLevelRequirement, "upgradeLevelRequirement", 5),
      REMOTE(UpgradesMetaData, "upgradesMetaData",
             std::string(R"({"speed":{"effect":0.025,"priceFactor":1},)"
                         R"("shootingPower":{"effect":0.035,"priceFactor":1},)"
                         R"("agility":{"effect":0.05,"priceFactor":1},"strength":{"effect":0.05,"priceFactor":1},)"
                         R"("income":{"effect":0.2,"priceFactor":1}})")),
      REMOTE(UpgradeBasePriceList, "upgradeBasePriceList",
             std::string("[1000,3000,5000,10000,20000,35000,60000,100000,180000,300000]")),
      REMOTE(BaseUpgradeEffect, "baseUpgradeEffect", 1.0f),
      REMOTE(RewardedUpgradeEnabled, "rewardedUpgradeEnabled", false),
      REMOTE(RewardedUpgradeInterval, "rewardedUpgradeInterval", 6),
      // Customization and lootboxes.
      REMOTE(TierPrices, "tierPrices", std::string("0,1000,3000,7500,25000,75000")),
      // Leagues.
      REMOTE(LeaderboardEnabled, "leaderboardEnabled", true),
  };
  return rows;
}

#undef REMOTE

// Every built-in constant and flag of the configuration, as the design lists them.
struct PlainRow {
  const char* field;
  std::function<Plain(GameConfig&)> read;
  Plain builtIn;
};

#define PLAIN(name, builtIn) \
  PlainRow { #name, [](GameConfig& c) { return Plain(c.name); }, Plain(builtIn) }

const std::vector<PlainRow>& PlainRows() {
  static const std::vector<PlainRow> rows = {
      PLAIN(GoalConfettiDelay, 0.5f),
      PLAIN(FpsSDDeltaCoef, 3),
      PLAIN(AndoridLedColor, std::string("#FF048DFF")),
      PLAIN(AndoridAccentColor, std::string("#FF048DFF")),
      PLAIN(ShowRateUsInMainMenu, true),
      PLAIN(ReturnToMainMenuWorld, 1),
      PLAIN(MatchType, 2),
      PLAIN(ScoreToWin, 5),
      PLAIN(TeamSize, 1),
      PLAIN(VersusTextShowTime, 2.0f),
      PLAIN(VersusContainerAnimTime, 0.5f),
      PLAIN(VersusCountdownTime, 3),
      PLAIN(RequiredWinThresholds, std::string("1:2, 2:3, 3:4, 4:5")),
      PLAIN(CnNetHitWaitTime, 0.5f),
      PLAIN(SpawnObstaclesAfterLevel, 1),
      PLAIN(GoalBallHideDelay, 2.0f),
      PLAIN(MissCountdown, 1.0f),
      PLAIN(ProfileElementEnable, false),
      PLAIN(InputBlockThreshold, 10.0f),
      PLAIN(ShootMaxY, 25.0f),
      PLAIN(ControlPointMaxY, 30.0f),
      PLAIN(MaxElevation, 2.5f),
      PLAIN(ElevationMultiplier, 0.0625f),
      PLAIN(ElevatedShootingPowerScale, 0.8f),
      PLAIN(UseLongArrow, true),
      PLAIN(HardGoalKeeperMode, false),
      PLAIN(MinBotWaitTime, 0.5f),
      PLAIN(MaxBotWaitTime, 1.5f),
      PLAIN(FollowUpShootDelay, 0.1f),
      PLAIN(UseCustomLineup, false),
      PLAIN(PlayerCountryCode, std::string("US")),
      PLAIN(CountryCode, std::string("US")),
      PLAIN(UniformId, 1),
      PLAIN(HatId, 1),
      PLAIN(OpponentName, std::string("Talvekko")),
      PLAIN(UseMockUpgrades, false),
      PLAIN(PlayerScale, 1.2f),
      PLAIN(BallScale, 1.4f),
      PLAIN(UseBallCam, false),
      PLAIN(InGameVCamFov, 69.0f),
      PLAIN(InGameVCamFollowOffset, 18.0f),
      PLAIN(FramingMinimumDistance, 40.0f),
      PLAIN(FramingMaximumDistance, 110.0f),
      PLAIN(UpgradesEnabled, false),
      PLAIN(LootboxesEnabled, false),
      PLAIN(QuestsEnabled, false),
      PLAIN(EasyQuests, false),
      PLAIN(DailyQuestCount, 3),
      PLAIN(MinQuestSaveInterval, 15.0f),
      PLAIN(DebugDailyQuestDuration, 1),
      PLAIN(LeagueWinScore, 3),
      PLAIN(LeagueDrawScore, 1),
      PLAIN(LeaderboardLevelRequirement, 1),
      PLAIN(RefreshExpiredLeaderboardInternal, 60.0f),
      PLAIN(LeaderboardDataExpireDuration, 60.0f),
      PLAIN(LeaderboardDataReceiveTimeout, 5.0f),
      PLAIN(LeaderboardProgressPopupEnabled, true),
      PLAIN(SoundsEnabled, false),
      PLAIN(MusicEnabled, false),
      PLAIN(MainMenuMusicVolume, 0.6f),
      PLAIN(MainMenuMusicVolumeOnShop, 0.35f),
      PLAIN(InGameMusicVolume, 0.35f),
      PLAIN(StadiumAmbianceVolume, 0.5f),
      PLAIN(ProfilingDuration, 3.0f),
  };
  return rows;
}

#undef PLAIN

Plain ValueOf(const RemoteVariable& variable) {
  if (auto* flag = dynamic_cast<const RemoteBool*>(&variable)) return flag->Get();
  if (auto* number = dynamic_cast<const RemoteInt*>(&variable)) return number->Get();
  if (auto* real = dynamic_cast<const RemoteFloat*>(&variable)) return real->Get();
  return dynamic_cast<const RemoteString&>(variable).Get();
}

// A value of the same kind that differs from the built-in one.
Plain Changed(const Plain& builtIn, const std::string& key) {
  if (auto* flag = std::get_if<bool>(&builtIn)) return !*flag;
  if (auto* number = std::get_if<int>(&builtIn)) return *number + 7;
  if (auto* real = std::get_if<float>(&builtIn)) return *real + 0.5f;
  return "remote " + key;
}

Value AsJson(const Plain& value) {
  if (auto* real = std::get_if<float>(&value)) return Value(static_cast<double>(*real));
  return std::visit([](const auto& plain) { return Value(plain); }, value);
}

DeploymentSettings Deployment() {
  DeploymentSettings settings;
  settings.productionBackendUrl = "https://backend.example.com";
  settings.androidStoreHost = "play.example.com";
  settings.iosStoreHost = "apps.example.com";
  settings.socialAppId = "social-app";
  settings.pushSdkKey = "push-key";
  settings.pushTemplateTest = "template-test";
  settings.pushTemplateHourlyReward = "template-hourly";
  settings.attributionAppToken = "a1b2c3d4e5f6";
  return settings;
}

class GameConfigTest : public ::testing::Test {
 protected:
  GameConfigTest() { QelGameConfig::SetDeploymentSettings(Deployment()); }

  void Launch(bool online, const char* cachedSettings = nullptr) {
    engine::DeviceServices services;
    services.reachability = std::make_unique<engine::FixedReachability>(
        online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork : engine::NetworkReachability::NotReachable);
    engine::Device::Install(std::move(services));
    if (cachedSettings != nullptr) engine::PlayerPrefs::Store().SetString("settings", cachedSettings);
    InternetConnectionController::Initialize();
  }

  static void Handshake(const Object& settings, const std::string& gameSettings) {
    Object reply;
    reply.Set("playerId", 11);
    reply.Set("settings", engine::json::Dump(Value(settings)));
    reply.Set("gameSettings", gameSettings);
    QelGm::CompleteHandshake(std::move(reply));
  }

  testing_support::LogRecorder recorder;
  testing_support::SimulatedEngine sim;
  engine::PlayerPrefs prefs{sim.engine, std::make_unique<engine::MemoryPreferenceStore>()};
};

TEST_F(GameConfigTest, EveryRemoteValueHasItsKeyAndStartsAtItsBuiltInDefault) {
  Launch(true);
  GameConfig& config = GameConfig::Instance();
  for (const RemoteRow& row : RemoteRows()) {
    SCOPED_TRACE(row.field);
    EXPECT_EQ(row.variable(config).RemoteKey(), row.key);
    EXPECT_EQ(ValueOf(row.variable(config)), row.builtIn);
  }
}

TEST_F(GameConfigTest, EveryRemoteValueTakesItsKeyFromTheHandshakeAndTheKeylessOnesIgnoreEverySet) {
  Launch(true);
  GameConfig& config = GameConfig::Instance();
  Object settings;
  for (const RemoteRow& row : RemoteRows()) {
    if (*row.key != '\0') settings.Set(row.key, AsJson(Changed(row.builtIn, row.key)));
  }
  Handshake(settings, "{}");
  for (const RemoteRow& row : RemoteRows()) {
    SCOPED_TRACE(row.field);
    Plain expected = *row.key == '\0' ? row.builtIn : Changed(row.builtIn, row.key);
    EXPECT_EQ(ValueOf(row.variable(config)), expected);
  }
}

TEST_F(GameConfigTest, EveryConstantAndFlagHasItsBuiltInValue) {
  Launch(true);
  GameConfig& config = GameConfig::Instance();
  for (const PlainRow& row : PlainRows()) {
    SCOPED_TRACE(row.field);
    EXPECT_EQ(row.read(config), row.builtIn);
  }
  EXPECT_EQ(config.AllowCurveEntries, (std::array<bool, 5>{false, false, false, false, false}));
  EXPECT_EQ(config.AllowElevationCurveEntries, (std::array<bool, 5>{false, true, true, true, true}));
  EXPECT_EQ(config.QuestRewardMultipliers, (std::array<int, 3>{2, 3, 5}));
  EXPECT_EQ(config.QualityLevelThresholds, (std::array<int, 3>{9, 4, 1}));
  EXPECT_EQ(config.HighQualityResolutionRange.start, 90);
  EXPECT_EQ(config.HighQualityResolutionRange.length, 10);
  EXPECT_EQ(config.MediumQualityResolutionRange.start, 60);
  EXPECT_EQ(config.MediumQualityResolutionRange.length, 40);
  EXPECT_EQ(config.LowQualityResolutionRange.start, 60);
  EXPECT_EQ(config.LowQualityResolutionRange.length, 40);
  EXPECT_EQ(config.ClosestScale, glm::vec2(1.3f, 1.4f));
  EXPECT_EQ(config.FurthestScale, glm::vec2(1.2f, 1.5f));
  EXPECT_EQ(config.MockUpgrades.SpeedLevel(), 2);
  EXPECT_EQ(config.MockUpgrades.ShootingPowerLevel(), 2);
  EXPECT_EQ(config.MockUpgrades.AgilityLevel(), 2);
  EXPECT_EQ(config.MockUpgrades.StrengthLevel(), 10);
  EXPECT_EQ(config.MockUpgrades.IncomeLevel(), 2);
  EXPECT_EQ(static_cast<int>(GameConfig::QualityLevel::Low), 0);
  EXPECT_EQ(static_cast<int>(GameConfig::QualityLevel::Medium), 1);
  EXPECT_EQ(static_cast<int>(GameConfig::QualityLevel::High), 2);
}

TEST_F(GameConfigTest, TheServiceValuesComeFromTheBuiltInTablesAndTheDeploymentSettings) {
  Launch(true);
  GameConfig& config = GameConfig::Instance();
  EXPECT_EQ(config.GameId(), 28);
  EXPECT_EQ(config.UiVariation(), "Default");
  EXPECT_EQ(config.AppName(), "zintar");
  EXPECT_EQ(config.PushSdkKey(), "push-key");
  EXPECT_EQ(config.AttributionAppToken(), "a1b2c3d4e5f6");
  EXPECT_FALSE(config.IsSubscriptionModeActive());
  EXPECT_EQ(config.PushNotificationTemplates.at("Test"), "template-test");
  EXPECT_EQ(config.PushNotificationTemplates.at("HourlyReward"), "template-hourly");
  EXPECT_EQ(config.PushNotificationTemplates.size(), 2u);
  const std::vector<std::pair<std::string, std::string>> tokens = {
      {"Payment Initialized", "t4vw9a"}, {"FirstSession", "x7pd3r"},    {"RateUsGift", ""},
      {"Adsshow", "m3rq6w"},             {"Level1_completed", "j2kq0m"}, {"RewardedShow", "h5ne8c"}};
  EXPECT_EQ(std::vector(config.AttributionEventDictionary.begin(), config.AttributionEventDictionary.end()), tokens);
  const auto& settings = config.RemoteGameSettings;
  EXPECT_EQ(settings.SocialAppId(), "social-app");
  EXPECT_EQ(settings.AttributionFirstOpenEventToken(), "x7pd3r");
  EXPECT_EQ(settings.AttributionPaymentInitEventToken(), "t4vw9a");
  EXPECT_EQ(settings.AttributionGiftEventToken(), "");
  EXPECT_FLOAT_EQ(settings.MinClientVersion(), 0.1f);
  EXPECT_EQ(settings.AppStoreId(), "com.drevna.zintar");
  EXPECT_TRUE(settings.TrackProgress());
  EXPECT_TRUE(settings.PushEnabled());
  EXPECT_TRUE(settings.LiveTuneEnabled());
  EXPECT_FALSE(settings.SubscriptionEnabled());
  EXPECT_FALSE(settings.CrossPromotionEnabled());
  EXPECT_TRUE(settings.leaderboardEnabled);
  EXPECT_EQ(config.StoreUrl(), "https://play.example.com/store/apps/details?id=com.drevna.zintar");
}

TEST_F(GameConfigTest, TheHandshakeCopiesTheGameSettingsTokensSubscriptionModeAndSwipeScales) {
  Launch(true);
  GameConfig& config = GameConfig::Instance();
  Object settings;
  settings.Set("closestScaleX", 2.0);
  settings.Set("closestScaleY", 3.0);
  settings.Set("furthestScaleX", 4.0);
  settings.Set("furthestScaleY", 5.0);
  Handshake(settings, R"({"adjustPaymentInitEvent":"pay2","adjustFirstOpenEvent":"open2","minClientVersion":1.5,)"
                      R"("subscriptionEnabled":true,"appStoreId":"com.example.other"})");
  EXPECT_EQ(config.AttributionEventDictionary.at("Payment Initialized"), "pay2");
  EXPECT_EQ(config.AttributionEventDictionary.at("FirstSession"), "open2");
  EXPECT_EQ(config.AttributionEventDictionary.at("RateUsGift"), "");
  EXPECT_EQ(config.RemoteGameSettings.AttributionGiftEventToken(), "");
  EXPECT_FLOAT_EQ(config.RemoteGameSettings.MinClientVersion(), 1.5f);
  EXPECT_EQ(config.RemoteGameSettings.SocialAppId(), "social-app") << "an absent text keeps the built-in one";
  EXPECT_TRUE(config.IsSubscriptionModeActive());
  EXPECT_EQ(config.ClosestScale, glm::vec2(2.0f, 3.0f));
  EXPECT_EQ(config.FurthestScale, glm::vec2(4.0f, 5.0f));
  EXPECT_EQ(config.StoreUrl(), "https://play.example.com/store/apps/details?id=com.example.other");
}

TEST_F(GameConfigTest, EmptyOrAbsentAttributionTokensKeepTheBuiltInOnes) {
  Launch(true);
  GameConfig& config = GameConfig::Instance();
  Handshake(Object{}, R"({"adjustFirstOpenEvent":"","adjustGiftEvent":"gift2"})");
  EXPECT_EQ(config.AttributionEventDictionary.at("FirstSession"), "x7pd3r") << "empty";
  EXPECT_EQ(config.AttributionEventDictionary.at("Payment Initialized"), "t4vw9a") << "absent";
  EXPECT_EQ(config.AttributionEventDictionary.at("RateUsGift"), "gift2");
}

TEST_F(GameConfigTest, GameSettingsWithoutVersionOrStoreIdKeepTheBuiltInOnes) {
  Launch(true);
  GameConfig& config = GameConfig::Instance();
  Handshake(Object{}, R"({"trackProgress":false})");
  EXPECT_FLOAT_EQ(config.RemoteGameSettings.MinClientVersion(), 0.1f);
  EXPECT_TRUE(config.StoreUrl().ends_with("com.drevna.zintar"));
  EXPECT_FALSE(config.RemoteGameSettings.TrackProgress());
}

TEST_F(GameConfigTest, TheRewardCooldownIsFixedByItsFirstRead) {
  Launch(true);
  GameConfig& config = GameConfig::Instance();
  EXPECT_EQ(config.PremiumRewardedCooldown(), engine::TimeSpan::FromMinutes(120));
  Object settings;
  settings.Set("psRewardCooldown", 60);
  Handshake(settings, "{}");
  EXPECT_EQ(config.PremiumRewardedCooldown(), engine::TimeSpan::FromMinutes(120));
}

TEST_F(GameConfigTest, TheRewardCooldownReadFirstAfterASetTakesItsKey) {
  Launch(false, R"({"psRewardCooldown":90})");
  EXPECT_EQ(GameConfig::Instance().PremiumRewardedCooldown(), engine::TimeSpan::FromMinutes(90));
}

TEST_F(GameConfigTest, LootboxesFollowTheirKeyUntilTheStateIsCachedForTheRun) {
  Launch(true);
  GameConfig& config = GameConfig::Instance();
  Object off;
  off.Set("lootboxEnabled", false);
  Handshake(off, "{}");
  EXPECT_FALSE(config.LootboxesEnabled) << "false until copied";
  config.CacheLootboxEnabledState();
  EXPECT_FALSE(config.LootboxesEnabled);
  QelGm::RemoteSettings().SetRemoteSettingsReceived(true);
  EXPECT_FALSE(config.LootboxesEnabled);
}

TEST_F(GameConfigTest, LootboxesAreOnByDefaultOnceCached) {
  Launch(false);
  GameConfig& config = GameConfig::Instance();
  config.CacheLootboxEnabledState();
  EXPECT_TRUE(config.LootboxesEnabled);
}

TEST_F(GameConfigTest, AnOfflineLaunchWithACachedWorldKeepsItForTheRun) {
  Launch(false, R"({"returnMainMenuWorld":3})");
  EXPECT_EQ(GameConfig::Instance().ReturnToMainMenuWorld, 3);
}

TEST_F(GameConfigTest, AnOnlineLaunchKeepsWorldOneWhateverTheReplySays) {
  Launch(true, R"({"returnMainMenuWorld":3})");
  GameConfig& config = GameConfig::Instance();
  Object settings;
  settings.Set("returnMainMenuWorld", 4);
  Handshake(settings, "{}");
  EXPECT_EQ(config.ReturnToMainMenuWorld, 1);
}

TEST_F(GameConfigTest, AHostileStoreIdFromTheBackendKeepsTheBuiltInId) {
  Launch(true);
  GameConfig& config = GameConfig::Instance();
  Handshake(Object{}, R"({"appStoreId":"x&y=1"})");
  EXPECT_EQ(config.StoreUrl(), "https://play.example.com/store/apps/details?id=com.drevna.zintar");
  EXPECT_TRUE(recorder.Contains(engine::LogType::Error, "the built-in id is used"));
}

}  // namespace
