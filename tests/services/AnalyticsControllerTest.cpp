/*
 * Launches the game against a loopback backend with simulated advertising, attribution and
 * social-network SDKs, plays through what a user would do, and compares the list of events the
 * SDKs recorded. The expected lists are complete and ordered, so an extra, missing or early event
 * fails a test too. Events bound to network or frame timing are filtered out, and banner loads are
 * counted apart. The fixture brings the services up before a test body runs, so its lists begin
 * with the event of the first session unless the test cuts it off; the upgrade test sets up its
 * own smaller run.
 */
#include "services/AnalyticsController.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/config/GameConfig.h"
#include "core/gm/QelGm.h"
#include "core/models/PlayerData.h"
#include "economy/CustomizationController.h"
#include "economy/CustomizationItemData.h"
#include "economy/StarterPackButtonElement.h"
#include "engine/core/GameObject.h"
#include "economy/UpgradeController.h"
#include "economy/UpgradeData.h"
#include "engine/json/JsonText.h"
#include "engine/json/Value.h"
#include "engine/net/HttpClient.h"
#include "engine/sdk/AttributionSdk.h"
#include "engine/sdk/SocialNetworkSdk.h"
#include "flow/MatchController.h"
#include "flow/SceneController.h"
#include "framework/log/QelLog.h"
#include "services/AttributionController.h"
#include "services/QelAd.h"
#include "services/SocialSdkController.h"
#include "tests/framework/navigation/NavigationTestScene.h"
#include "tests/support/AdStage.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/LoopbackBackend.h"
#include "tests/support/PlayerDataRun.h"
#include "tests/support/PreparedFieldTest.h"

namespace {

using engine::AdKind;
using engine::LogType;
using Game::Scripts::Controllers::AnalyticsController;
using Game::Scripts::Controllers::MatchController;
using Game::Scripts::Controllers::UpgradeController;
using Game::Scripts::Models::PlayerData;
using Qelvane::Controllers::AttributionController;
using Qelvane::Controllers::SocialSdkController;
using Qelvane::Plugins::QelAd::AdFormat;
using Qelvane::Plugins::QelAd::AdNetworkResult;
using Qelvane::Plugins::QelAd::AdUserResult;
using Qelvane::Plugins::QelAd::QelAd;

/// The events the social-network SDK logged, each as its name and parameters; banner loads and the live-tuning
/// result, which come when the network and the frame rate decide, are left out unless asked for.
std::vector<std::string> Logged(bool everything = false) {
  std::vector<std::string> logged;
  for (const engine::LoggedAppEvent& event : engine::SocialNetworkSdk::Instance().LoggedAppEvents()) {
    if (!everything && (event.name == "BannerWatched" || event.name == "LiveTuneComplete")) continue;
    const std::string parameters = engine::SocialNetworkSdk::Describe(event.parameters);
    // An event without parameters gives its bare name, others the form "Name {key: value}" that
    // the expected lists use.
    logged.push_back(parameters.empty() ? event.name : event.name + " {" + parameters + "}");
  }
  return logged;
}

// Looks at the raw list, so it also finds the banner events that the filtered one leaves out.
int LoggedCount(const std::string& name) {
  int count = 0;
  for (const engine::LoggedAppEvent& event : engine::SocialNetworkSdk::Instance().LoggedAppEvents())
    if (event.name == name) ++count;
  return count;
}

/// A first launch of the game on the authored content that goes online: the root's connection poll starts the
/// handshake against the loopback backend and then the services, the social-network SDK starts with the handshake
/// and the attribution SDK learns the device's id. The ad object loads from the simulated mediation SDK, and the screen
/// managers hold a few screens that analytics names and one of each kind that it does not.
class AnalyticsControllerTest : public testing_support::PreparedFieldTest {
 protected:
  AnalyticsControllerTest() {
    Qelvane::Plugins::QelLog::QelLog::IsDebugModeOn = true;
    // Of these eight screens MainMenuPanel, OtherPopup and LoadingOverlay are the ones no event is
    // expected for.
    screens = nav_test::BuildScreens(
        {.panels = {"CustomizationPanel", "UpgradePanel", "MainMenuPanel"},
         .popups = {"LeaderboardPopup", "OtherPopup"},
         .overlays = {"PlayerInfoOverlay", "PlayerInfoUpgradesOverlay", "LoadingOverlay"}});
    ads.GoOnline();
    testing_support::AdStage::ClearInterstitialCooldown();
    ads.CreateAdObject();
    EXPECT_TRUE(
        content.run.sim.StepUntil([] { return SocialSdkController::IsInitialized(); }, std::chrono::seconds(5)));
    // The id comes through a callback that the simulated SDK holds back until told, so this call
    // has to stand before the wait.
    attribution.DeliverPendingCallbacks();
    EXPECT_TRUE(ads.StepUntil([] { return AttributionController::IsReceivedAttributionId(); }, 1.0));
  }

  void Step(double seconds) { content.run.sim.StepSeconds(seconds); }

  testing_support::LogRecorder recorder;
  testing_support::LoopbackBackend backend;
  engine::HttpClient client{content.run.sim.engine, engine::HttpClientDesc{backend.BaseUrl()}};
  testing_support::AdStage ads{content.run.sim};
  engine::AttributionSdk attribution{engine::AttributionSdk::OrganicInstall()};
  nav_test::Screens screens;
};

// Every stat change of the level reports the league; the match end reads the booked result, and the interstitial
// after it reports its start and its end.
TEST_F(AnalyticsControllerTest, AWholeMatchReportsTheLevelTheMatchEndAndTheInterstitialAfterIt) {
  // Reported as league 3; the win then raises the level, which gives the second report, league 4.
  PlayerData::SetLevel(3);
  // The launch's first load can go out before the device is online; a later one fills.
  if (!ads.StepUntil([this] { return ads.Ads().IsInterstitialReady("Default"); }, 5.0)) ads.Ads().CacheInterstitial();
  ASSERT_TRUE(ads.StepUntilInterstitialReady());
  int filledBanners = 0;
  engine::Subscription banners =
      QelAd::AdRequestResult().Subscribe([&](AdFormat format, const std::string&, AdNetworkResult result) {
        if (format == AdFormat::Banner && result == AdNetworkResult::Fill) ++filledBanners;
      });
  // Banners logged before this point are subtracted below, so that both counts cover the same
  // loads.
  const int bannersBefore = LoggedCount("BannerWatched");

  PrepareMatch();
  MatchController* match = content.scene->Match();
  match->PrepareMatch();
  match->StartMatch();
  // 7.3 seconds come out as a duration of 7, in the category "6-10".
  Step(7.3);
  // The stage is finished through the human's own shooter, and the match end below then reads
  // "Win".
  const int human = field->Stages()[0]->GetPlayerPlacementIndex();
  match->OnShootingStageFinished(*field->Stages()[0]->GetShooterPlacement(human), true);
  ASSERT_TRUE(ads.StepUntil([] { return LoggedCount("InterstitialWatched") == 1; }, 15.0));

  EXPECT_EQ(Logged(), (std::vector<std::string>{
                          "FirstSession {Source: \"Organic\"}",
                          "LeagueComplete {leagueCategory: \"1-5\", league: 3}",
                          "LeagueComplete {leagueCategory: \"1-5\", league: 4}",
                          "GameEnd {league: 4, leagueCategory: \"1-5\", matchResult: \"Win\", duration: 7, "
                          "durationCategory: \"6-10\", match: 1, leagueMatch: 1, leagueWinCount: 1, jerseyID: \"\", "
                          "hatID: \"\", ballID: \"\", coin: 0}",
                          "Adsshow",
                          "InterstitialWatched",
                      }))
      << "the catalogue's items carry no descriptions, and the win's coins are paid after the end screens open";
  // The printed text shows a float 0 as "coin: 0", just like an int, so the types are checked on
  // the variants themselves.
  for (const engine::LoggedAppEvent& event : engine::SocialNetworkSdk::Instance().LoggedAppEvents()) {
    if (event.name != "GameEnd") continue;
    EXPECT_TRUE(std::holds_alternative<int>(event.parameters.at("duration")));
    EXPECT_TRUE(std::holds_alternative<float>(event.parameters.at("coin")));
  }
  EXPECT_EQ(LoggedCount("BannerWatched") - bannersBefore, filledBanners) << "each filled banner load, refreshes too";
  EXPECT_EQ(attribution.TrackedEvents(), (std::vector<std::string>{"x7pd3r", "m3rq6w"}))
      << "the first session and the interstitial's start have tokens";
}

TEST_F(AnalyticsControllerTest, AWatchedAndAnAbortedRewardedVideoReportTheirStartsAndResults) {
  // Plays one video from load to end. The reason is passed on as given; the second value is when
  // the reward comes relative to the close, and an empty one means a show without a reward, which
  // has to count as aborted.
  const auto playRewarded = [this](const std::string& reason, std::optional<double> rewardFromClose) {
    if (!ads.StepUntilRewardedReady()) ads.Ads().CacheRewardedVideo();
    ASSERT_TRUE(ads.StepUntilRewardedReady());
    ads.sdk.ScriptShow(AdKind::RewardedVideo, {.showSeconds = 2.0, .rewardFromClose = rewardFromClose});
    // Earlier videos have logged the same event, so the wait is for one more than now and not for
    // the first.
    const int finished = LoggedCount("RewardedShow");
    ads.Ads().StartRewardedVideo(reason, "Default");
    ASSERT_TRUE(ads.StepUntil([&] { return LoggedCount("RewardedShow") > finished; }, 5.0));
    // The event above marks the start; the show lasts 2 seconds, so 3 more let the result come
    // before the next video begins.
    Step(3.0);
  };
  playRewarded("MultiplyCoins", -0.5);
  playRewarded("SkipLevel", std::nullopt);
  // With an empty reason the show and the watched event are still logged; the details event, which
  // would carry the reason, gives way to a warning.
  playRewarded("", -0.5);
  EXPECT_EQ(Logged(), (std::vector<std::string>{
                          "FirstSession {Source: \"Organic\"}",
                          "RewardedShow",
                          "RewardedVideoWatched",
                          "RewardedVideoDetails {Reason: \"MultiplyCoins\", Result: Watched}",
                          "RewardedShow",
                          "RewardedVideoDetails {Reason: \"SkipLevel\", Result: Aborted}",
                          "RewardedShow",
                          "RewardedVideoWatched",
                      }));
  EXPECT_TRUE(recorder.Contains(LogType::Warning, "Video source is EMPTY!"));
  // One token for the first session and one for each of the three starts; the results add none, so
  // the aborted video counts like the others.
  EXPECT_EQ(attribution.TrackedEvents(), (std::vector<std::string>{"x7pd3r", "h5ne8c", "h5ne8c", "h5ne8c"}));
}

TEST_F(AnalyticsControllerTest, TheLevelsScreensAndUnlocksReportTheirEvents) {
  const size_t before = Logged().size();

  PlayerData::SetLevel(2);
  // The jump to 51 reaches the open category ">50" and logs no second Level1_completed.
  PlayerData::SetLevel(51);
  using Qelvane::Plugins::QelNavigation::Models::NavigationType;
  using Qelvane::Plugins::QelNavigation::Models::PanelTransitionType;
  for (const char* panel : {"CustomizationPanel", "MainMenuPanel", "UpgradePanel"}) {
    screens.panels->ChangePanel(panel, NavigationType::Queue, PanelTransitionType::None);
    Step(0.5);
  }
  for (const char* popup : {"OtherPopup", "LeaderboardPopup"}) {
    screens.popups->Open(popup);
    Step(0.5);
    screens.popups->Close();
    Step(0.5);
  }
  // Both player overlays lead to the same event, hence ProfileScreen twice in the list.
  for (const char* overlay : {"LoadingOverlay", "PlayerInfoOverlay", "PlayerInfoUpgradesOverlay"}) {
    screens.overlays->Open(overlay);
    Step(0.5);
    screens.overlays->Close();
    Step(0.5);
  }
  const auto hat = content.customization->HatCollection->Items.back();
  ASSERT_FALSE(Game::Scripts::Controllers::CustomizationController::IsUnlocked(*hat));
  content.customization->UnlockItem(*hat);
  engine::GameObject::Create("StarterPackButton")
      ->AddComponent<Game::Scripts::Views::Elements::StarterPackButtonElement>()
      ->OnClick();

  const std::vector<std::string> all = Logged();
  const std::vector<std::string> reported(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
  // The list follows the order of the steps above. Cost and tier are read from the catalogue item,
  // so a changed price does not break the test.
  EXPECT_EQ(reported, (std::vector<std::string>{
                          "Level1_completed",
                          "LeagueComplete {leagueCategory: \"1-5\", league: 2}",
                          "LeagueComplete {leagueCategory: \">50\", league: 51}",
                          "ShopScreen",
                          "UpgradeScreen",
                          "LeaderboardScreen",
                          "ProfileScreen",
                          "ProfileScreen",
                          "SkinUnlock {skinID: \"Hat \", cost: " +
                              std::to_string(content.customization->GetItemTierPrice(hat->Tier)) +
                              ", tier: \"Tier " + std::to_string(static_cast<int>(hat->Tier)) + "\"}",
                          "SpecialOffer",
                      }));
  EXPECT_EQ(attribution.TrackedEvents(), (std::vector<std::string>{"x7pd3r", "j2kq0m"}));
}

// Upgrades are off by default; with the flag on, a paid buy reports the offer it leads to.
TEST(AnalyticsUpgradeTest, APaidUpgradeReportsItsNewLevelAndTheNextPrice) {
  testing_support::LogRecorder recorder;
  testing_support::PlayerDataRun run;
  // Written before the run comes up, so that the launch finds these values as saved ones. A past
  // first session keeps its event out, and the list below can hold the upgrade alone.
  run.store->SetInt("Level", 5);
  run.store->SetBool("FirstSession", false);
  // The flag has to be on before the start; the check for an initialised upgrade controller below
  // depends on it.
  Game::Scripts::Models::GameConfig::Instance().UpgradesEnabled = true;
  run.BringUp();
  run.sim.StepSeconds(0.5);
  ASSERT_TRUE(UpgradeController::Initialized());
  AnalyticsController::Instance().Initialize();
  SocialSdkController::Instance().Initialize();
  // Both controllers are set up by hand before the handshake, because the social-network SDK
  // starts with it.
  ASSERT_TRUE(Qelvane::Plugins::QelGameMaster::QelGm::CompleteHandshake(
      engine::json::Parse(R"({"playerId":7,"gameSettings":"{}"})").value->AsObject()));
  PlayerData::SetShootingPowerUpgradeLevel(1);
  // The 3000 pay for the bought level. The event's 5000 is more than that, so it cannot be the
  // price paid; it belongs to the next level.
  PlayerData::SetCurrencyAmount(3000.0f);
  const Game::Scripts::Models::UpgradeData offer =
      UpgradeController::Enumerate(UpgradeController::GetPlayerUpgrades())[1];
  offer.Buy();
  EXPECT_EQ(Logged(), std::vector<std::string>{"ShootingPowerUpgrade {price: 5000, level: 2}"});
  // Prices print without decimals, so the text alone would not show that they are floats.
  for (const engine::LoggedAppEvent& event : engine::SocialNetworkSdk::Instance().LoggedAppEvents())
    EXPECT_TRUE(std::holds_alternative<float>(event.parameters.at("price")));
}

}  // namespace
