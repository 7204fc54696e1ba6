/*
 * Runs the analytics controller against simulated social-network and attribution SDKs and compares
 * what each one receives. Reported events are held until an SDK is up and then handed over in the
 * order they came; the social-network SDK starts after the handshake, the attribution SDK counts
 * once its id is known, so the two catch up at different times. Tests seed the store, launch the
 * services, complete a handshake from a literal reply and, where needed, let the attribution
 * answer arrive. The save's "FirstSession" flag decides whether the session and A/B test events
 * are expected.
 */
#include "services/QelAnalyticsController.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "core/gm/QelGm.h"
#include "core/models/QelPlayerData.h"
#include "engine/json/JsonText.h"
#include "engine/json/Value.h"
#include "engine/sdk/AttributionSdk.h"
#include "engine/sdk/MainThreadDispatcher.h"
#include "engine/sdk/SocialNetworkSdk.h"
#include "framework/log/QelLog.h"
#include "services/AttributionController.h"
#include "services/DeeplinkController.h"
#include "services/QelAd.h"
#include "services/SocialSdkController.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/PlayerDataRun.h"

namespace {

using engine::LogType;
using Qelvane::Controllers::AttributionController;
using Qelvane::Controllers::SocialSdkController;
using Qelvane::Plugins::QelAd::AdFormat;
using Qelvane::Plugins::QelAd::AdNetworkResult;
using Qelvane::Plugins::QelAd::AdUserResult;
using Qelvane::Plugins::QelAd::QelAd;
using Qelvane::Plugins::QelAnalytics::EventParameters;
using Qelvane::Plugins::QelAnalytics::QelAnalyticsController;
using Qelvane::Plugins::QelGameMaster::QelGm;

TEST(QelAnalyticsCategorizeTest, ValuesFallIntoBucketsOfTheSizeAndAboveTheMaximumIntoOne) {
  testing_support::LogRecorder recorder;
  // A bucket ends at the value rounded up to a multiple of the size and starts size - 1 below
  // that: 7 in steps of 5 ends at 10 and gives "6-10", while 0 and -3 both end at 0 and give
  // "-4-0". INT_MIN ends at -2147483645, so its lower bound -2147483649 no longer fits an int and
  // the arithmetic has to be wider.
  const struct {
    int val;
    int maxValue;
    int categorySize;
    const char* bucket;
  } cases[] = {{1, 50, 5, "1-5"},      {5, 50, 5, "1-5"},       {6, 50, 5, "6-10"},    {7, 50, 5, "6-10"},
               {50, 50, 5, "46-50"},   {51, 50, 5, ">50"},      {0, 50, 5, "-4-0"},    {-3, 50, 5, "-4-0"},
               {-5, 50, 5, "-9--5"},   {61, 90, 5, "61-65"},    {90, 90, 5, "86-90"},  {91, 90, 5, ">90"},
               {INT_MAX, 90, 5, ">90"}, {INT_MIN, 90, 5, "-2147483649--2147483645"}, {12, 100, 10, "11-20"},
               {3, 50, 1, "3-3"}};
  for (const auto& c : cases)
    EXPECT_EQ(QelAnalyticsController::Categorize(c.val, c.maxValue, c.categorySize), c.bucket)
        << c.val << " of " << c.maxValue << " in steps of " << c.categorySize;
  // A size of 0 would divide by zero, so the bare value comes back as the bucket and an error is
  // logged.
  EXPECT_EQ(QelAnalyticsController::Categorize(7, 50, 0), "7");
  EXPECT_TRUE(recorder.Contains(LogType::Error, "needs a size of at least 1, not 0"));
}

/// The reusable analytics over a fresh save, with a simulated attribution SDK that knows the device's id once its
/// answers are delivered; nothing is started until a test launches it.
class QelAnalyticsControllerTest : public ::testing::Test {
 protected:
  QelAnalyticsControllerTest() { Qelvane::Plugins::QelLog::QelLog::IsDebugModeOn = true; }

  /// Brings the save up and starts the services in the root's order (seed run.store first).
  void Launch() {
    run.BringUp();
    AttributionController::Instance().Initialize();
    analytics.Initialize();
    SocialSdkController::Instance().Initialize();
  }

  // The reply goes straight into QelGm without a server, and it must parse to a JSON object
  // because the result is dereferenced unchecked. A failed ASSERT in here ends just this helper;
  // the test itself runs on.
  static void Handshake(const char* reply) {
    ASSERT_TRUE(QelGm::CompleteHandshake(engine::json::Parse(reply).value->AsObject()));
  }

  /// Lets the attribution SDK answer, then runs the frame that hands the answer to the game.
  void LearnAttributionId() {
    attribution.DeliverPendingCallbacks();
    run.sim.StepFrames(1);
    ASSERT_TRUE(AttributionController::IsReceivedAttributionId());
  }

  /// The events the social-network SDK logged, each as its name and its parameters.
  static std::vector<std::string> Logged() {
    std::vector<std::string> logged;
    for (const engine::LoggedAppEvent& event : engine::SocialNetworkSdk::Instance().LoggedAppEvents()) {
      EXPECT_EQ(event.valueToSum, 1.0f) << event.name;
      const std::string parameters = engine::SocialNetworkSdk::Describe(event.parameters);
      logged.push_back(parameters.empty() ? event.name : event.name + " {" + parameters + "}");
    }
    return logged;
  }

  // Entries are tokens such as "x7pd3r", not event names.
  static std::vector<std::string> Tracked(const engine::AttributionSdk& sdk) { return sdk.TrackedEvents(); }

  // Members are built from top to bottom and destroyed in reverse: the recorder outlives
  // everything that may log, the dispatcher needs the run's engine, and the analytics goes first.
  testing_support::LogRecorder recorder;
  testing_support::PlayerDataRun run;
  engine::MainThreadDispatcher dispatcher{run.sim.engine};
  engine::AttributionSdk attribution{engine::AttributionSdk::OrganicInstall()};
  QelAnalyticsController analytics;
};

TEST_F(QelAnalyticsControllerTest, EventsBeforeTheSdksAreUpAreHeldAndThenDeliveredInTheOrderReported) {
  Launch();
  QelAd::RaiseAdRequestResult(AdFormat::Banner, "Default", AdNetworkResult::Fill);
  QelAd::RaiseAdFinished(AdFormat::Interstitial, "Default", AdUserResult::Watched);
  EventParameters parameters;
  parameters.emplace("step", 3);
  analytics.Report("Custom", std::move(parameters));
  EXPECT_TRUE(Logged().empty()) << "the social-network SDK starts after the handshake";
  EXPECT_TRUE(Tracked(attribution).empty()) << "the attribution id is not known yet";

  // gameSettings is JSON text inside the JSON reply, hence the escaped quotes.
  Handshake(R"({"playerId":7,"abTestId":12,"abTestGroup":"B","gameSettings":"{\"facebookId\":\"app-7\"}"})");
  // FirstSession leads because it is queued during the launch, before the test reports anything.
  // The A/B test comes last since its values arrive with the handshake, and its numeric id 12
  // turns into the text "12".
  const std::vector<std::string> stream = {"FirstSession {Source: \"Organic\"}", "BannerWatched",
                                           "InterstitialWatched", "Custom {step: 3}",
                                           "AbTestFirstSession {Id: \"12\", Group: \"B\"}"};
  EXPECT_EQ(Logged(), stream);
  EXPECT_TRUE(Tracked(attribution).empty());

  LearnAttributionId();
  EXPECT_EQ(Tracked(attribution), std::vector<std::string>{"x7pd3r"}) << "only the first session has a token";
  // Of these six reports two become events. A banner counts when it is filled, so its NoFill and
  // its finish add nothing; the other formats count when watched to the end, so a filled
  // interstitial and an aborted rewarded video add nothing either.
  QelAd::RaiseAdRequestResult(AdFormat::Banner, "Default", AdNetworkResult::Fill);
  QelAd::RaiseAdRequestResult(AdFormat::Banner, "Default", AdNetworkResult::NoFill);
  QelAd::RaiseAdRequestResult(AdFormat::Interstitial, "Default", AdNetworkResult::Fill);
  QelAd::RaiseAdFinished(AdFormat::RewardedVideo, "Default", AdUserResult::Watched);
  QelAd::RaiseAdFinished(AdFormat::RewardedVideo, "Default", AdUserResult::Aborted);
  QelAd::RaiseAdFinished(AdFormat::Banner, "Default", AdUserResult::Watched);
  std::vector<std::string> later = stream;
  later.insert(later.end(), {"BannerWatched", "RewardedVideoWatched"});
  EXPECT_EQ(Logged(), later) << "once both are up, events go out at once";
}

TEST_F(QelAnalyticsControllerTest, AHandshakeBeforeTheStartStillGivesTheAbTestWithItsValuesAsText) {
  run.BringUp();
  // The handshake is over before the analytics starts, so its A/B values must be picked up
  // afterwards. The id is already text and stays "t-4"; the numeric group 2 becomes "2".
  Handshake(R"({"playerId":7,"abTestId":"t-4","abTestGroup":2,"gameSettings":"{}"})");
  AttributionController::Instance().Initialize();
  analytics.Initialize();
  SocialSdkController::Instance().Initialize();
  EXPECT_EQ(Logged(), (std::vector<std::string>{"FirstSession {Source: \"Organic\"}",
                                                "AbTestFirstSession {Id: \"t-4\", Group: \"2\"}"}));
}

TEST_F(QelAnalyticsControllerTest, ALaterLaunchReportsNoFirstSessionNorAbTest) {
  // False marks the first session as past. The reply below still carries a complete A/B test,
  // which shows that the flag alone keeps it from being reported.
  run.store->SetBool("FirstSession", false);
  Launch();
  Handshake(R"({"playerId":7,"abTestId":12,"abTestGroup":1,"gameSettings":"{}"})");
  EXPECT_TRUE(Logged().empty());
}

TEST_F(QelAnalyticsControllerTest, AnAbTestWithoutItsGroupIsNotReported) {
  Launch();
  // The id without the group is not sent as half an event; a warning is logged and FirstSession
  // goes out as usual.
  Handshake(R"({"playerId":7,"abTestId":12,"gameSettings":"{}"})");
  EXPECT_EQ(Logged(), std::vector<std::string>{"FirstSession {Source: \"Organic\"}"});
  EXPECT_TRUE(recorder.Contains(LogType::Warning, "A/B test 12 without its \"abTestGroup\""));
}

TEST_F(QelAnalyticsControllerTest, AnSdkThatThrowsLosesOnlyThatEvent) {
  run.store->SetBool("FirstSession", false);
  Launch();
  Handshake(R"({"playerId":7,"gameSettings":"{}"})");
  // One failure is armed after the handshake, when the SDK is up and reports go out at once, so it
  // hits "Lost" and is used up before "Kept".
  engine::SocialNetworkSdk::Instance().FailNextCall("the SDK is broken");
  analytics.Report("Lost");
  analytics.Report("Kept");
  EXPECT_EQ(Logged(), std::vector<std::string>{"Kept"});
  EXPECT_TRUE(recorder.Contains(LogType::Error, "failed to log \"Lost\": the SDK is broken"));
}

// Subscription mode leaves the handshake to analytics: it starts one once the deep-link check is through and the
// attribution id is known, and only for the first check.
TEST_F(QelAnalyticsControllerTest, InSubscriptionModeTheDeeplinkCheckStartsTheHandshakeOnceTheAttributionIdIsKnown) {
  run.store->SetBool("FirstSession", false);
  Launch();
  // This first handshake is what switches subscription mode on; it is completed directly and does
  // not log a start, so the count below begins at 0.
  Handshake(R"({"playerId":7,"gameSettings":"{\"subscriptionEnabled\":true}"})");
  const auto started = [this] { return recorder.Count(LogType::Info, "Initialization is started"); };
  Qelvane::Controllers::DeeplinkController::Instance().SetDeeplinkCheckResult(false, "", "", "", "", "", "");
  EXPECT_EQ(started(), 0) << "the attribution id is not known yet";
  attribution.DeliverPendingCallbacks();
  run.sim.StepFrames(1);  // the attribution completes a second check, which is no longer followed
  // Exactly one start proves both halves: the check that came too early was remembered until the
  // id arrived, and the second check did not start another handshake.
  EXPECT_EQ(started(), 1);
}

TEST_F(QelAnalyticsControllerTest, OutsideSubscriptionModeTheDeeplinkCheckStartsNoHandshake) {
  run.store->SetBool("FirstSession", false);
  Launch();
  Handshake(R"({"playerId":7,"gameSettings":"{}"})");
  // The id is known here, so the missing subscription setting is what keeps the count at 0.
  LearnAttributionId();
  EXPECT_EQ(recorder.Count(LogType::Info, "Initialization is started"), 0);
}

}  // namespace
