/*
 * Checks an attribution SDK that answers from its own worker thread: which callbacks come, in what
 * order, and what is refused, dropped or kept out of the log. A test scripts the answers, starts
 * the SDK with callbacks that write into a mutex-guarded list, and calls DeliverPendingCallbacks
 * to get the waiting answers without sitting out their delay. The list is then compared whole.
 * Since two threads are involved, a test that looks at the list while answers may still arrive
 * takes the lock first.
 */
#include "engine/sdk/AttributionSdk.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/LogRecorder.h"

namespace {

using engine::AttributionConfig;
using engine::AttributionRecord;
using engine::AttributionSdk;

constexpr const char* kToken = "a1b2c3d4e5f6";

AttributionRecord Network(std::string network, std::string adid = "adid-1") {
  AttributionRecord record;
  record.network = std::move(network);
  record.adid = std::move(adid);
  return record;
}

/// What the SDK called back, and on which thread, as the worker delivered it.
struct Heard {
  // Guards calls and onCallerThread, which the worker writes while the test may be reading.
  std::mutex mutex;
  std::vector<std::string> calls;
  bool onCallerThread = false;
  // Taken when the object is constructed, so a Heard must be created on the thread that runs the
  // test.
  std::thread::id caller = std::this_thread::get_id();

  void Add(std::string call) {
    std::lock_guard lock(mutex);
    if (std::this_thread::get_id() == caller) onCallerThread = true;
    calls.push_back(std::move(call));
  }
};

// The callbacks hold heard by reference, so it must outlive the last one delivered. Without
// withAttribution, attributionChanged stays empty.
AttributionConfig Listening(Heard& heard, bool withAttribution = true) {
  AttributionConfig config;
  config.appToken = kToken;
  config.sessionSuccess = [&heard](const std::string& adid) { heard.Add("session " + adid); };
  config.sessionFailure = [&heard] { heard.Add("session failed"); };
  config.deferredDeeplink = [&heard](const std::string& uri) { heard.Add("deep link " + uri); };
  if (withAttribution)
    config.attributionChanged = [&heard](const std::optional<AttributionRecord>& attribution) {
      // An empty attribution is a real call and leaves its own entry, distinct from no call at
      // all.
      heard.Add(attribution ? "attribution " + attribution->network : "attribution none");
    };
  return config;
}

TEST(AttributionSdkTest, AnswersComeFromItsWorkerThreadInOrderAfterTheSessionAndAtTheirDelay) {
  AttributionSdk::Script script;
  script.adid = "adid-1";
  script.attributions = {Network("Organic"), std::nullopt, Network("SocialAds")};
  // An hour is far longer than the test runs, so an attribution can arrive only when the test asks
  // for it.
  script.attributionDelay = std::chrono::hours(1);
  script.deferredDeeplink = "zintar://promo";
  AttributionSdk sdk(script);
  Heard heard;
  EXPECT_EQ(sdk.Adid(), "") << "unknown before a session";
  ASSERT_TRUE(sdk.Start(Listening(heard)));

  // The session is answered at once; the attributions wait for their delay, which the test skips.
  for (int i = 0; i < 10000 && sdk.Adid().empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // Gives the worker time to deliver an attribution too early, which the loop below would then
  // find.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  {
    std::lock_guard lock(heard.mutex);
    for (const std::string& call : heard.calls) EXPECT_FALSE(call.starts_with("attribution")) << call;
  }
  sdk.DeliverPendingCallbacks();
  // Reading without the lock relies on DeliverPendingCallbacks returning after the last callback
  // has run. The callbacks still come from the worker, as the next check shows.
  EXPECT_EQ(heard.calls, (std::vector<std::string>{"session adid-1", "attribution Organic", "attribution none",
                                                   "attribution SocialAds", "deep link zintar://promo"}));
  EXPECT_FALSE(heard.onCallerThread);
  EXPECT_EQ(sdk.Adid(), "adid-1");
}

TEST(AttributionSdkTest, AFailedSessionCanBeStartedAgainAndOnlyTheFirstSuccessfulOneBringsTheAttribution) {
  testing_support::LogRecorder recorder;
  AttributionSdk::Script script;
  script.adid = "adid-2";
  // The first session fails and the second succeeds. Start returns true for both, as it reports
  // that the session was begun, not how it ended.
  script.failedSessions = 1;
  script.attributions = {Network("Organic")};
  AttributionSdk sdk(script);
  Heard heard;
  ASSERT_TRUE(sdk.Start(Listening(heard)));
  sdk.DeliverPendingCallbacks();
  EXPECT_EQ(heard.calls, std::vector<std::string>{"session failed"});
  EXPECT_EQ(sdk.Adid(), "");

  ASSERT_TRUE(sdk.Start(Listening(heard)));
  sdk.DeliverPendingCallbacks();
  EXPECT_FALSE(sdk.Start(Listening(heard))) << "a running session is not started twice";
  EXPECT_TRUE(recorder.Contains(engine::LogType::Warning, "already started"));
  sdk.DeliverPendingCallbacks();
  EXPECT_EQ(heard.calls,
            (std::vector<std::string>{"session failed", "session adid-2", "attribution Organic"}));
  // The refused third call is counted as well.
  EXPECT_EQ(sdk.StartCount(), 3);
}

TEST(AttributionSdkTest, WithoutAnAttributionCallbackOrWithAScriptOfNoneNothingIsAttributed) {
  AttributionSdk::Script script;
  script.adid = "adid-3";
  script.attributions = {Network("SocialAds")};
  {
    AttributionSdk sdk(script);
    Heard heard;
    ASSERT_TRUE(sdk.Start(Listening(heard, false)));
    sdk.DeliverPendingCallbacks();
    EXPECT_EQ(heard.calls, std::vector<std::string>{"session adid-3"});
  }
  // The reverse of the case above: the callback is set, but the script has nothing to attribute.
  script.attributions.clear();
  AttributionSdk silent(script);
  Heard heard;
  ASSERT_TRUE(silent.Start(Listening(heard)));
  silent.DeliverPendingCallbacks();
  EXPECT_EQ(heard.calls, std::vector<std::string>{"session adid-3"});
}

TEST(AttributionSdkTest, ABadAppTokenIsRefusedWithoutQuotingItAndTheTokenIsNeverLogged) {
  testing_support::LogRecorder recorder;
  AttributionSdk::Script script;
  script.adid = "adid-4";
  AttributionSdk sdk(script);
  Heard heard;
  // One token is empty and has its own message. The other four share one: capitals, 10 characters,
  // 13 characters, and 12 characters with a hyphen among them. Hence the count of 4 below.
  for (const char* bad : {"", "A1B2C3D4E5F6", "a1b2c3d4e5", "a1b2c3d4e5f6g", "a1b2c3-4e5f6"}) {
    SCOPED_TRACE(bad);
    AttributionConfig config = Listening(heard);
    config.appToken = bad;
    EXPECT_FALSE(sdk.Start(config));
  }
  EXPECT_TRUE(recorder.Contains(engine::LogType::Error, "the app token is empty"));
  EXPECT_EQ(recorder.Count(engine::LogType::Error, "not 12 lowercase letters and digits"), 4);
  sdk.TrackEvent("m3rq6w");
  EXPECT_TRUE(recorder.Contains(engine::LogType::Warning, "not started; the event \"m3rq6w\" was dropped"));
  sdk.TrackAdRevenue("ad_mediation", R"({"publisher_revenue":0.01})");
  EXPECT_TRUE(recorder.Contains(engine::LogType::Warning, "not started; ad revenue from \"ad_mediation\" was dropped"));

  ASSERT_TRUE(sdk.Start(Listening(heard)));
  sdk.TrackEvent("m3rq6w");
  sdk.TrackEvent("");
  sdk.TrackAdRevenue("ad_mediation", R"({"publisher_revenue":0.01})");
  sdk.TrackAdRevenue("ad_mediation", "");
  sdk.DeliverPendingCallbacks();
  // The same event was sent before the start and again after it, yet appears once: what is dropped
  // before a start is not sent later.
  EXPECT_EQ(sdk.TrackedEvents(), std::vector<std::string>{"m3rq6w"});
  ASSERT_EQ(sdk.TrackedAdRevenue().size(), 1u) << "a record-less revenue is refused";
  EXPECT_EQ(sdk.TrackedAdRevenue()[0].second, R"({"publisher_revenue":0.01})");
  EXPECT_FALSE(recorder.Contains(engine::LogType::Info, "publisher_revenue")) << "the record is not logged";
  EXPECT_TRUE(recorder.Contains(engine::LogType::Info, "Attribution SDK started: sandbox environment"));
  EXPECT_TRUE(recorder.Contains(engine::LogType::Warning, "refused an event without a token"));
  // Scans the whole log at the end, so the refused starts, the successful one and the tracking
  // calls are all covered.
  for (const engine::LogEntry& entry : recorder.Entries()) {
    EXPECT_EQ(entry.message.find(kToken), std::string::npos) << entry.message;
    EXPECT_EQ(entry.message.find("adid-4"), std::string::npos) << entry.message;
  }
}

TEST(AttributionSdkTest, ClosingWithAnswersStillWaitingDropsThem) {
  AttributionSdk::Script script;
  script.adid = "adid-5";
  script.attributions = {Network("Organic")};
  script.attributionDelay = std::chrono::hours(1);
  // Lives outside the block, so the callbacks have a valid target until the SDK is destroyed and
  // the list can be read afterwards.
  Heard heard;
  {
    AttributionSdk sdk(script);
    EXPECT_EQ(AttributionSdk::Current(), &sdk);
    ASSERT_TRUE(sdk.Start(Listening(heard)));
    // Waits for the session, so that the attribution is what remains pending at the close. The
    // loop gives up after 10,000 sleeps of 1 ms, roughly ten seconds or more.
    for (int i = 0; i < 10000 && sdk.Adid().empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(AttributionSdk::Current(), nullptr);
  std::lock_guard lock(heard.mutex);
  EXPECT_EQ(heard.calls, std::vector<std::string>{"session adid-5"});
}

}  // namespace
