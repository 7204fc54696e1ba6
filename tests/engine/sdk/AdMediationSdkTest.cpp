/*
 * Plays scripted ad loads and shows against a simulated clock and checks which callbacks arrive,
 * in which order and after how long. A test scripts an outcome, requests or shows an ad, and steps
 * frames; the SDK's answers pass through the main thread dispatcher to the fixture's
 * subscriptions, which append a text to one shared list. That list is compared as a whole, so a
 * surplus callback fails a test just as a lost one does. The script has to be set before the
 * request or show it is meant for.
 */
#include "engine/sdk/AdMediationSdk.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/device/Device.h"
#include "engine/device/FixedReachability.h"
#include "engine/sdk/MainThreadDispatcher.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using engine::AdKind;
using engine::AdLoadScript;
using engine::AdShowScript;

constexpr const char* kBanner = "0123456789abcdef0123456789abcdef";
constexpr const char* kInterstitial = "11111111111111111111111111111111";
constexpr const char* kRewarded = "22222222222222222222222222222222";

/// A started SDK on a simulated engine with an online device; every callback is logged with the second it came.
class AdMediationSdkTest : public ::testing::Test {
 protected:
  AdMediationSdkTest() {
    auto fake = std::make_unique<engine::FixedReachability>(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    // Ownership moves into the installed device services below; this raw pointer is kept so that a
    // test can take the network away in mid-run.
    reachability = fake.get();
    engine::DeviceServices services;
    services.reachability = std::move(fake);
    engine::Device::Install(std::move(services));
    sdk.Start({.adapterUserId = "user"}, kBanner);
    sdk.LoadPlugins(AdKind::Banner, {kBanner});
    sdk.LoadPlugins(AdKind::Interstitial, {kInterstitial});
    sdk.LoadPlugins(AdKind::RewardedVideo, {kRewarded});
    auto note = [this](std::string what) { seen.push_back(what); };
    tokens.push_back(sdk.BannerLoaded().Subscribe([note](std::string, float) { note("banner loaded"); }));
    tokens.push_back(sdk.BannerFailed().Subscribe([note](std::string, std::string e) { note("banner failed: " + e); }));
    tokens.push_back(sdk.InterstitialLoaded().Subscribe([note](std::string) { note("interstitial loaded"); }));
    tokens.push_back(sdk.InterstitialFailed().Subscribe(
        [note](std::string, std::string e) { note("interstitial failed: " + e); }));
    tokens.push_back(sdk.InterstitialShown().Subscribe([note](std::string) { note("interstitial shown"); }));
    tokens.push_back(sdk.InterstitialExpired().Subscribe([note](std::string) { note("interstitial expired"); }));
    tokens.push_back(sdk.InterstitialDismissed().Subscribe([note](std::string) { note("interstitial dismissed"); }));
    tokens.push_back(sdk.RewardedLoaded().Subscribe([note](std::string) { note("rewarded loaded"); }));
    tokens.push_back(sdk.RewardedShown().Subscribe([note](std::string) { note("rewarded shown"); }));
    tokens.push_back(
        sdk.RewardedReceivedReward().Subscribe([note](std::string, std::string, float) { note("rewarded reward"); }));
    tokens.push_back(sdk.RewardedClosed().Subscribe([note](std::string) { note("rewarded closed"); }));
    tokens.push_back(sdk.RewardedFailedToPlay().Subscribe(
        [note](std::string, std::string e) { note("rewarded failed to play: " + e); }));
    // Impressions go to a list of their own, so they do not disturb the counts that StepUntilSeen
    // waits for.
    tokens.push_back(sdk.ImpressionTracked().Subscribe([this](std::string, std::string json) { impressions.push_back(json); }));
    // Lets anything reported during start-up arrive and then discards it, so each test begins with
    // an empty list.
    sim.StepFrames(2);
    seen.clear();
  }
  ~AdMediationSdkTest() override { engine::Device::Uninstall(); }

  /// Steps until the callbacks seen reach the count, at most a minute; returns the seconds it took.
  double StepUntilSeen(size_t count) {
    // The count is the total since the last clear, not the number of further callbacks: with one
    // entry present, a count of 2 waits for one more, and a count of 1 returns 0 at once. Running
    // out of frames is not reported, so callers check seen themselves.
    const double start = sim.clock.RealSeconds();
    for (int frame = 0; frame < 3600 && seen.size() < count; ++frame) sim.StepFrames(1);
    return sim.clock.RealSeconds() - start;
  }

  testing_support::LogRecorder recorder;
  testing_support::SimulatedEngine sim;
  engine::MainThreadDispatcher dispatcher{sim.engine};
  // Built from the engine and the dispatcher, so it must stay declared after both; it is then also
  // destroyed before them.
  engine::AdMediationSdk sdk{sim.engine, dispatcher};
  engine::FixedReachability* reachability = nullptr;
  std::vector<std::string> seen;
  std::vector<std::string> impressions;
  // Last member, hence first destroyed: the subscriptions go while the SDK and the lists their
  // callbacks write to still exist.
  std::vector<engine::Subscription> tokens;
};

TEST_F(AdMediationSdkTest, ALoadIsAnsweredAfterItsDelayThroughTheDispatcherAsScripted) {
  struct Case {
    const char* name;
    AdLoadScript script;
    std::string answer;
  };
  const Case cases[] = {
      {"fill by default", AdLoadScript{}, "interstitial loaded"},
      {"no fill", {.outcome = AdLoadScript::Outcome::NoFill, .delaySeconds = 2.0},
       std::string("interstitial failed: No ads found for ") + kInterstitial},
      {"failure", {.outcome = AdLoadScript::Outcome::Fail, .delaySeconds = 0.5},
       std::string("interstitial failed: Network error while loading ") + kInterstitial},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    seen.clear();
    sdk.ScriptLoad(AdKind::Interstitial, c.script);
    sdk.RequestInterstitial(kInterstitial, "AbTestId:3,AbTestGroup:1", "");
    sim.StepFrames(1);
    EXPECT_TRUE(seen.empty()) << "nothing is answered inside the request";
    const double took = StepUntilSeen(1);
    ASSERT_EQ(seen, std::vector<std::string>{c.answer});
    // Timing starts after the one frame stepped above, so the result can be slightly off the
    // scripted delay. At 60 frames a second the tolerance of 0.05 s allows three frames.
    EXPECT_NEAR(took, c.script.delaySeconds, 0.05);
  }
  EXPECT_EQ(sdk.Requests().back().keywords, "AbTestId:3,AbTestGroup:1");
}

TEST_F(AdMediationSdkTest, RequestsItCannotSendFailAtOnceOfflineOrForAnUnknownAdUnit) {
  // The fixture does not listen for failed rewarded loads, so this test subscribes for itself and
  // must hold the token until the end.
  auto failures = sdk.RewardedFailed().Subscribe([this](std::string, std::string error) { seen.push_back(error); });
  sdk.RequestRewardedVideo("not-an-id", "");
  reachability->Set(engine::NetworkReachability::NotReachable);
  sdk.RequestRewardedVideo(kRewarded, "");
  sim.StepFrames(2);
  EXPECT_EQ(seen, (std::vector<std::string>{"Invalid ad unit id not-an-id", "No network connection"}));
  // Refused requests are recorded too, both the unknown id and the offline one.
  EXPECT_EQ(sdk.Requests().size(), 2u);
}

TEST_F(AdMediationSdkTest, AnUnshownAdExpiresWhenScriptedAndAShownOneDoesNot) {
  sdk.ScriptLoad(AdKind::Interstitial, {.expiresAfterSeconds = 5.0});
  sdk.RequestInterstitial(kInterstitial, "", "");
  StepUntilSeen(1);
  // The list already holds the load, so waiting for a total of 2 measures the time from load to
  // expiry.
  EXPECT_NEAR(StepUntilSeen(2), 5.0, 0.05);
  EXPECT_EQ(seen.back(), "interstitial expired");
  sdk.ShowInterstitial(kInterstitial);
  EXPECT_TRUE(recorder.Contains(engine::LogType::Warning, "no interstitial of")) << "an expired ad is gone";

  sdk.ScriptLoad(AdKind::Interstitial, {.expiresAfterSeconds = 5.0});
  sdk.RequestInterstitial(kInterstitial, "", "");
  StepUntilSeen(3);
  sdk.ShowInterstitial(kInterstitial);
  // Eight seconds run past both the 5 s expiry and the end of the show, so an expiry that still
  // applied to a shown ad would appear in the list.
  sim.StepSeconds(8.0);
  EXPECT_EQ(seen, (std::vector<std::string>{"interstitial loaded", "interstitial expired", "interstitial loaded",
                                            "interstitial shown", "interstitial dismissed"}));
}

TEST_F(AdMediationSdkTest, AShownInterstitialIsLoggedTrackedAndDismissedAfterItsTime) {
  sdk.RequestInterstitial(kInterstitial, "", "");
  StepUntilSeen(1);
  sdk.ShowInterstitial(kInterstitial);
  // The SDK counts as showing as soon as the call returns, before the shown callback has come
  // through a frame.
  EXPECT_TRUE(sdk.IsShowing());
  EXPECT_TRUE(recorder.Contains(engine::LogType::Info, "shows an interstitial"));
  StepUntilSeen(2);
  // The clock is read once the shown callback is in, so this is the show time without a script: 3
  // s.
  EXPECT_NEAR(StepUntilSeen(3), 3.0, 0.05);
  EXPECT_EQ(seen, (std::vector<std::string>{"interstitial loaded", "interstitial shown", "interstitial dismissed"}));
  EXPECT_FALSE(sdk.IsShowing());
  EXPECT_EQ(sdk.ShownCount(AdKind::Interstitial), 1);
  ASSERT_EQ(impressions.size(), 1u);
  EXPECT_NE(impressions[0].find(kInterstitial), std::string::npos);
  sdk.ShowInterstitial(kInterstitial);
  sim.StepSeconds(4.0);
  EXPECT_EQ(seen.size(), 3u) << "a shown ad is used up";
}

TEST_F(AdMediationSdkTest, ARewardedVideoRewardsAsScriptedAroundItsCloseOrFailsToPlay) {
  struct Case {
    const char* name;
    AdShowScript script;
    std::vector<std::string> after;
  };
  // The reward time is relative to the close. With a show of 2 s, -0.5 puts the reward at 1.5 s,
  // ahead of the close, and 0.15 puts it at 2.15 s, after it; nullopt means no reward. The 3 s
  // stepped below cover the latest of these.
  const Case cases[] = {
      {"reward before the close", {.showSeconds = 2.0, .rewardFromClose = -0.5},
       {"rewarded shown", "rewarded reward", "rewarded closed"}},
      {"reward after the close", {.showSeconds = 2.0, .rewardFromClose = 0.15},
       {"rewarded shown", "rewarded closed", "rewarded reward"}},
      {"skipped", {.showSeconds = 2.0, .rewardFromClose = std::nullopt}, {"rewarded shown", "rewarded closed"}},
      {"failed show", {.fails = true}, {"rewarded failed to play: The video could not be played"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    seen.clear();
    sdk.RequestRewardedVideo(kRewarded, "");
    StepUntilSeen(1);
    // Drops the load callback, so that the list holds just what the show brings.
    seen.clear();
    sdk.ScriptShow(AdKind::RewardedVideo, c.script);
    sdk.ShowRewardedVideo(kRewarded);
    sim.StepSeconds(3.0);
    EXPECT_EQ(seen, c.after);
  }
  seen.clear();
  // The last case was a failed show, so this also proves that a failure uses up the video. Unlike
  // an interstitial, a missing video is answered with a callback.
  sdk.ShowRewardedVideo(kRewarded);
  sim.StepFrames(2);
  EXPECT_EQ(seen, std::vector<std::string>{"rewarded failed to play: No video is loaded"});
}

TEST_F(AdMediationSdkTest, ALoadedBannerShowsByItselfAndARefreshLoadsItAgain) {
  sdk.RequestBanner(kBanner, 320, 50);
  EXPECT_FALSE(sdk.IsBannerShown(kBanner));
  StepUntilSeen(1);
  EXPECT_TRUE(sdk.IsBannerShown(kBanner));
  sdk.ShowBanner(kBanner, false);
  EXPECT_FALSE(sdk.IsBannerShown(kBanner));
  sdk.RefreshBanner(kBanner, "kw", "");
  StepUntilSeen(2);
  EXPECT_TRUE(sdk.IsBannerShown(kBanner)) << "a new banner load shows again";
  EXPECT_EQ(seen, (std::vector<std::string>{"banner loaded", "banner loaded"}));
  EXPECT_TRUE(sdk.Requests().back().refresh);
  // One impression for each of the two loads; hiding the banner in between added none.
  EXPECT_EQ(impressions.size(), 2u);
}

TEST_F(AdMediationSdkTest, TheAdapterUserIdIsNeverLogged) {
  // A second start replaces the user id given in the fixture, this time with a text that is easy
  // to find in the log.
  sdk.Start({.adapterUserId = "secret-user-7"}, kBanner);
  sdk.RequestRewardedVideo(kRewarded, "");
  StepUntilSeen(1);
  EXPECT_EQ(sdk.AdapterUserId(), "secret-user-7");
  EXPECT_FALSE(recorder.Contains(engine::LogType::Info, "secret-user-7"));
  EXPECT_FALSE(recorder.Contains(engine::LogType::Error, "secret-user-7"));
}

}  // namespace

namespace {

TEST_F(AdMediationSdkTest, AnswersStillQueuedForTheMainLoopWhenTheSdkGoesAreDropped) {
  int answered = 0;
  {
    engine::AdMediationSdk gone(sim.engine, dispatcher);
    gone.Start({.adapterUserId = "user"}, kBanner);
    gone.LoadPlugins(AdKind::Interstitial, {kInterstitial});
    // With no delay the answer is handed to the dispatcher within the one frame stepped below, but
    // is not drained until the next. That gap is where the SDK is destroyed.
    gone.ScriptLoad(AdKind::Interstitial, {.delaySeconds = 0.0});
    auto token = gone.InterstitialLoaded().Subscribe([&](std::string) { ++answered; });
    gone.RequestInterstitial(kInterstitial, "", "");
    sim.StepFrames(1);
    // Without a queued answer at this point, the final count of 0 would prove nothing.
    ASSERT_GT(dispatcher.Pending(), 0u) << "the answer waits for the next frame's drain";
  }
  // The dispatcher outlives the SDK, so these frames drain the queue after its owner has gone.
  sim.StepFrames(2);
  EXPECT_EQ(answered, 0);
}

}  // namespace
