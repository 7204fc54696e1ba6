/*
 * Checks how the social-network SDK is started: it needs the app id from the handshake, so a start
 * requested earlier waits for it. Once the SDK is up, the controller raises its event and runs the
 * actions that waited, and later actions run at once.
 */
#include "services/SocialSdkController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/config/GameConfig.h"
#include "core/gm/QelGm.h"
#include "engine/json/JsonText.h"
#include "engine/json/Value.h"
#include "engine/sdk/SocialNetworkSdk.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using Qelvane::Controllers::SocialSdkController;
using Qelvane::Plugins::QelGameMaster::QelGm;

// Completes the handshake from a parsed reply. gameSettings is a JSON text inside a JSON string,
// hence the escaped quotes.
void Handshake() {
  ASSERT_TRUE(QelGm::CompleteHandshake(
      engine::json::Parse(R"({"playerId":7,"gameSettings":"{\"facebookId\":\"app-7\"}"})").value->AsObject()));
}

TEST(SocialSdkControllerTest, TheSdkStartsWithTheHandshakesAppIdAndThenRunsWhatWaitedForIt) {
  testing_support::LogRecorder recorder;
  testing_support::SimulatedEngine sim;
  Game::Scripts::Models::GameConfig::Instance();
  std::vector<std::string> order;
  std::vector<bool> raised;
  engine::Subscription initialized =
      SocialSdkController::Initialized().Subscribe([&](bool succeeded) { raised.push_back(succeeded); });
  // Registered before the start, so it must wait; the same call further down runs before it
  // returns.
  SocialSdkController::DoAfterSocialSdkInitialized([&] { order.push_back("waited"); });
  SocialSdkController::Instance().Initialize();
  EXPECT_FALSE(SocialSdkController::IsInitialized()) << "no handshake yet";
  Handshake();
  EXPECT_EQ(engine::SocialNetworkSdk::Instance().AppId(), "app-7");
  EXPECT_EQ(raised, std::vector<bool>{true});
  EXPECT_EQ(order, std::vector<std::string>{"waited"});
  SocialSdkController::DoAfterSocialSdkInitialized([&] { order.push_back("now"); });
  EXPECT_EQ(order, (std::vector<std::string>{"waited", "now"}));
  EXPECT_TRUE(recorder.Contains(engine::LogType::Info, "Social-network SDK: app activated."));
}

TEST(SocialSdkControllerTest, ASecondStartOnceTheSdkIsUpOnlyActivatesTheApp) {
  testing_support::LogRecorder recorder;
  testing_support::SimulatedEngine sim;
  Handshake();
  // With the handshake done the first call brings the SDK up. The second must not initialize it
  // again, yet it activates the app once more: one init, two activations.
  SocialSdkController::Instance().Initialize();
  SocialSdkController::Instance().Initialize();
  EXPECT_EQ(engine::SocialNetworkSdk::Instance().InitCount(), 1);
  EXPECT_EQ(recorder.Count(engine::LogType::Info, "Social-network SDK: app activated."), 2);
}

}  // namespace
