#include <gtest/gtest.h>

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
#include "engine/sdk/SocialNetworkSdk.h"
#include "flow/GameController.h"
#include "framework/log/QelLog.h"
#include "framework/navigation/PopupManager.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/PlayerDataRun.h"

namespace {

using Game::Scripts::Models::PlayerData;
using Qelvane::Controllers::InternetConnectionController;
using Qelvane::Plugins::QelGameMaster::QelGm;
using Qelvane::Plugins::QelGameMaster::QelGmPlayerStats;

TEST(CoreBringUpTest, OfflineTheSaveLoadsThePlayerDataLoadsAndTheCachedSettingsStandInAPhysicsStepLater) {
  std::vector<std::string> order;
  testing_support::PlayerDataRun run;
  engine::Subscription loaded = PlayerData::QelPlayerDataLoaded().Subscribe([&] {
    order.push_back(std::string("player data loaded, stats loaded: ") +
                    (QelGmPlayerStats::IsInitialized() ? "yes" : "no"));
  });
  run.BringUp();
  EXPECT_EQ(order, std::vector<std::string>{"player data loaded, stats loaded: yes"});
  EXPECT_FALSE(InternetConnectionController::HasConnection());
  EXPECT_TRUE(run.store->HasKey("RateUsDisplayed"));
  EXPECT_FALSE(PlayerData::Stats().at("FirstSession")->Get<bool>());
  EXPECT_FALSE(QelGm::RemoteSettings().IsInitialized());
  run.sim.StepSeconds(0.1);
  EXPECT_TRUE(QelGm::RemoteSettings().IsInitialized()) << "offline, the provider does not wait for a handshake";
}

TEST(CoreBringUpTest, OnlineTheConnectionIsKnownBeforeTheSettingsProviderIsMadeSoItWaitsForTheHandshake) {
  testing_support::PlayerDataRun run;
  engine::DeviceServices services;
  services.reachability =
      std::make_unique<engine::FixedReachability>(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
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
  static const std::vector<std::string> marks = {
      "Player progress tracking begins.", "First frame finished!", "Rate dialog set up",
      "No attribution app token",         "Analytics started.",    "Social-network SDK started",
      "The social-network SDK did not start"};
  std::vector<std::string> trace;
  for (const engine::LogEntry& entry : recorder.Entries())
    for (const std::string& mark : marks)
      if (entry.message.find(mark) != std::string::npos) trace.push_back(mark);
  return trace;
}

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
  RootBringUpTest() { QelLog::IsDebugModeOn = true; }
  ~RootBringUpTest() override { QelLog::IsDebugModeOn = false; }

  std::vector<std::string> order;
  testing_support::LogRecorder recorder;
  testing_support::PlayerDataRun run;
};

TEST_F(RootBringUpTest, OfflineTheRootInitialisesOnDefaultsAndTheServicesStartAPhysicsStepAfterTheFirstConnection) {
  engine::FixedReachability* reachability = InstallReachability(engine::NetworkReachability::NotReachable);
  engine::Subscription loaded = PlayerData::QelPlayerDataLoaded().Subscribe([&] { order.push_back("loaded"); });
  engine::Subscription initialized =
      GameBaseController::Initialized().Subscribe([&](bool value) { order.push_back(value ? "initialized" : "?"); });
  run.BringUp();
  EXPECT_EQ(order, std::vector<std::string>{"loaded"}) << "the creation step loads the save and the player data";
  run.sim.StepSeconds(0.5);
  EXPECT_EQ(order, (std::vector<std::string>{"loaded", "initialized"})) << "no cached settings: the defaults";
  EXPECT_TRUE(run.Hub().IsInitialized());
  EXPECT_EQ(Trace(recorder),
            (std::vector<std::string>{"Player progress tracking begins.", "First frame finished!", "Rate dialog set up"}));

  reachability->Set(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  run.sim.StepSeconds(1.5);
  EXPECT_TRUE(InternetConnectionController::HasConnection());
  EXPECT_EQ(Trace(recorder),
            (std::vector<std::string>{"Player progress tracking begins.", "First frame finished!", "Rate dialog set up",
                                      "No attribution app token", "Analytics started."}))
      << "the social-network SDK waits for a successful handshake";
}

TEST_F(RootBringUpTest, ASocialNetworkSdkThatThrowsIsLoggedAndTheBringUpGoesOn) {
  InstallReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  engine::SocialNetworkSdk::Instance().FailNextCall("the SDK is broken");
  run.BringUp();
  QelGm::CompleteHandshake(
      engine::json::Parse(R"({"playerId":7,"gameSettings":"{\"facebookId\":\"social-app\"}"})").value->AsObject());
  ASSERT_TRUE(QelGm::IsInitialized());
  run.sim.StepSeconds(0.5);
  EXPECT_TRUE(recorder.Contains(LogType::Error, "The social-network SDK did not start: the SDK is broken"));
  EXPECT_TRUE(run.Hub().IsInitialized()) << "the bring-up went on";
  const std::vector<std::string> trace = Trace(recorder);
  EXPECT_EQ(trace, (std::vector<std::string>{"Player progress tracking begins.", "First frame finished!",
                                             "Rate dialog set up", "No attribution app token", "Analytics started.",
                                             "The social-network SDK did not start"}));
  EXPECT_EQ(engine::SocialNetworkSdk::Instance().InitCount(), 0);
}

/// A required minimum client version, and how often the update-required popup is then registered.
struct MinimumVersionCase {
  const char* gameSettings;
  int registrations;
};

class MinimumVersionTest : public ::testing::TestWithParam<MinimumVersionCase> {
 protected:
  testing_support::LogRecorder recorder;
  testing_support::PlayerDataRun run;
};

TEST_P(MinimumVersionTest, AClientOlderThanTheRequiredMinimumQueuesTheUpdateRequiredPopupInFrontOnce) {
  namespace nav = Qelvane::Plugins::QelNavigation;
  auto* popups = engine::GameObject::Create("Popups")->AddComponent<nav::PopupManager>();
  popups->BlockedByTutorial = true;
  int registered = 0;
  engine::Subscription incoming = popups->IncomingPopupScreen().Subscribe([&] { ++registered; });
  run.BringUp();
  Game::Scripts::Models::GameConfig::Instance().RemoteGameSettings.CopyFrom(
      Qelvane::Plugins::QelGameMaster::QelGmGameSettings::FromJsonText(GetParam().gameSettings));
  run.sim.StepSeconds(1.0);
  ASSERT_TRUE(run.Hub().IsInitialized());
  EXPECT_EQ(registered, GetParam().registrations);
  EXPECT_EQ(popups->ExistsInQueue("UpdateRequiredPopup"), GetParam().registrations == 1);
}

// The client is version 1.0; the built-in minimum is 0.1.
INSTANTIATE_TEST_SUITE_P(Versions, MinimumVersionTest,
                         ::testing::Values(MinimumVersionCase{"{}", 0},
                                           MinimumVersionCase{R"({"minClientVersion":1.0})", 0},
                                           MinimumVersionCase{R"({"minClientVersion":1.1})", 1}));

}  // namespace
