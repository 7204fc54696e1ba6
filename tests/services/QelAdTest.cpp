/*
 * Checks the ad wrapper's timing and the order of its events over a scripted ad SDK, from queued
 * loads and retries to banners, rewarded videos and revenue records. The fixture writes the
 * wrapper's events down as short texts with the engine time, and the tests compare them with the
 * requests and shows the SDK recorded. Load scripts are used up in order, one for each load of
 * their kind, so they are set before the ad object makes its first request. Time moves only when a
 * test steps it.
 */
#include "services/QelAd.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/gm/QelGm.h"
#include "core/gm/QelGmLiveTune.h"
#include "core/models/QelPlayerData.h"
#include "engine/core/Time.h"
#include "engine/json/JsonText.h"
#include "engine/json/Value.h"
#include "engine/sdk/AttributionSdk.h"
#include "framework/log/QelLog.h"
#include "framework/navigation/OverlayManager.h"
#include "tests/framework/navigation/NavigationTestScene.h"
#include "tests/support/AdStage.h"
#include "tests/support/LogRecorder.h"
#include "tests/ui/buttons/GateScene.h"

namespace {

using engine::AdKind;
using engine::AdLoadScript;
using engine::AdShowScript;
using Qelvane::Plugins::QelAd::AdFormat;
using Qelvane::Plugins::QelAd::AdNetworkResult;
using Qelvane::Plugins::QelAd::AdUserResult;
using Qelvane::Plugins::QelAd::QelAd;

/// An online run with the ad object over the scripted SDK; the wrapper's events are written down with their time.
class QelAdTest : public ::testing::Test {
 protected:
  // Subscribes before an ad object exists, so the events of the very first load are heard too.
  // Enum values are written as numbers: a text such as finished 3 Default names the rewarded video
  // format, the ad's key and then the user's result.
  QelAdTest() {
    run.BringUp();
    tokens.push_back(QelAd::AdFinished().Subscribe([this](AdFormat format, std::string key, AdUserResult result) {
      Note("finished " + std::to_string(static_cast<int>(format)) + " " + key + " " +
           std::to_string(static_cast<int>(result)));
    }));
    // The key is left out here, so result 3 2 reads as the rewarded video format followed by a
    // failed load.
    tokens.push_back(QelAd::AdRequestResult().Subscribe([this](AdFormat format, std::string, AdNetworkResult result) {
      Note("result " + std::to_string(static_cast<int>(format)) + " " + std::to_string(static_cast<int>(result)));
    }));
    // The first part is the reason given to StartRewardedVideo, not the ad's key, which lets a
    // test check that the reason comes back to the caller.
    tokens.push_back(QelAd::RewardedVideoFinished().Subscribe([this](std::string reason, AdUserResult result) {
      Note("rewarded finished " + reason + " " + std::to_string(static_cast<int>(result)));
    }));
    tokens.push_back(QelAd::RewardedVideoWatchableStateChanged().Subscribe(
        [this](std::string, bool watchable) { Note(std::string("watchable ") + (watchable ? "yes" : "no")); }));
  }

  // Both lists grow together and have to be cleared together, since the lookup uses one index for
  // the two.
  void Note(const std::string& what) {
    seen.push_back(what);
    at.push_back(engine::Time::RealtimeSinceStartupAsDouble());
  }
  /// Seconds of the engine's clock when the event was first seen; none when it was not.
  std::optional<double> When(const std::string& what) const {
    // Returns the earliest match only. A test that repeats a scenario therefore clears the lists
    // first, or it would read the time of an older event.
    for (size_t i = 0; i < seen.size(); ++i)
      if (seen[i] == what) return at[i];
    return std::nullopt;
  }
  bool Saw(const std::string& what) const { return When(what).has_value(); }
  /// Makes the ad object with only the rewarded video enabled, and steps until its first load was asked for.
  void StartRewardedOnly() {
    stage.CreateAdObject();
    // The pointer is tested first because the object is not there yet right after it is asked for.
    stage.StepUntil([this] { return stage.ads.Get() != nullptr && stage.Ads().IsRewardedVideoActive(); }, 1.0);
    // The two true flags remove the banner and the interstitial, and the false one keeps the
    // rewarded video. Doing it as soon as the object is up keeps the other formats' events out of
    // the recorded list.
    stage.Ads().RemoveAds(true, true, false);
    stage.StepUntil([this] { return stage.Ads().IsRewardedVideoCaching("Default"); }, 3.0);
  }

  testing_support::LogRecorder recorder;
  ui_buttons_test::GateRun run;
  testing_support::AdStage stage{run.sim};
  std::vector<std::string> seen;
  std::vector<double> at;
  // Declared last and so destroyed first, before the lists that the callbacks write to.
  std::vector<engine::Subscription> tokens;
};

TEST_F(QelAdTest, NothingStartsOfflineAndTheFirstConnectionQueuesRewardedInterstitialAndBannerOneASecond) {
  // The run comes up online, so the connection is taken away and a little over a second passes
  // before the ad object is made.
  run.reachability->Set(engine::NetworkReachability::NotReachable);
  run.sim.StepSeconds(1.05);
  stage.CreateAdObject();
  run.sim.StepSeconds(3.0);
  EXPECT_FALSE(stage.sdk.IsStarted());
  EXPECT_TRUE(stage.sdk.Requests().empty());

  run.SetOnline(true);
  ASSERT_TRUE(stage.StepUntil([this] { return stage.sdk.Requests().size() >= 3; }, 5.0));
  EXPECT_TRUE(stage.sdk.IsStarted());
  const auto& requests = stage.sdk.Requests();
  EXPECT_EQ(requests[0].kind, AdKind::RewardedVideo);
  EXPECT_EQ(requests[1].kind, AdKind::Interstitial);
  EXPECT_EQ(requests[2].kind, AdKind::Banner);
  // The queue lets one load out each second; the tolerance leaves room for the frame on which the
  // tick falls.
  EXPECT_NEAR(requests[1].at - requests[0].at, 1.0, 0.05);
  EXPECT_NEAR(requests[2].at - requests[1].at, 1.0, 0.05);
  EXPECT_TRUE(stage.StepUntilRewardedReady());
  EXPECT_TRUE(stage.StepUntilInterstitialReady());
}

TEST_F(QelAdTest, QueuedLoadsWaitWhileLiveTuningRunsAndGoOnOneASecondOnceItCompletes) {
  using Qelvane::Plugins::QelGameMaster::QelGm;
  // The modules are created before the handshake, whose settings switch live tuning on. Those
  // settings are JSON text within the reply, hence the escaped quotes.
  QelGm::CreateModules();
  QelGm::CompleteHandshake(
      engine::json::Parse(R"({"playerId":3,"gameSettings":"{\"liveTuneEnabled\":true}"})").value->AsObject());
  run.sim.StepSeconds(0.1);
  ASSERT_TRUE(QelGm::LiveTune()->IsLiveTuneEnabled());
  ASSERT_FALSE(QelGm::LiveTune()->IsTuningCompleted());
  stage.CreateAdObject();
  // At one load a second, three seconds would be enough to empty much of the queue, yet all three
  // loads must still be waiting.
  run.sim.StepSeconds(3.0);
  EXPECT_TRUE(stage.sdk.Requests().empty()) << "nothing leaves the queue while the quality is tuned";
  EXPECT_EQ(stage.Ads().QueuedLoads(), 3u);

  // A match's measurement at the frame rate asked for makes the level final.
  QelGm::LiveTune()->TakeSnapshot(1);
  run.sim.StepSeconds(1.1);
  QelGm::LiveTune()->ApplyResult();
  ASSERT_TRUE(QelGm::LiveTune()->IsTuningCompleted());
  ASSERT_TRUE(stage.StepUntil([this] { return stage.sdk.Requests().size() >= 3; }, 4.0));
  const auto& requests = stage.sdk.Requests();
  EXPECT_EQ(requests[0].kind, AdKind::RewardedVideo);
  // Two seconds between the first and third request show that the loads held back do not all leave
  // at once when tuning ends.
  EXPECT_NEAR(requests[2].at - requests[0].at, 2.0, 0.05);
}

TEST_F(QelAdTest, BannerFailuresBackOffFromTenToThirtySecondsAndALoadResetsTheCount) {
  // Six failures are scripted and no more, so the seventh load falls back to the SDK's default and
  // succeeds.
  for (int i = 0; i < 6; ++i) stage.sdk.ScriptLoad(AdKind::Banner, {.outcome = AdLoadScript::Outcome::NoFill});
  std::vector<float> delays;
  std::vector<double> failedAt;
  // The delay is read inside the event, which shows that the failure is already counted when
  // listeners are told about it.
  auto failures = QelAd::AdRequestResult().Subscribe([&](AdFormat format, std::string, AdNetworkResult result) {
    if (format != AdFormat::Banner || result == AdNetworkResult::Fill) return;
    delays.push_back(stage.Ads().BannerRequestDelay());
    failedAt.push_back(engine::Time::RealtimeSinceStartupAsDouble());
  });
  stage.CreateAdObject();
  // The five waits between six failures add up to 10 + 15 + 20 + 25 + 30 = 100 seconds, so 200
  // leaves room for the queue and the loads themselves.
  ASSERT_TRUE(stage.StepUntil([&] { return delays.size() == 6; }, 200.0));
  // The delay starts from 5 seconds and grows by 5 with each failure: the first gives 10 and the
  // fifth 30. The sixth would give 35 but is held at 30.
  EXPECT_EQ(delays, (std::vector<float>{10, 15, 20, 25, 30, 30}));
  // The first failure's re-load waits its ten seconds, then the next free tick of the queue.
  const engine::AdRequestRecord* retry = nullptr;
  // Refresh requests are skipped, so that only a load made because of the failure is measured.
  for (const auto& request : stage.sdk.Requests())
    if (request.kind == AdKind::Banner && !request.refresh && request.at > failedAt[0]) {
      retry = &request;
      break;
    }
  ASSERT_NE(retry, nullptr);
  EXPECT_GE(retry->at - failedAt[0], 10.0);
  // Ten seconds of waiting, up to one more until the queue's next tick, and a tenth for frame
  // rounding.
  EXPECT_LE(retry->at - failedAt[0], 11.1);
  ASSERT_TRUE(stage.StepUntil([this] { return stage.Ads().IsBannerReady("Default"); }, 60.0));
  EXPECT_EQ(stage.Ads().BannerRequestDelay(), 5.0f) << "a load resets the failures";
}

TEST_F(QelAdTest, ABannerShowsOrStaysHiddenOnLoadAsLastAskedAndRemovingAdsHidesItButKeepsRewardedVideos) {
  stage.CreateAdObject();
  // Stops between the request and its arrival, so the hide below falls while the banner is still
  // loading and has to be remembered until then.
  ASSERT_TRUE(stage.StepUntil([this] { return stage.Ads().IsBannerCaching("Default"); }, 5.0));
  EXPECT_TRUE(stage.Ads().WaitForBannerReady("Default")) << "the hub asked for the banner once it was up";
  const std::string banner = stage.Ads().Android.Banner.UnitIds.at("Default");
  stage.Ads().ToggleBannerVisibility(false, false, "Default");
  ASSERT_TRUE(stage.StepUntil([this] { return stage.Ads().IsBannerReady("Default"); }));
  run.sim.StepFrames(2);
  EXPECT_FALSE(stage.sdk.IsBannerShown(banner)) << "hidden before its load, hidden again when it arrives";

  stage.Ads().ToggleBannerVisibility(true, false, "Default");
  // No frame is stepped after the toggle: a loaded banner is shown within the call.
  EXPECT_TRUE(stage.sdk.IsBannerShown(banner));
  EXPECT_TRUE(stage.Ads().IsBannerVisible("Default"));

  stage.Ads().RemoveAds(true, true, false);
  EXPECT_FALSE(stage.sdk.IsBannerShown(banner));
  EXPECT_FALSE(stage.Ads().IsBannerActive());
  EXPECT_FALSE(stage.Ads().IsInterstitialActive());
  EXPECT_TRUE(stage.Ads().IsRewardedVideoActive());
  stage.Ads().ToggleBannerVisibility(true, false, "Default");
  EXPECT_FALSE(stage.sdk.IsBannerShown(banner)) << "a removed banner cannot be shown again";
}

TEST_F(QelAdTest, ARewardedRequestWhileLoadingWaitsFiveSecondsBehindTheLoadingOverlay) {
  nav_test::Screens screens = nav_test::BuildScreens({.overlays = {"LoadingOverlay", "AdsNotReadyOverlay"}});
  struct Case {
    const char* name;
    bool shown;
  };
  // The first load comes within the wait; the second, asked for once the first video closed, long after it.
  stage.sdk.ScriptLoad(AdKind::RewardedVideo, {.delaySeconds = 3.0});
  stage.sdk.ScriptLoad(AdKind::RewardedVideo, {.delaySeconds = 30.0});
  StartRewardedOnly();
  // The cases build on each other and cannot be reordered: the load the second one waits for is
  // requested after the video of the first has closed.
  for (const Case& c : {Case{"a load within the wait shows the video", true}, Case{"no load within the wait", false}}) {
    SCOPED_TRACE(c.name);
    seen.clear();
    at.clear();
    ASSERT_TRUE(stage.StepUntil([this] { return stage.Ads().IsRewardedVideoCaching("Default"); }, 3.0));
    // The SDK's count runs over the whole test, so each case compares it with the value before its
    // own request.
    const int shownBefore = stage.sdk.ShownCount(AdKind::RewardedVideo);
    const double asked = engine::Time::RealtimeSinceStartupAsDouble();
    stage.Ads().StartRewardedVideo("MultiplyCoins", "Default");
    EXPECT_TRUE(screens.overlays->CompareActiveContentType("LoadingOverlay"));
    // Long enough for the three-second load and the video in the first case, and for the
    // five-second wait to run out in the second, but far short of the thirty-second load.
    run.sim.StepSeconds(10.0);
    const std::string notAvailable = "finished 3 Default " + std::to_string(static_cast<int>(AdUserResult::NotAvailable));
    if (c.shown) {
      EXPECT_EQ(stage.sdk.ShownCount(AdKind::RewardedVideo), shownBefore + 1);
      EXPECT_FALSE(Saw(notAvailable));
      EXPECT_TRUE(Saw("rewarded finished MultiplyCoins 0")) << "the reason comes back after a wait too";
      EXPECT_EQ(screens.overlays->ActiveOverlayView(), nullptr);
    } else {
      ASSERT_TRUE(When(notAvailable));
      EXPECT_NEAR(*When(notAvailable) - asked, 5.0, 0.05);
      EXPECT_TRUE(Saw("result 3 2")) << "the wait's end counts as a failed load";
      EXPECT_TRUE(screens.overlays->CompareActiveContentType("AdsNotReadyOverlay"));
      // By now the request has been given up, so the video that arrives must stay ready and not
      // start on its own over whatever the player is doing.
      ASSERT_TRUE(stage.StepUntilRewardedReady()) << "the late load arrives";
      run.sim.StepSeconds(1.0);
      EXPECT_EQ(stage.sdk.ShownCount(AdKind::RewardedVideo), shownBefore) << "and is not shown";
    }
  }
}

TEST_F(QelAdTest, AClosedRewardedVideoIsWatchedOrAbortedAFifthOfASecondAfterItsClose) {
  struct Case {
    const char* name;
    // Seconds counted from the close: -1.0 grants the reward a second before it, 0.15 shortly
    // after it, and no value means that it never comes.
    std::optional<double> reward;
    AdUserResult result;
  };
  StartRewardedOnly();
  // The result is settled 0.2 seconds after the close, so a reward at 0.15 still counts as
  // watched. Deciding at the close itself would turn that case into an aborted one.
  for (const Case& c : {Case{"reward before the close", -1.0, AdUserResult::Watched},
                        Case{"reward just after the close", 0.15, AdUserResult::Watched},
                        Case{"no reward", std::nullopt, AdUserResult::Aborted}}) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(stage.StepUntilRewardedReady());
    seen.clear();
    at.clear();
    std::optional<double> closedAt;
    auto closed = stage.sdk.RewardedClosed().Subscribe(
        [&](std::string) { closedAt = engine::Time::RealtimeSinceStartupAsDouble(); });
    // The video runs for two seconds and the result follows 0.2 later, so the three seconds
    // stepped below cover both.
    stage.sdk.ScriptShow(AdKind::RewardedVideo, {.showSeconds = 2.0, .rewardFromClose = c.reward});
    stage.Ads().StartRewardedVideo(c.name, "Default");
    run.sim.StepSeconds(3.0);
    const std::string finished = "finished 3 Default " + std::to_string(static_cast<int>(c.result));
    ASSERT_TRUE(closedAt);
    ASSERT_TRUE(When(finished));
    EXPECT_NEAR(*When(finished) - *closedAt, 0.2, 0.03);
    const auto rewardedFinished =
        std::find(seen.begin(), seen.end(),
                  std::string("rewarded finished ") + c.name + " " + std::to_string(static_cast<int>(c.result)));
    ASSERT_NE(rewardedFinished, seen.end());
    // Checks direct neighbours, so no other event may come between the two.
    EXPECT_EQ(*(rewardedFinished - 1), finished) << "RewardedVideoFinished follows AdFinished";
  }
}

TEST_F(QelAdTest, ARewardedRequestThatStartsNothingEndsNotAvailableAndAFailedLoadIsAnnounced) {
  stage.sdk.ScriptLoad(AdKind::RewardedVideo, {.outcome = AdLoadScript::Outcome::Fail});
  StartRewardedOnly();
  ASSERT_TRUE(stage.StepUntil([this] { return Saw("result 3 2"); }, 3.0));
  // The order matters: listeners hear that the video cannot be watched before they hear of the
  // failed load.
  EXPECT_EQ(seen.back(), "result 3 2");
  EXPECT_EQ(seen[seen.size() - 2], "watchable no") << "the offers hear that the failed video is gone";
  EXPECT_FALSE(QelAd::IsRewardedVideoWatchable("Default"));

  // Nothing is loaded or loading at this point, so there is nothing to wait for. The answer still
  // comes in a later frame, which lets the caller finish its own work before its handler runs.
  stage.Ads().StartRewardedVideo("MultiplyCoins", "Default");
  const std::string notAvailable = "finished 3 Default " + std::to_string(static_cast<int>(AdUserResult::NotAvailable));
  EXPECT_FALSE(Saw(notAvailable)) << "not inside the request";
  run.sim.StepFrames(2);
  EXPECT_TRUE(Saw(notAvailable));
  EXPECT_EQ(stage.sdk.ShownCount(AdKind::RewardedVideo), 0);
  // A video counts as watchable while it is still loading, since a request made then waits for it
  // behind the overlay.
  ASSERT_TRUE(stage.StepUntil([this] { return QelAd::IsRewardedVideoWatchable("Default"); }, 3.0))
      << "the retry is loading";
  EXPECT_EQ(seen.back(), "watchable yes");
}

TEST_F(QelAdTest, KeywordsCarryTheABTestOnlyWhileThePlayerIsInOne) {
  struct Case {
    int testId;
    int group;
    std::string keywords;
  };
  // The first case has a group but no test, which shows that the test id alone decides whether
  // keywords are sent.
  for (const Case& c : {Case{0, 4, ""}, Case{3, 2, "AbTestId:3,AbTestGroup:2"}}) {
    Qelvane::Models::QelPlayerData::SetAbTestId(c.testId);
    Qelvane::Models::QelPlayerData::SetAbTestGroup(c.group);
    EXPECT_EQ(QelAd::GenerateKeyword(), c.keywords);
  }
  // The last case leaves the player in test 3, group 2, so the requests made from here on must
  // carry that pair.
  stage.CreateAdObject();
  ASSERT_TRUE(stage.StepUntilInterstitialReady());
  for (const auto& request : stage.sdk.Requests()) {
    if (request.kind == AdKind::Interstitial) {
      EXPECT_EQ(request.keywords, "AbTestId:3,AbTestGroup:2");
    }
  }
}

TEST_F(QelAdTest, ImpressionsReachTheAttributionSdkAndTheirRecordIsLoggedOnlyWithTheDebugSwitch) {
  engine::AttributionSdk attribution;
  engine::AttributionConfig config;
  config.appToken = "qk2wd7rn0x4p";
  ASSERT_TRUE(attribution.Start(config));
  // Lets the attribution SDK finish its start before the first ad can bring an impression.
  attribution.DeliverPendingCallbacks();
  stage.CreateAdObject();
  ASSERT_TRUE(stage.StepUntil([&] { return !attribution.TrackedAdRevenue().empty(); }, 6.0))
      << "the loaded banner's impression";
  const auto& [source, record] = attribution.TrackedAdRevenue().front();
  EXPECT_EQ(source, "ad_mediation");
  // Searching backwards from position 0 can match only at the very start, so this checks that the
  // record is JSON object text.
  EXPECT_EQ(record.rfind("{", 0), 0u) << record;
  // Has to be checked before the debug switch goes on, because the same text is expected in the
  // log afterwards.
  EXPECT_FALSE(recorder.Contains(engine::LogType::Warning, "publisher_revenue"));

  Qelvane::Plugins::QelLog::QelLog::IsDebugModeOn = true;
  // The list keeps earlier entries, so the interstitial's impression shows only as growth beyond
  // this size.
  const size_t before = attribution.TrackedAdRevenue().size();
  ASSERT_TRUE(stage.StepUntilInterstitialReady());
  stage.Ads().StartInterstitialAd("Default");
  EXPECT_TRUE(stage.StepUntil([&] { return attribution.TrackedAdRevenue().size() > before; }, 3.0))
      << "later impressions go straight on";
  // The switch is static, so it is turned off again before the test ends.
  Qelvane::Plugins::QelLog::QelLog::IsDebugModeOn = false;
  EXPECT_TRUE(recorder.Contains(engine::LogType::Warning, "publisher_revenue"));
}

}  // namespace
