/*
 * Runs the reporting module against a loopback backend and checks what it posts: session lengths
 * with ad counts, where an install came from, and the push token. The fixture brings up a
 * simulated game, and its tests complete the handshake themselves, because the reports carry the
 * player id that the handshake delivers. A test then raises pause or ad events, stores player data
 * or calls the module, and steps frames until the backend has recorded a request. Game time is
 * simulated while the HTTP exchange takes real time, so a wait must serve both. Retry tests
 * bracket the ten-second wait from both sides.
 */
#include "services/QelGmReporting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/config/DeploymentSettings.h"
#include "core/config/QelGameConfig.h"
#include "core/gm/QelGm.h"
#include "core/models/QelPlayerData.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/device/FixedReachability.h"
#include "engine/json/JsonText.h"
#include "engine/json/Value.h"
#include "engine/net/HttpClient.h"
#include "framework/log/QelLog.h"
#include "engine/sdk/AttributionSdk.h"
#include "engine/sdk/MainThreadDispatcher.h"
#include "engine/sdk/PushNotificationSdk.h"
#include "services/DeeplinkController.h"
#include "services/PushNotificationController.h"
#include "services/QelAd.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/LoopbackBackend.h"
#include "tests/support/PlayerDataRun.h"

namespace {

using engine::LogType;
using Qelvane::Controllers::DeeplinkController;
using Qelvane::Models::QelPlayerData;
using Qelvane::Plugins::QelAd::AdFormat;
using Qelvane::Plugins::QelAd::AdNetworkResult;
using Qelvane::Plugins::QelAd::QelAd;
using Qelvane::Plugins::QelGameMaster::QelGm;
using Qelvane::Plugins::QelGameMaster::QelGmReporting;
using Fields = std::vector<std::pair<std::string, std::string>>;

constexpr double kFrame = 1.0 / 64.0;  // frames that add up to whole and half seconds exactly

// Holds the game, the backend and the HTTP client for one test. The handshake is left to the test,
// so that it can also check what happens before there is a player id.
class QelGmReportingTest : public ::testing::Test {
 protected:
  // The body runs after the members are built, so the backend and the client already exist when
  // the game is brought up.
  QelGmReportingTest() {
    Qelvane::Plugins::QelLog::QelLog::IsDebugModeOn = true;
    run.BringUp();
    run.sim.StepFrames(3);  // the root drops pause events during the first physics step
  }

  // A failed ASSERT leaves only this helper, not the test that called it; the test would go on
  // without a player id and fail at its next expectation.
  void Handshake() {
    QelGm::Initialize();
    ASSERT_TRUE(run.sim.StepUntil([] { return QelGm::IsInitialized(); }, std::chrono::seconds(5)));
  }

  // Plays for the given seconds between a resume and a pause.
  void Play(double seconds) {
    // The resume opens the stretch and the pause closes it, and the closing pause is what sends
    // the session report. The whole stretch is stepped in kFrame so that its length is exact.
    run.sim.engine.DispatchPause(false);
    run.sim.StepSeconds(seconds, kFrame);
    run.sim.engine.DispatchPause(true);
  }

  // Waits for the n-th session report and returns its fields.
  Fields Report(size_t n) {
    const char* path = QelGmReporting::kUpdateSessionPath;
    EXPECT_TRUE(run.sim.StepUntil([&] { return backend.RequestsTo(path).size() >= n; }, std::chrono::seconds(5)));
    auto requests = backend.RequestsTo(path);
    return requests.size() >= n ? requests[n - 1].fields : Fields{};
  }

  std::vector<testing_support::ReceivedRequest> To(const char* path) const { return backend.RequestsTo(path); }

  // Steps until the path has had n requests, at most the simulated seconds given.
  bool StepUntilRequests(const char* path, size_t n, double seconds) {
    // The limit is checked before a frame is stepped and only a greater time fails, so a limit of
    // 1.0 s allows 65 frames: after 64 of them waited is exactly 1.0, which still passes.
    for (double waited = 0.0; To(path).size() < n; waited += kFrame) {
      if (waited > seconds) return false;
      run.sim.StepFrames(1, kFrame);
      // Simulated seconds go by in very little real time. Without this pause the limit could be
      // used up before the loopback exchange had a chance to finish.
      if (client.HasRequestsInFlight()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  // Runs frames until no report is in flight, so every reply has been handled.
  void Settle() {
    // An idle client only means that the exchange is over. The extra frame afterwards gives the
    // module its turn to act on the reply, so flags and log lines may be checked after this call.
    EXPECT_TRUE(run.sim.StepUntil([this] { return !client.HasRequestsInFlight(); }, std::chrono::seconds(5)));
    run.sim.StepFrames(1, kFrame);
  }

  // Fields are compared as an ordered list, so the order here is part of what is checked. The
  // player id is 2^53 + 1, which a double would round to 9007199254740992; a match therefore also
  // shows that the id lost no digit on its way from the handshake into the report.
  static Fields Expected(int duration, int rewarded, int interstitial, int banner) {
    return {{"playerId", "9007199254740993"},
            {"duration", std::to_string(duration)},
            {"rewardedWatched", std::to_string(rewarded)},
            {"interstitialWatched", std::to_string(interstitial)},
            {"bannerWatched", std::to_string(banner)}};
  }

  // The order matters: the client is built from the engine in run and from the backend's address,
  // so both must come before it. Members are destroyed in reverse, so the client also goes before
  // the two it was built from.
  testing_support::LogRecorder recorder;
  testing_support::PlayerDataRun run;
  testing_support::LoopbackBackend backend;
  engine::HttpClient client{run.sim.engine, engine::HttpClientDesc{backend.BaseUrl()}};
};

TEST_F(QelGmReportingTest, EachStretchBetweenPausesIsReportedWithItsAdsInWholeSeconds) {
  // This ad and the two seconds of play come before the handshake. The pause then finds no
  // initialized QelGm and logs an error, and neither the ad nor the time may show up in the first
  // report.
  QelAd::RaiseAdStarted(AdFormat::Interstitial, "Default");
  Play(2.0);
  EXPECT_TRUE(recorder.Contains(LogType::Error, "QelGm is NOT Initialized yet!"));
  Handshake();

  // The stretch lasts 3.4 s and is reported as 3. Of the banner's start and its three request
  // results exactly one may count, and so may only one of the interstitial's start and its fill;
  // hence the 1, 1, 1 expected below.
  run.sim.engine.DispatchPause(false);
  run.sim.StepSeconds(3.4, kFrame);
  QelAd::RaiseAdStarted(AdFormat::RewardedVideo, "Default");
  QelAd::RaiseAdStarted(AdFormat::Interstitial, "Default");
  QelAd::RaiseAdStarted(AdFormat::Banner, "Default");
  QelAd::RaiseAdRequestResult(AdFormat::Banner, "Default", AdNetworkResult::Fill);
  QelAd::RaiseAdRequestResult(AdFormat::Banner, "Default", AdNetworkResult::NoFill);
  QelAd::RaiseAdRequestResult(AdFormat::Banner, "Default", AdNetworkResult::Fail);
  QelAd::RaiseAdRequestResult(AdFormat::Interstitial, "Default", AdNetworkResult::Fill);
  run.sim.engine.DispatchPause(true);
  EXPECT_EQ(Report(1), Expected(3, 1, 1, 1)) << "ads before the handshake are not counted";

  // Real time is a double: an exact half could round either way on its last bit.
  Play(2.25);
  // The ad counts are back at 0, so a report that was sent takes its ads with it and the next
  // stretch starts from nothing.
  EXPECT_EQ(Report(2), Expected(2, 0, 0, 0));
  // 3.75 s becomes 4, so the duration is rounded to the nearest second and not cut off, which
  // would give 3.
  Play(3.75);
  EXPECT_EQ(Report(3), Expected(4, 0, 0, 0));
}

TEST_F(QelGmReportingTest, AStretchTooShortIsRefusedAndItsAdsGoIntoTheNextReport) {
  Handshake();
  run.sim.engine.DispatchPause(false);
  QelAd::RaiseAdStarted(AdFormat::Interstitial, "Default");
  // 0.4 s rounds to 0, which is below the smallest duration of 1, so the pause logs an error and
  // sends nothing. The interstitial must survive that refusal.
  run.sim.StepSeconds(0.4, kFrame);
  run.sim.engine.DispatchPause(true);
  EXPECT_TRUE(recorder.Contains(LogType::Error, "Duration can NOT be lower than 1!"));
  Play(1.0);
  EXPECT_EQ(Report(1), Expected(1, 0, 1, 0));
  // The refused stretch left no request behind: the only one is the 1 s report, which carries the
  // interstitial of the stretch before it.
  EXPECT_EQ(backend.RequestsTo(QelGmReporting::kUpdateSessionPath).size(), 1u);
}

TEST_F(QelGmReportingTest, TheAttributeReportSendsTheSourceHandedOverAndOnlyTheFieldsThatAreSet) {
  Handshake();
  // Each row gives the stored values, the source handed over and the exact fields expected. An
  // empty value must leave its field out altogether instead of sending it empty, and the fields
  // that remain keep the order adjustId, refSource, refCampaign, refAdGroup, refCreative.
  const struct {
    const char* attributionId;
    const char* source;
    const char* campaign;
    const char* adGroup;
    const char* creative;
    Fields fields;
  } cases[] = {
      {"", "", "", "", "", {{"playerId", "9007199254740993"}}},
      {"", "SocialAds", "", "", "", {{"playerId", "9007199254740993"}, {"refSource", "SocialAds"}}},
      {"adid-1", "SocialAds", "spring", "group 2", "banner/7",
       {{"playerId", "9007199254740993"}, {"adjustId", "adid-1"}, {"refSource", "SocialAds"},
        {"refCampaign", "spring"}, {"refAdGroup", "group 2"}, {"refCreative", "banner/7"}}},
      {"adid-1", "", "", "group 2", "",
       {{"playerId", "9007199254740993"}, {"adjustId", "adid-1"}, {"refAdGroup", "group 2"}}},
  };
  size_t sent = 0;
  for (const auto& c : cases) {
    // The previous row's success set this flag, and a report that is marked as done is not sent
    // again. Without the reset only the first row would produce a request.
    QelPlayerData::SetAttributionIdUpdated(false);
    QelPlayerData::SetAttributionId(c.attributionId);
    QelPlayerData::RefCampaign = c.campaign;
    QelPlayerData::RefAdGroup = c.adGroup;
    QelPlayerData::RefCreative = c.creative;
    // Only the source is passed in; the id, campaign, ad group and creative are picked up from
    // QelPlayerData, so they have to be stored before this call.
    QelGm::Reporting()->UpdatePlayerAttributes(false, c.source);
    ASSERT_TRUE(StepUntilRequests(QelGmReporting::kUpdatePlayerAttributesPath, ++sent, 5.0)) << c.source;
    EXPECT_EQ(To(QelGmReporting::kUpdatePlayerAttributesPath).back().fields, c.fields) << c.source;
    // The reply must be handled before the next row starts, because a report started while another
    // one runs is refused. It is also the reply that sets the flag checked next.
    Settle();
    EXPECT_TRUE(QelPlayerData::AttributionIdUpdated());
  }
}

// Sent once the deep-link check and the handshake are both through; a 500 is tried again ten real seconds later,
// and a 200 ends the report for good, whatever its body says.
TEST_F(QelGmReportingTest, TheAttributeReportWaitsForTheCheckAndTheHandshakeRetriesUntilA200AndIsNeverSentAgain) {
  const char* path = QelGmReporting::kUpdatePlayerAttributesPath;
  backend.FailWithStatus(path, 500);
  // The deep-link check ends first here, so for the next second only the handshake is missing. Its
  // source and campaign must be kept until the player id is known.
  DeeplinkController::Instance().SetDeeplinkCheckResult(true, "SocialAds", "spring", "", "", "", "");
  run.sim.StepSeconds(1.0, kFrame);
  EXPECT_TRUE(To(path).empty()) << "no player id yet";

  Handshake();
  ASSERT_TRUE(StepUntilRequests(path, 1, 5.0));
  EXPECT_EQ(To(path).front().fields, (Fields{{"playerId", "9007199254740993"}, {"refSource", "SocialAds"},
                                             {"refCampaign", "spring"}}));
  Settle();
  // The log text holds a backslash followed by an n, not a line break, which is why the backslash
  // is doubled here.
  EXPECT_TRUE(recorder.Contains(LogType::Error, "Player Attributes Update FAILED!\\nresponseCode: 500"));
  EXPECT_FALSE(QelPlayerData::AttributionIdUpdated());
  engine::Time::SetTimeScale(0.0f);  // the wait is in real time
  // Time scale 0 stops scaled time, so a wait counted in it would not end. The failure has been
  // handled by now: at 9.5 s there must be no second request, and one must follow within about a
  // second more, which puts the retry near 10 s.
  run.sim.StepSeconds(9.5, kFrame);
  EXPECT_EQ(To(path).size(), 1u);

  backend.FailWithStatus(path, 200);
  // The status is now 200 but the body carries a non-zero return code. This report goes by the
  // HTTP status alone, unlike the push report, which is tried again after such a reply.
  backend.SetServerReturnCode(path, 3);
  ASSERT_TRUE(StepUntilRequests(path, 2, 1.0));
  EXPECT_EQ(To(path).back().fields, To(path).front().fields) << "the same report again";
  Settle();
  EXPECT_TRUE(QelPlayerData::AttributionIdUpdated());

  // A direct call with another source must not reopen a finished report. The 30 s that follow are
  // three times the retry wait, so a delayed request would show up as well.
  QelGm::Reporting()->UpdatePlayerAttributes(true, "Other");
  run.sim.StepSeconds(30.0, kFrame);
  EXPECT_EQ(To(path).size(), 2u);
}

TEST_F(QelGmReportingTest, AnAttributeReportStartedWhileOneRunsIsRefused) {
  const char* path = QelGmReporting::kUpdatePlayerAttributesPath;
  // The late answer keeps the first report in flight. The two calls below come with no frame
  // between them, so the second one meets a report that has started but has no reply yet.
  backend.AnswerLate(path, 300);
  Handshake();
  QelGm::Reporting()->UpdatePlayerAttributes(false, "First");
  QelGm::Reporting()->UpdatePlayerAttributes(false, "Second");
  ASSERT_TRUE(StepUntilRequests(path, 1, 5.0));
  Settle();
  // The second report could have been queued rather than refused. This extra second after the
  // first reply would let a queued one reach the backend.
  run.sim.StepSeconds(1.0, kFrame);
  ASSERT_EQ(To(path).size(), 1u);
  // No campaign, ad group or creative is set, so refSource is the last field of the report.
  EXPECT_EQ(To(path).front().fields.back(), (std::pair<std::string, std::string>{"refSource", "First"}));
}

// Ids stored on an earlier launch go out with the handshake; a reply that the result rule refuses is tried again.
TEST_F(QelGmReportingTest, StoredPushIdsAreReportedAfterTheHandshakeUntilTheBackendAcceptsThem) {
  const char* path = QelGmReporting::kUpdatePushAttributesPath;
  // Both ids are stored before the handshake, so nobody has to announce them. Only the token
  // appears in the request; the service id is not sent.
  QelPlayerData::SetPushServiceId("push-user-1");
  QelPlayerData::SetPushToken("token-1");
  // The HTTP status stays 200 and only the return code in the body signals a refusal, which is
  // enough to leave the token marked as unsent and to start the retry wait.
  backend.SetServerReturnCode(path, 1);
  Handshake();
  ASSERT_TRUE(StepUntilRequests(path, 1, 5.0));
  EXPECT_EQ(To(path).front().fields, (Fields{{"playerId", "9007199254740993"}, {"pushToken", "token-1"}}));
  Settle();
  EXPECT_TRUE(
      recorder.Contains(LogType::Error, "Push Attributes Update FAILED!\\nresponseCode: 200\\nerror: \\ntext: {"));
  EXPECT_FALSE(QelPlayerData::PushTokenSent());

  backend.SetServerReturnCode(path, 0);
  run.sim.StepSeconds(9.5, kFrame);
  EXPECT_EQ(To(path).size(), 1u);
  ASSERT_TRUE(StepUntilRequests(path, 2, 1.0));
  Settle();
  EXPECT_TRUE(QelPlayerData::PushTokenSent());
  // The same ids are announced again after the backend has accepted them. Twelve seconds outlast
  // the ten-second wait, so neither a new request nor a left-over retry may appear.
  QelGm::Reporting()->OnPushAttributesAvailable("push-user-1", "token-1");
  run.sim.StepSeconds(12.0, kFrame);
  EXPECT_EQ(To(path).size(), 2u);
}

TEST_F(QelGmReportingTest, PushIdsThatArriveAfterTheHandshakeAreReportedOnceAndRetriesStopWhenTheTokenIsGone) {
  const char* path = QelGmReporting::kUpdatePushAttributesPath;
  // This arrival comes before the handshake with nothing stored, and it must not be remembered:
  // after the handshake the stored ids count, and there are none.
  QelGm::Reporting()->OnPushAttributesAvailable("too-early", "too-early");
  Handshake();
  run.sim.StepSeconds(1.0, kFrame);
  EXPECT_TRUE(To(path).empty()) << "no ids are stored";

  backend.FailWithStatus(path, 500);
  QelPlayerData::SetPushServiceId("push-user-2");
  QelPlayerData::SetPushToken("token-2");
  // Two arrivals in a row with no frame between them must lead to one request, not to two reports
  // that each retry on their own.
  QelGm::Reporting()->OnPushAttributesAvailable("push-user-2", "token-2");
  QelGm::Reporting()->OnPushAttributesAvailable("push-user-2", "token-2");
  ASSERT_TRUE(StepUntilRequests(path, 1, 5.0));
  Settle();
  EXPECT_EQ(To(path).size(), 1u) << "only the first arrival is followed";
  // The first attempt failed, so a retry is pending. It reads the stored token again when it is
  // due and ends if that is empty; 25 s would have had room for two more attempts.
  QelPlayerData::SetPushToken("");
  run.sim.StepSeconds(25.0, kFrame);
  EXPECT_EQ(To(path).size(), 1u) << "the retry found no token";
}

// The handshake can answer before the save is loaded; the stored ids are read once it is.
TEST(QelGmReportingPushTest, AHandshakeBeforeTheSaveIsLoadedReportsTheStoredPushIdsOnceItIs) {
  // The parts are built here and not by the fixture, whose constructor brings the game up and
  // would leave no moment before the save is loaded.
  testing_support::LogRecorder recorder;
  testing_support::PlayerDataRun run;
  testing_support::LoopbackBackend backend;
  engine::HttpClient client{run.sim.engine, engine::HttpClientDesc{backend.BaseUrl()}};
  run.store->SetString("PushServiceId", "push-user-3");
  run.store->SetString("PushToken", "token-3");
  // The handshake is completed straight from a parsed reply, without a request, while the two ids
  // are still only in the store. BringUp comes after it, so the report has to wait for the load.
  ASSERT_TRUE(QelGm::CompleteHandshake(
      engine::json::Parse(R"({"playerId":42,"gameSettings":"{}"})").value->AsObject()));
  run.BringUp();
  const char* path = QelGmReporting::kUpdatePushAttributesPath;
  ASSERT_TRUE(run.sim.StepUntil([&] { return !backend.RequestsTo(path).empty(); }, std::chrono::seconds(5)));
  EXPECT_EQ(backend.RequestsTo(path).front().fields, (Fields{{"playerId", "42"}, {"pushToken", "token-3"}}));
}

// Drops the values and keeps the order, for a report whose numbers depend on how long the launch
// took.
std::vector<std::string> NamesOf(const Fields& fields) {
  std::vector<std::string> names;
  for (const auto& [name, value] : fields) names.push_back(name);
  return names;
}

// The name must match exactly, including case, and the first match wins. A missing header gives an
// empty text, so comparing with "" is how a test checks that a header was not sent.
std::string HeaderOf(const testing_support::ReceivedRequest& request, const std::string& name) {
  for (const auto& [key, value] : request.headers)
    if (key == name) return value;
  return {};
}

// The push client stores the ids its SDK hands over; the reporting module hears it and sends the token, without
// anyone calling it.
TEST_F(QelGmReportingTest, IdsThePushClientStoresAfterTheHandshakeReachTheBackend) {
  // The key is set before the controller is initialized, and the scripted SDK and its dispatcher
  // are in place by then too.
  Qelvane::Models::DeploymentSettings settings;
  settings.pushSdkKey = "push-app-1";
  Qelvane::Models::QelGameConfig::SetDeploymentSettings(settings);
  engine::PushNotificationSdk::Script script;
  script.userId = "push-user-3";
  script.pushToken = "token-3";
  engine::MainThreadDispatcher dispatcher{run.sim.engine};
  engine::PushNotificationSdk sdk{script};
  auto& push = Game::Scripts::Controllers::PushNotificationController::Instance();
  push.Initialize();
  Handshake();
  ASSERT_TRUE(push.IsInitialized());
  const char* path = QelGmReporting::kUpdatePushAttributesPath;
  // The SDK hands over its ids only when told to, so each frame delivers them before it is
  // stepped; StepUntilRequests does not do that. 600 frames are 9.375 s of game time.
  for (int frame = 0; frame < 600 && To(path).empty(); ++frame) {
    sdk.DeliverPendingCallbacks();
    run.sim.StepFrames(1, kFrame);
    if (client.HasRequestsInFlight()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(To(path).size(), 1u);
  EXPECT_EQ(To(path).front().fields, (Fields{{"playerId", "9007199254740993"}, {"pushToken", "token-3"}}));
}

// A launch that finds a connection, as the game makes it: the root starts the handshake and the services, and the
// attribution SDK settles the install as organic, which completes the deep-link check.
TEST(QelGmReportingOnlineTest, AnOnlineLaunchReportsWhereTheInstallCameFromAndEachPauseItsSession) {
  Qelvane::Plugins::QelLog::QelLog::IsDebugModeOn = true;
  testing_support::LogRecorder recorder;
  testing_support::PlayerDataRun run;
  testing_support::LoopbackBackend backend;
  engine::HttpClient client{run.sim.engine, engine::HttpClientDesc{backend.BaseUrl()}};
  engine::MainThreadDispatcher dispatcher{run.sim.engine};
  engine::AttributionSdk attribution{engine::AttributionSdk::OrganicInstall()};
  engine::DeviceServices services;
  services.reachability =
      std::make_unique<engine::FixedReachability>(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  // The connection is installed before BringUp, so the launch already finds itself online and
  // starts the handshake without a call from the test.
  engine::Device::Install(std::move(services));
  run.BringUp();
  const char* attributes = QelGmReporting::kUpdatePlayerAttributesPath;
  ASSERT_TRUE(run.sim.StepUntil(
      [&] {
        // Delivering inside the condition lets the attribution result arrive between frames;
        // without it the deep-link check would not complete and no report would be sent.
        attribution.DeliverPendingCallbacks();
        return !backend.RequestsTo(attributes).empty();
      },
      std::chrono::seconds(5)));
  const testing_support::ReceivedRequest report = backend.RequestsTo(attributes).front();
  EXPECT_EQ(report.method, "POST");
  EXPECT_EQ(report.fields, (Fields{{"playerId", "9007199254740993"}, {"adjustId", attribution.Adid()}}))
      << "an organic install has no source or campaign";
  EXPECT_EQ(HeaderOf(report, "content-type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(HeaderOf(report, "transfer-encoding"), "");
  EXPECT_EQ(HeaderOf(report, "expect"), "");

  run.sim.StepSeconds(3.0);
  // No resume came before this pause, so the stretch is measured from the start of the root. It
  // includes the time spent waiting for the attribute report, hence at least 3 below and not an
  // exact value.
  run.sim.engine.DispatchPause(true);
  const char* session = QelGmReporting::kUpdateSessionPath;
  ASSERT_TRUE(run.sim.StepUntil([&] { return !backend.RequestsTo(session).empty(); }, std::chrono::seconds(5)));
  const Fields fields = backend.RequestsTo(session).front().fields;
  EXPECT_EQ(NamesOf(fields),
            (std::vector<std::string>{"playerId", "duration", "rewardedWatched", "interstitialWatched", "bannerWatched"}));
  EXPECT_EQ(fields.front().second, "9007199254740993");
  EXPECT_GE(std::stoi(fields[1].second), 3) << "the stretch since the root was initialised, in whole seconds";
  // Coming back from a pause and playing on must not send the attributes a second time.
  run.sim.engine.DispatchPause(false);
  run.sim.StepSeconds(2.0);
  EXPECT_EQ(backend.RequestsTo(attributes).size(), 1u);
  EXPECT_TRUE(QelPlayerData::AttributionIdUpdated());
}

}  // namespace
