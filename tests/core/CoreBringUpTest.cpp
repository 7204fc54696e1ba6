/*
 * Runs the core bring-up end to end in a simulated engine and checks what happens in which order,
 * online and offline. Each test chooses the network, the saved values and the server's behaviour
 * first, then calls `BringUp`, then steps simulated time and inspects events, log lines and state.
 * The order matters because loading the save and the player data happens inside `BringUp` itself,
 * while initialising the root and starting the services need later steps. The handshake is
 * answered by a loopback server or completed by hand.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "core/CoreBringUp.h"
#include "core/GameBaseController.h"
#include "core/config/GameConfig.h"
#include "core/gm/QelGmGameSettings.h"
#include "core/InternetConnectionController.h"
#include "core/gm/QelGm.h"
#include "core/gm/QelGmPlayerStats.h"
#include "core/models/PlayerData.h"
#include "core/remote/QelRemoteSettingsProvider.h"
#include "engine/device/Device.h"
#include "engine/device/FixedReachability.h"
#include "engine/core/GameObject.h"
#include "engine/json/JsonText.h"
#include "engine/json/Value.h"
#include "engine/net/HttpClient.h"
#include "engine/render/Screen.h"
#include "engine/sdk/AttributionSdk.h"
#include "engine/sdk/MainThreadDispatcher.h"
#include "engine/sdk/SocialNetworkSdk.h"
#include "flow/GameController.h"
#include "framework/log/QelLog.h"
#include "framework/navigation/PopupManager.h"
#include "services/SocialSdkController.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/LoopbackBackend.h"
#include "tests/support/PlayerDataRun.h"

namespace {

using Game::Scripts::Models::PlayerData;
using Qelvane::Controllers::InternetConnectionController;
using Qelvane::Plugins::QelGameMaster::QelGm;
using Qelvane::Plugins::QelGameMaster::QelGmPlayerStats;

TEST(CoreBringUpTest, OfflineTheSaveLoadsThePlayerDataLoadsAndTheCachedSettingsStandInAPhysicsStepLater) {
  std::vector<std::string> order;
  testing_support::PlayerDataRun run;
  // Subscribed before the bring-up, because the event is raised during that call. The callback
  // notes whether the stats were ready at that very moment, which a check afterwards could not
  // tell.
  engine::Subscription loaded = PlayerData::QelPlayerDataLoaded().Subscribe([&] {
    order.push_back(std::string("player data loaded, stats loaded: ") +
                    (QelGmPlayerStats::IsInitialized() ? "yes" : "no"));
  });
  run.BringUp();
  EXPECT_EQ(order, std::vector<std::string>{"player data loaded, stats loaded: yes"});
  EXPECT_FALSE(InternetConnectionController::HasConnection());
  EXPECT_TRUE(run.store->HasKey("RateUsDisplayed"));
  EXPECT_FALSE(PlayerData::Stats().at("FirstSession")->Get<bool>());
  // Still false directly after the bring-up. The 0.1 s stepped below covers several physics steps,
  // after which the provider falls back without a server.
  EXPECT_FALSE(QelGm::RemoteSettings().IsInitialized());
  run.sim.StepSeconds(0.1);
  EXPECT_TRUE(QelGm::RemoteSettings().IsInitialized()) << "offline, the provider does not wait for a handshake";
}

TEST(CoreBringUpTest, ASecondBringUpIsRefusedAndTheSaveIsNotLoadedAgain) {
  testing_support::LogRecorder recorder;
  testing_support::PlayerDataRun run;
  int loads = 0;
  engine::Subscription loaded = PlayerData::QelPlayerDataLoaded().Subscribe([&] { ++loads; });
  run.BringUp();
  // The run has already been brought up, so this direct call must leave an error and must not load
  // the save again. The count staying at 1 shows the latter.
  Qelvane::Controllers::BringUpCore();
  EXPECT_EQ(loads, 1);
  EXPECT_TRUE(recorder.Contains(engine::LogType::Error, "brought up once per run"));
}

TEST(CoreBringUpTest, OnlineTheConnectionIsKnownBeforeTheSettingsProviderIsMadeSoItWaitsForTheHandshake) {
  testing_support::LoopbackBackend backend;
  // The answer is held back so that the handshake is still open when the test looks, one simulated
  // second after the bring-up.
  backend.AnswerLate(testing_support::LoopbackBackend::kInitializePath, 3000);
  testing_support::PlayerDataRun run;
  engine::HttpClient client(run.sim.engine, {.baseUrl = backend.BaseUrl()});
  engine::DeviceServices services;
  services.reachability =
      std::make_unique<engine::FixedReachability>(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  // Has to come before `BringUp`, since the provider decides whether to wait by the connection
  // known when it is made.
  engine::Device::Install(std::move(services));
  run.BringUp();
  EXPECT_TRUE(InternetConnectionController::HasConnection());
  run.sim.StepSeconds(1.0);
  EXPECT_FALSE(QelGm::RemoteSettings().IsInitialized()) << "waiting for the handshake";
}

}  // namespace

namespace {

using engine::LogType;
using Qelvane::Controllers::GameBaseController;
using Qelvane::Plugins::QelLog::QelLog;

// The lines the bring-up's steps leave in the engine log, in the order they were written.
std::vector<std::string> Trace(const testing_support::LogRecorder& recorder) {
  // Fragments of log messages, matched anywhere in an entry. The trace holds the fragment and not
  // the whole message, so prefixes or details around it do not affect the comparisons.
  static const std::vector<std::string> marks = {
      "Player progress tracking begins.", "Initialization is started", "First frame finished!",
      "Rate dialog set up",               "Attribution SDK started",   "Analytics started.",
      "Social-network SDK started",       "The social-network SDK did not start"};
  std::vector<std::string> trace;
  // Walking the entries in the outer loop keeps the log's order. Entries that match no fragment
  // are dropped, and a step logged twice appears twice.
  for (const engine::LogEntry& entry : recorder.Entries())
    for (const std::string& mark : marks)
      if (entry.message.find(mark) != std::string::npos) trace.push_back(mark);
  return trace;
}

// Makes the device report the given network state and returns a pointer for changing it later with
// `Set`. The device owns the object, so the pointer must not be used after other services replace
// it. Call this before `BringUp` when the starting state matters.
engine::FixedReachability* InstallReachability(engine::NetworkReachability value) {
  auto reachability = std::make_unique<engine::FixedReachability>(value);
  engine::FixedReachability* kept = reachability.get();
  engine::DeviceServices services;
  services.reachability = std::move(reachability);
  engine::Device::Install(std::move(services));
  return kept;
}

class RootBringUpTest : public ::testing::Test {
 protected:
  // The flag is static, so the destructor has to clear it or later tests in the same process would
  // run in debug mode.
  RootBringUpTest() { QelLog::IsDebugModeOn = true; }
  ~RootBringUpTest() override { QelLog::IsDebugModeOn = false; }

  std::vector<std::string> order;
  testing_support::LogRecorder recorder;
  // Declared ahead of the dispatcher, whose initialiser takes this run's engine. The log recorder
  // comes earlier still, so it also catches what the setup writes.
  testing_support::PlayerDataRun run;
  // As the programs bring them up, beside the game.
  engine::MainThreadDispatcher dispatcher{run.sim.engine};
  engine::AttributionSdk attribution;
};

TEST_F(RootBringUpTest, OfflineTheRootInitialisesOnDefaultsAndTheServicesStartAPhysicsStepAfterTheFirstConnection) {
  engine::FixedReachability* reachability = InstallReachability(engine::NetworkReachability::NotReachable);
  engine::Subscription loaded = PlayerData::QelPlayerDataLoaded().Subscribe([&] { order.push_back("loaded"); });
  engine::Subscription initialized =
      GameBaseController::Initialized().Subscribe([&](bool value) { order.push_back(value ? "initialized" : "?"); });
  run.BringUp();
  // No time has been stepped yet, so this entry must come from the `BringUp` call itself.
  EXPECT_EQ(order, std::vector<std::string>{"loaded"}) << "the creation step loads the save and the player data";
  run.sim.StepSeconds(0.5);
  EXPECT_EQ(order, (std::vector<std::string>{"loaded", "initialized"})) << "no cached settings: the defaults";
  EXPECT_TRUE(run.Hub().IsInitialized());
  // "Initialization is started" is absent because no handshake is attempted without a connection,
  // and none of the service lines has appeared either.
  EXPECT_EQ(Trace(recorder),
            (std::vector<std::string>{"Player progress tracking begins.", "First frame finished!", "Rate dialog set up"}));

  // Changes the network under a running game. The new state is noticed while time is stepped, not
  // by this call.
  reachability->Set(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  run.sim.StepSeconds(1.5);
  EXPECT_TRUE(InternetConnectionController::HasConnection());
  // The trace covers the whole log since the start, so the three offline lines come first and the
  // lines caused by the connection follow.
  EXPECT_EQ(Trace(recorder),
            (std::vector<std::string>{"Player progress tracking begins.", "First frame finished!", "Rate dialog set up",
                                      "Initialization is started", "Attribution SDK started", "Analytics started."}))
      << "the social-network SDK waits for a successful handshake";
}

// Where the first entry containing the text stands in the log; the log's length when none does.
size_t PositionOf(const testing_support::LogRecorder& recorder, const std::string& text) {
  // A missing text ranks behind all logged entries. When it is the left side of a less-than check,
  // that check therefore fails.
  const std::vector<engine::LogEntry>& entries = recorder.Entries();
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i].message.find(text) != std::string::npos) return i;
  return entries.size();
}

TEST_F(RootBringUpTest, OnlineTheHandshakeStartsAtOnceAndItsSuccessInitialisesTheRootAndStartsTheSocialNetworkSdk) {
  InstallReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  testing_support::LoopbackBackend backend;
  engine::HttpClient client(run.sim.engine, {.baseUrl = backend.BaseUrl()});
  run.BringUp();
  // The answer travels over a real loopback connection, so the number of frames it takes is not
  // fixed. Stepping goes on until both conditions hold or the five-second limit ends the test.
  ASSERT_TRUE(run.sim.StepUntil(
      [&] { return run.Hub().IsInitialized() && Qelvane::Controllers::SocialSdkController::IsInitialized(); },
      std::chrono::seconds(5)));
  // Exactly one request, so a second start of the handshake during the wait would be caught.
  EXPECT_EQ(backend.RequestsTo(testing_support::LoopbackBackend::kInitializePath).size(), 1u);
  const size_t started = PositionOf(recorder, "Initialization is started");
  const size_t completed = PositionOf(recorder, "Received initialization response.");
  EXPECT_LT(PositionOf(recorder, "Player progress tracking begins."), started);
  EXPECT_LT(started, completed);
  EXPECT_LT(completed, PositionOf(recorder, "Rate dialog set up")) << "the received settings make the root ready";
  EXPECT_LT(completed, PositionOf(recorder, "Social-network SDK started"));
  // The success of the handshake alone does not set the order of the services. The social-network
  // SDK must also come after analytics.
  EXPECT_LT(PositionOf(recorder, "Analytics started."), PositionOf(recorder, "Social-network SDK started"));
  EXPECT_TRUE(QelGm::RemoteSettings().IsRemoteSettingsReceived());
}

TEST_F(RootBringUpTest, ASocialNetworkSdkThatThrowsIsLoggedAndTheBringUpGoesOn) {
  InstallReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  testing_support::LoopbackBackend backend;
  // Keeps the server's own answer away for the length of the test, so the handshake completed by
  // hand below is the one that counts.
  backend.AnswerLate(testing_support::LoopbackBackend::kInitializePath, 5000);
  engine::HttpClient client(run.sim.engine, {.baseUrl = backend.BaseUrl()});
  // Armed before the bring-up, because the failure must already be waiting when the SDK is first
  // called.
  engine::SocialNetworkSdk::Instance().FailNextCall("the SDK is broken");
  run.BringUp();
  // The handshake answers before the services start, so the social-network start runs inside its Initialize.
  ASSERT_TRUE(QelGm::CompleteHandshake(
      engine::json::Parse(R"({"playerId":7,"gameSettings":"{\"facebookId\":\"social-app\"}"})").value->AsObject()));
  run.sim.StepSeconds(0.5);
  EXPECT_TRUE(recorder.Contains(LogType::Error, "The social-network SDK did not start: the SDK is broken"));
  EXPECT_TRUE(run.Hub().IsInitialized()) << "the bring-up went on";
  const std::vector<std::string> trace = Trace(recorder);
  // Being online puts "Initialization is started" before the end of the first frame, unlike the
  // offline trace. The failure line stands last, where the success line would otherwise be.
  EXPECT_EQ(trace, (std::vector<std::string>{"Player progress tracking begins.", "Initialization is started",
                                             "First frame finished!", "Rate dialog set up", "Attribution SDK started",
                                             "Analytics started.", "The social-network SDK did not start"}));
  // The call threw before it could count as an initialisation.
  EXPECT_EQ(engine::SocialNetworkSdk::Instance().InitCount(), 0);
}

TEST_F(RootBringUpTest, OfflineWithCachedSettingsTheRootInitialisesWithoutARequestAndTheHandshakeWaitsForTheConnection) {
  testing_support::LoopbackBackend backend;
  engine::HttpClient client(run.sim.engine, {.baseUrl = backend.BaseUrl()});
  engine::FixedReachability* reachability = InstallReachability(engine::NetworkReachability::NotReachable);
  // Written to the store before the bring-up, so the settings are there when the cache is read.
  // Values are kept as strings, even for numbers such as "0.5".
  run.store->SetString("settings", R"({"rateUsProbability":"0.5"})");
  run.BringUp();
  run.sim.StepSeconds(0.5);
  EXPECT_TRUE(run.Hub().IsInitialized());
  // Cached settings count as received, so this flag alone does not prove that a server answered.
  // The empty request list below shows that none was asked.
  EXPECT_TRUE(QelGm::RemoteSettings().IsRemoteSettingsReceived()) << "the cached settings";
  EXPECT_TRUE(backend.Requests().empty());

  reachability->Set(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  // Waits for the handshake itself, which is a separate state from the remote settings that were
  // already ready offline.
  EXPECT_TRUE(run.sim.StepUntil([&] { return QelGm::IsInitialized(); }, std::chrono::seconds(5)));
  EXPECT_EQ(backend.RequestsTo(testing_support::LoopbackBackend::kInitializePath).size(), 1u);
}

/// A quality level, the screen when tuning begins, and the resolution the hub ends on.
struct ResolutionCase {
  // Becomes part of the test's name, where GoogleTest accepts letters, digits and underscores.
  const char* name;
  int quality;
  int initialWidth;
  int initialHeight;
  int width;
  int height;
};

// Each case runs a fresh bring-up with its own screen and saved quality. The dispatcher comes
// after the run because it needs the run's engine.
class QualityResolutionTest : public ::testing::TestWithParam<ResolutionCase> {
 protected:
  testing_support::LogRecorder recorder;
  testing_support::PlayerDataRun run;
  // As the programs bring them up, beside the game.
  engine::MainThreadDispatcher dispatcher{run.sim.engine};
  engine::AttributionSdk attribution;
};

// The root scales the initial size by (quality + 8) / 18; the hub then sets the size of the quality's band.
TEST_P(QualityResolutionTest, TheSavedQualityLevelEndsOnTheInitialResolutionScaledByItsQualityBand) {
  const ResolutionCase& c = GetParam();
  // The screen size and the saved level must both be in place before the bring-up, since they are
  // the starting values that the scaling works from.
  engine::Screen::SetResolution(c.initialWidth, c.initialHeight);
  run.store->SetInt("qualitySetting", c.quality);
  InstallReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  run.BringUp();
  // Completing the handshake by hand delivers the tuning switch without a server.
  ASSERT_TRUE(QelGm::CompleteHandshake(
      engine::json::Parse(R"({"playerId":7,"gameSettings":"{\"liveTuneEnabled\":true}"})").value->AsObject()));
  run.sim.StepSeconds(0.1);
  // Level 5 on 1080 x 1920 shows that the later step wins. The root's factor is 13/18, giving a
  // width of 780, but the hub's band gives 60 % + 8 % = 68 %, so 734.4 and 1305.6 round to 734 x
  // 1306. At level 1, 60 % of 1081 is 648.6, which rounds to 649.
  EXPECT_EQ(engine::Screen::Width(), c.width);
  EXPECT_EQ(engine::Screen::Height(), c.height);
}

// Low starts its band at 60 %, Medium at 60 % rising by 8 points a level, High keeps the whole screen at 10.
INSTANTIATE_TEST_SUITE_P(Levels, QualityResolutionTest,
                         ::testing::Values(ResolutionCase{"TopKeeps", 10, 1080, 1920, 1080, 1920},
                                           ResolutionCase{"LowestAtSixtyPercent", 1, 1080, 1920, 648, 1152},
                                           ResolutionCase{"RoundedToNearest", 1, 1081, 1921, 649, 1153},
                                           ResolutionCase{"Middle", 5, 1080, 1920, 734, 1306}),
                         [](const auto& info) { return std::string(info.param.name); });

/// A required minimum client version, and how often the update-required popup is then registered.
struct MinimumVersionCase {
  // Becomes the suffix of the test's name, so it has to be unique within the suite.
  const char* name;
  const char* gameSettings;
  // Either 0 or 1. The test also reads it as whether the popup is expected in the queue.
  int registrations;
};

class MinimumVersionTest : public ::testing::TestWithParam<MinimumVersionCase> {
 protected:
  testing_support::LogRecorder recorder;
  testing_support::PlayerDataRun run;
  // As the programs bring them up, beside the game.
  engine::MainThreadDispatcher dispatcher{run.sim.engine};
  engine::AttributionSdk attribution;
};

TEST_P(MinimumVersionTest, AClientOlderThanTheRequiredMinimumQueuesTheUpdateRequiredPopupInFrontOnce) {
  namespace nav = Qelvane::Plugins::QelNavigation;
  auto* popups = engine::GameObject::Create("Popups")->AddComponent<nav::PopupManager>();
  // Set so that the popup can still be found in the queue at the end of the test.
  popups->BlockedByTutorial = true;
  int registered = 0;
  // Counts registrations from before the bring-up, so one made at any point of the start would be
  // seen.
  engine::Subscription incoming = popups->IncomingPopupScreen().Subscribe([&] { ++registered; });
  run.BringUp();
  // The settings are replaced after `BringUp` and before any time is stepped, so the version
  // check, which runs in the later steps, sees the minimum of this case.
  Game::Scripts::Models::GameConfig::Instance().RemoteGameSettings.CopyFrom(
      Qelvane::Plugins::QelGameMaster::QelGmGameSettings::FromJsonText(GetParam().gameSettings));
  run.sim.StepSeconds(1.0);
  ASSERT_TRUE(run.Hub().IsInitialized());
  // An equal version is not older, so 1.0 against 1.0 registers nothing, while 1.1 against 1.0
  // registers once. A full second has passed, so repeated registration would show as a higher
  // count.
  EXPECT_EQ(registered, GetParam().registrations);
  EXPECT_EQ(popups->ExistsInQueue("UpdateRequiredPopup"), GetParam().registrations == 1);
}

// The client is version 1.0; the built-in minimum is 0.1.
INSTANTIATE_TEST_SUITE_P(Versions, MinimumVersionTest,
                         ::testing::Values(MinimumVersionCase{"BuiltIn", "{}", 0},
                                           MinimumVersionCase{"Equal", R"({"minClientVersion":1.0})", 0},
                                           MinimumVersionCase{"Newer", R"({"minClientVersion":1.1})", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
