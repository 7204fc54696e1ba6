/*
 * Drives the game's opening handshake with its backend against a loopback server and checks what
 * is sent, how answers are judged, when failed attempts are repeated and in which order waiting
 * code runs. The fixture installs the device services and initializes the shared singletons; a
 * typical test then creates the modules, scripts the backend's answer and starts the handshake.
 * RunUntil steps simulated frames, paced by real time while a request is open, and notes overlay
 * changes in the same timeline that Follow's handlers write to. Order is checked exactly from that
 * list, and times within a tolerance.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/InternetConnectionController.h"
#include "core/config/GameConfig.h"
#include "core/config/QelGameConfig.h"
#include "core/gm/QelGm.h"
#include "core/gm/QelGmGameSettings.h"
#include "core/gm/QelGmLiveTune.h"
#include "core/gm/QelGmPlayerStats.h"
#include "core/remote/QelRemoteSettingsProvider.h"
#include "core/models/PlayerData.h"
#include "core/models/PlayerProfile.h"
#include "core/models/QelPlayerData.h"
#include "economy/QelGmRewards.h"
#include "engine/base/NumberFormat.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/device/FixedReachability.h"
#include "engine/localization/ContentFolder.h"
#include "engine/localization/Localization.h"
#include "engine/json/JsonText.h"
#include "engine/json/Value.h"
#include "engine/net/HttpClient.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/log/QelLog.h"
#include "framework/navigation/OverlayManager.h"
#include "framework/navigation/models/OverlayView.h"
#include "framework/utility/DeviceUtility.h"
#include "framework/utility/ObservableList.h"
#include "framework/utility/serialization/QelTypeMapper.h"
#include "leagues/QelGmLeaderboard.h"
#include "services/QelGmCrossPromotion.h"
#include "services/QelGmPlayerProgress.h"
#include "services/QelGmReporting.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/LoopbackBackend.h"
#include "tests/support/SystemScreensScene.h"

namespace {

using engine::LogType;
using engine::json::Object;
using Game::Scripts::Models::GameConfig;
using Game::Scripts::Models::PlayerData;
using Qelvane::Models::QelGameConfig;
using Qelvane::Models::QelPlayerData;
using Qelvane::Plugins::QelGameMaster::QelGm;
using Qelvane::Plugins::QelGameMaster::QelGmGameSettings;
using Qelvane::Plugins::QelGameMaster::QelGmPlayerStats;
using testing_support::LoopbackBackend;
using Fields = std::vector<std::pair<std::string, std::string>>;
using Strings = std::vector<std::string>;

constexpr const char* kPath = LoopbackBackend::kInitializePath;

// The bring-up's order up to the facade, without a root object: the connectivity monitor, the player data with its
// load behind the stats gate, the configuration; the tests then make the facade's modules, the gate third.
class QelGmHandshakeTest : public ::testing::Test {
 protected:
  // Tests on this device start the handshake by a direct call or through a retry, so none of them
  // waits for InternetConnectionController to see a connection.
  QelGmHandshakeTest() : QelGmHandshakeTest(engine::DesktopDeviceServices({}, engine::ReachabilityMode::Offline)) {}
  // The members, prefs among them, exist before this body runs, so the cached settings can be
  // written here, ahead of the singleton calls that follow. The device services are installed
  // first because the connection controller is initialized right after them.
  explicit QelGmHandshakeTest(engine::DeviceServices devices, const char* cachedSettings = nullptr) {
    setenv("LANG", "de_DE.UTF-8", 1);
    // LC_ALL and LC_MESSAGES take precedence over LANG, so a value inherited from the shell would
    // displace the German locale that the expected "lang" field relies on.
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    Qelvane::Plugins::QelLog::QelLog::IsDebugModeOn = true;
    engine::Device::Install(std::move(devices));
    if (cachedSettings != nullptr) engine::PlayerPrefs::Store().SetString("settings", cachedSettings);
    Qelvane::Controllers::InternetConnectionController::Initialize();
    PlayerData::Instance();
    QelGmPlayerStats::DoAfterInitialized([] { PlayerData::Instance().Load(); });
    GameConfig::Instance();
  }

  // Steps frames; while a request is in flight the virtual clock never runs ahead of the wall clock, so time-outs,
  // late answers and the overlay's two seconds keep their meaning.
  void Run(double seconds) {
    // A condition that stays false makes RunUntil use up the whole span, with the same pacing and
    // overlay tracking.
    RunUntil([] { return false; }, seconds);
  }
  // Tests the condition before a step and once more when the limit is used up, so a condition met
  // by the final frame still counts. The limit is in virtual seconds; false means it ran out
  // first.
  bool RunUntil(const std::function<bool()>& done, double limitSeconds) {
    auto wallMark = std::chrono::steady_clock::now();
    double inFlight = 0.0;
    for (double elapsed = 0.0; elapsed < limitSeconds; elapsed += kFrame) {
      if (done()) return true;
      if (client.HasRequestsInFlight()) {
        // A frame with a request open adds kFrame to the sum, and the thread sleeps until the mark
        // plus that sum: after 2 virtual seconds in flight at least 2 real ones have passed. On a
        // slow machine the deadline is already behind and the sleep returns at once.
        inFlight += kFrame;
        std::this_thread::sleep_until(wallMark + std::chrono::duration<double>(inFlight));
      } else {
        // With no request open, frames run at full speed, so a ten-second retry wait costs little
        // real time. The mark is renewed meanwhile; a stale one would put the next request's
        // deadlines in the past and let its frames race ahead.
        wallMark = std::chrono::steady_clock::now();
        inFlight = 0.0;
      }
      scene.Step();
      // Compared after the step, so a moment noted by a handler during this frame comes before the
      // overlay change in the list, and both carry the same Now(). An overlay that opened and
      // closed within one step would leave no trace.
      if (LoadingOverlayActive() != overlayShown) {
        overlayShown = !overlayShown;
        timeline.push_back({overlayShown ? "overlay opened" : "overlay closed", Now()});
      }
    }
    return done();
  }

  bool LoadingOverlayActive() const {
    const auto* active = scene.overlays->ActiveOverlayView();
    return active != nullptr && active->ContentType == "LoadingOverlay";
  }

  // Virtual seconds since the scene's first frame.
  static double Now() { return engine::Time::RealtimeSinceStartupAsDouble() - kFrame; }

  // The kinds of the timeline's moments, in order.
  Strings Moments() const {
    Strings kinds;
    for (const auto& [kind, at] : timeline) kinds.push_back(kind);
    return kinds;
  }

  // Counts what reached the backend. Responses that a test hands straight to
  // HandleInitializeResponse are not attempts in this sense.
  size_t Attempts() const { return backend.RequestsTo(kPath).size(); }

  // Tests call this before the first attempt so that no moment is missed. The subscriptions are
  // kept in members to last for the whole test.
  void Follow() {
    failures = QelGm::InitializationFailed().Subscribe([this] { timeline.push_back({"failed", Now()}); });
    successes = QelGm::Initialized().Subscribe(
        [this](const Object&, const QelGmGameSettings&) { timeline.push_back({"initialized", Now()}); });
  }

  static constexpr double kFrame = testing_support::SystemScreensScene::kFrame;

  // What happened when, in virtual seconds; the virtual clock may lag the wall clock a little on a busy machine,
  // never lead it.
  std::vector<std::pair<std::string, double>> timeline;
  bool overlayShown = false;
  // Declared after the timeline, so both subscriptions are destroyed before the list their
  // handlers write to.
  engine::Subscription failures;
  engine::Subscription successes;
  testing_support::LogRecorder recorder;
  engine::Localization localization{engine::ContentFolder() / "localization"};
  testing_support::SystemScreensScene scene;
  // The order of these members matters: prefs and client take the scene's engine, and client also
  // takes the backend's address. Destruction runs backwards, so the client goes before the server
  // and the engine it uses.
  engine::PlayerPrefs prefs{scene.sim.engine, std::make_unique<engine::MemoryPreferenceStore>()};
  LoopbackBackend backend;
  engine::HttpClient client{scene.sim.engine, engine::HttpClientDesc{backend.BaseUrl()}};
};

// Maps the profile as it is at the moment of the call, so the expected text must be built after
// the test has finished changing the player.
std::string ProfileText() {
  auto mapper = Qelvane::Plugins::Utility::Serialization::QelTypeMapper::GetMapper<
      Game::Scripts::Models::PlayerProfile, std::string>();
  return mapper->Map(*PlayerData::Instance().PlayerProfile());
}

// The nine fields that open the form, in sending order. Values that depend on the machine or the
// build are read from live getters, while "German" follows from the locale the fixture sets.
Fields AlwaysSentHead() {
  return {{"gameId", "28"},
          {"platform", std::to_string(QelGameConfig::PlatformId())},
          {"environment", std::to_string(QelGameConfig::Environment())},
          {"deviceId", QelPlayerData::DeviceId()},
          {"userAge", "0"},
          {"lang", "German"},
          {"deviceModel", Qelvane::Plugins::Utility::DeviceUtility::GetDeviceModel()},
          {"deviceOs", Qelvane::Plugins::Utility::DeviceUtility::GetDeviceOs()},
          {"clientVersion", engine::NumberFormat::FormatFloat(QelGameConfig::ClientVersion())}};
}

TEST_F(QelGmHandshakeTest, TheFormCarriesEveryConditionalFieldInOrderAndAHostileNameArrivesIntact) {
  QelGm::CreateModules();
  // The characters &, =, + and % have a meaning in form text, so the name would split the field or
  // change unless it is encoded. The quotes and the line break test the JSON layer beneath, and
  // the two hex bytes are one UTF-8 letter.
  const std::string hostile = "Ann & \"Bob\"=100%+ \xC3\xBC<x>\n;a=b";
  PlayerData::SetPlayerName(hostile);
  // Added as 12 and then 7 and expected as "12,7", which shows that the ids keep the list's order
  // and are not sorted.
  QelPlayerData::LeagueIds().Add(12);
  QelPlayerData::LeagueIds().Add(7);
  PlayerData::SetLeagueReady(false);
  QelPlayerData::AdvertisingId = "ad-id";
  QelPlayerData::CrossPromotionId = "promo-7";
  // Empty values are not treated alike: an empty cross-promotion source is still sent as an empty
  // field, an empty RefSource becomes "Organic", and an empty RefAdGroup drops its field from the
  // form.
  QelPlayerData::CrossPromotionSource = "";
  QelPlayerData::RefSource = "";
  QelPlayerData::SetAttributionId("adj-1");
  QelPlayerData::RefCampaign = "spring sale";
  QelPlayerData::RefAdGroup = "";
  QelPlayerData::RefCreative = "banner/2";
  QelGm::Initialize();
  ASSERT_TRUE(RunUntil([] { return QelGm::IsInitialized(); }, 5.0));

  ASSERT_EQ(Attempts(), 1u);
  testing_support::ReceivedRequest request = backend.RequestsTo(kPath)[0];
  EXPECT_EQ(request.method, "POST");
  Fields expected = AlwaysSentHead();
  Fields tail = {{"leaderboards", "12,7"},
                 {"notReadyForLb", ""},
                 {"lbPlayerData", ProfileText()},
                 {"advertiserId", "ad-id"},
                 {"crossPromotionId", "promo-7"},
                 {"crossPromotionSource", ""},
                 {"refSource", "Organic"},
                 {"adjustId", "adj-1"},
                 {"refCampaign", "spring sale"},
                 {"refCreative", "banner/2"}};
  expected.insert(expected.end(), tail.begin(), tail.end());
  EXPECT_EQ(request.fields, expected);
  // Index 11 follows from the nine head fields at 0 to 8, the leaderboards at 9 and notReadyForLb
  // at 10. Parsing the text again shows that the name survived both the JSON and the form
  // encoding.
  auto profile = engine::json::Parse(request.fields[11].second);
  ASSERT_TRUE(profile && profile.value->IsObject());
  EXPECT_EQ(profile.value->Find("playerName")->AsString(), hostile) << request.fields[11].second;
}

// With no league ids, the league marked ready and no promotion or attribution values, the form
// shrinks to the nine head fields plus the profile and the source, eleven in all. Comparing whole
// lists also catches a field too many.
TEST_F(QelGmHandshakeTest, WithoutLeaguesPromotionOrAttributionOnlyTheAlwaysSentFieldsGo) {
  QelGm::CreateModules();
  PlayerData::SetLeagueReady(true);
  QelPlayerData::RefSource = "Social";
  QelGm::Initialize();
  ASSERT_TRUE(RunUntil([] { return QelGm::IsInitialized(); }, 5.0));
  Fields expected = AlwaysSentHead();
  expected.emplace_back("lbPlayerData", ProfileText());
  expected.emplace_back("refSource", "Social");
  EXPECT_EQ(backend.RequestsTo(kPath).at(0).fields, expected);
}

TEST_F(QelGmHandshakeTest, AReplyWithinTwoSecondsShowsNoOverlayAndALaterOneShowsItFromTwoSecondsUntilTheReply) {
  QelGm::CreateModules();
  Follow();
  backend.AnswerLate(kPath, 3000);
  engine::Time::SetTimeScale(0.0f);  // a paused game still shows the wait in real time
  QelGm::Initialize();
  ASSERT_TRUE(RunUntil([] { return QelGm::IsInitialized(); }, 5.0));
  Run(0.1);
  ASSERT_EQ(Moments(), (Strings{"overlay opened", "initialized", "overlay closed"}));
  // The overlay is timed by the virtual clock, so one frame is tolerance enough; the reply depends
  // on the server's real delay and gets half a second.
  EXPECT_NEAR(timeline[0].second, 2.0, kFrame);
  EXPECT_NEAR(timeline[1].second, 3.0, 0.5);
  // Exact equality of doubles is meant here: both moments are stamped within one frame, in which
  // Now() gives the same value.
  EXPECT_EQ(timeline[2].second, timeline[1].second) << "closed with the reply";
  EXPECT_TRUE(recorder.Contains(LogType::Info, "Received initialization response."));
}

TEST_F(QelGmHandshakeTest, AReplyAfterOneSecondShowsNoOverlay) {
  QelGm::CreateModules();
  Follow();
  backend.AnswerLate(kPath, 1000);
  QelGm::Initialize();
  ASSERT_TRUE(RunUntil([] { return QelGm::IsInitialized(); }, 5.0));
  // Runs on to about four seconds, well past the two-second mark, so an overlay timer that
  // outlived the reply would show up in the timeline.
  Run(3.0);
  ASSERT_EQ(Moments(), Strings{"initialized"});
  EXPECT_NEAR(timeline[0].second, 1.0, 0.5);
}

TEST_F(QelGmHandshakeTest, AFirstAttemptUnansweredTimesOutAfterFiveSecondsAndClosesItsOverlay) {
  QelGm::CreateModules();
  Follow();
  // An answer due after eight seconds loses to the five-second time-out, so the attempt ends
  // without a response.
  backend.AnswerLate(kPath, 8000);
  QelGm::Initialize();
  ASSERT_TRUE(RunUntil([] { return QelGm::HasFailedOnce(); }, 8.0));
  Run(0.1);
  ASSERT_EQ(Moments(), (Strings{"overlay opened", "failed", "overlay closed"}));
  EXPECT_NEAR(timeline[0].second, 2.0, kFrame);
  EXPECT_NEAR(timeline[1].second, 5.0, 0.5);
  EXPECT_EQ(timeline[2].second, timeline[1].second) << "closed with the failure";
  // The doubled backslashes make the expected text hold a backslash and an n, not a line break.
  // Response code 0 marks an attempt that got no answer.
  EXPECT_TRUE(recorder.Contains(LogType::Error, "Initialization FAILED!\\nresponseCode: 0\\nerror: "));
}

TEST_F(QelGmHandshakeTest, AFailureIsRetriedTenSecondsLaterWithATenSecondTimeOutAndNoOverlay) {
  QelGm::CreateModules();
  Follow();
  backend.FailWithStatus(kPath, 500);
  QelGm::Initialize();
  ASSERT_TRUE(RunUntil([] { return QelGm::HasFailedOnce(); }, 1.0));
  EXPECT_TRUE(recorder.Contains(LogType::Error, "Initialization FAILED!\\nresponseCode: 500\\nerror: \\ntext: {"));
  // Status 200 lifts the failure set above, and the 14-second delay makes the second attempt
  // outlast its ten-second time-out.
  backend.FailWithStatus(kPath, 200);
  backend.AnswerLate(kPath, 14000);
  // Stops 0.2 seconds short of the retry, so a second request by now would mean the wait is
  // shorter than ten seconds.
  Run(9.8);
  EXPECT_EQ(Attempts(), 1u);
  // The retry leaves about 0.2 seconds into this wait and times out ten seconds later, so 12
  // seconds are enough. If it kept the first attempt's five-second limit, the gap checked below
  // would be 15 seconds and not 20. An overlay would also bring the list to two entries early and
  // then fail the check of the moments.
  ASSERT_TRUE(RunUntil([this] { return timeline.size() == 2; }, 12.0)) << "the second attempt times out";
  EXPECT_EQ(Attempts(), 2u);
  backend.AnswerLate(kPath, 0);
  ASSERT_TRUE(RunUntil([] { return QelGm::IsInitialized(); }, 11.0));
  EXPECT_EQ(Attempts(), 3u);
  ASSERT_EQ(Moments(), (Strings{"failed", "failed", "initialized"})) << "no overlay ever opened";
  EXPECT_LT(timeline[0].second, 0.5);
  EXPECT_NEAR(timeline[1].second, timeline[0].second + 20.0, 0.5) << "10 s to the retry, 10 s of time-out";
  EXPECT_NEAR(timeline[2].second, timeline[1].second + 10.0, 0.5);
}

TEST_F(QelGmHandshakeTest, ASuccessRunsTheWaitingHandlersInTheFacadesOrderAndEndsTheAttempts) {
  Object reply = LoopbackBackend::DefaultHandshakeReply();
  reply.Set("countryCode", "DE");
  reply.Set("crossPromotion", Object{});
  // The settings travel as a string that holds JSON of its own, not as a nested object, so they
  // are parsed in a second pass.
  reply.Set("gameSettings", R"({"appStoreId":"com.example.order","trackProgress":true,"liveTuneEnabled":true})");
  backend.AddPath(kPath, reply);
  Strings order;
  // Cross promotion is asked whether it has the reply and not whether it is initialized, because
  // it stays uninitialized here while promotion is off.
  auto modulesDone = [] {
    return std::vector<bool>{QelGm::Reporting()->IsInitialized(), QelGm::CrossPromotion()->HasHandshakeReply(),
                             QelGm::PlayerProgress()->IsInitialized(), QelGm::Leaderboard()->IsInitialized(),
                             QelGm::Rewards()->IsInitialized()};
  };
  // Waiting handlers run in the order they were registered, so this one comes ahead of the modules
  // and the one added after CreateModules comes behind them. It already sees the reply's store id,
  // which means the settings are applied before the first handler runs.
  QelGm::DoAfterInitialized([&] {
    order.push_back("before the modules; store id " + GameConfig::Instance().RemoteGameSettings.AppStoreId());
  });
  QelGm::CreateModules();
  QelGm::DoAfterInitialized([&] {
    order.push_back("after the modules; region " + PlayerData::PlayerRegion());
    EXPECT_EQ(modulesDone(), std::vector<bool>(5, true));
  });
  EXPECT_NE(QelGm::LiveTune(), nullptr);
  EXPECT_EQ(modulesDone(), std::vector<bool>(5, false));
  QelGm::Initialize();
  ASSERT_TRUE(RunUntil([] { return QelGm::IsInitialized(); }, 5.0));
  EXPECT_EQ(order, (Strings{"before the modules; store id com.example.order", "after the modules; region DE"}));
  Strings modules;
  // The modules' order is read from the warnings that carry their bracketed names. A module that
  // logged two such lines would appear twice and fail the comparison.
  for (const std::string& line : recorder.Messages(LogType::Warning)) {
    for (const char* name : {"[QelGmReporting]", "[QelGmCrossPromotion]", "[QelGmPlayerProgress]",
                             "[QelGmLeaderboard]", "[QelGmRewards]"}) {
      if (line.find(name) != std::string::npos) modules.push_back(name);
    }
  }
  EXPECT_EQ(modules, (Strings{"[QelGmReporting]", "[QelGmCrossPromotion]", "[QelGmPlayerProgress]",
                              "[QelGmLeaderboard]", "[QelGmRewards]"}));
  EXPECT_TRUE(QelGm::PlayerProgress()->IsTrackProgressActive());
  EXPECT_FALSE(Qelvane::Plugins::QelGameMaster::QelGmCrossPromotion::IsInitialized())
      << "the default game settings keep promotion off";
  EXPECT_TRUE(QelGm::LiveTune()->IsLiveTuneEnabled());
  // Three retry intervals of ten seconds, so an attempt still scheduled after the success would be
  // counted.
  Run(30.0);
  EXPECT_EQ(Attempts(), 1u) << "no attempt follows a success";
  QelGm::CreateModules();
  EXPECT_TRUE(recorder.Contains(LogType::Error, "The backend modules exist already"));
}

TEST_F(QelGmHandshakeTest, MalformedRepliesAreFailedAttemptsThatAreRetriedUntilAGoodOne) {
  QelGm::CreateModules();
  int failed = 0;
  auto failures = QelGm::InitializationFailed().Subscribe([&] { ++failed; });
  // Nesting this deep would exhaust the stack of a parser that recurses without a limit. The
  // second text is valid JSON on the outside and keeps its 5000 brackets inside the settings
  // string, so they are met only when the settings themselves are parsed.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  const std::string deepObject = R"({"ServerReturnCode":0,"playerId":5,"gameSettings":")" +
                                 std::string(5000, '[') + R"("})";
  // Fifteen replies that must fail. The player id has to be a non-zero integer written as one, so
  // "5", 5.0, 0 and numbers beyond 64 bits are refused, and the settings have to be a string with
  // readable JSON in it.
  const std::vector<std::string> bodies = {
      "not json at all",
      "",
      deep,
      R"([{"ServerReturnCode":0,"playerId":5}])",
      R"({"ServerReturnCode":[0],"playerId":5,"gameSettings":"{}"})",
      R"({"ServerReturnCode":0,"playerId":"5","gameSettings":"{}"})",
      R"({"ServerReturnCode":0,"playerId":5.0,"gameSettings":"{}"})",
      R"({"ServerReturnCode":0,"playerId":0,"gameSettings":"{}"})",
      R"({"ServerReturnCode":0,"gameSettings":"{}"})",
      R"({"ServerReturnCode":0,"playerId":123456789012345678901234567890,"gameSettings":"{}"})",
      R"({"ServerReturnCode":0,"playerId":1e308,"gameSettings":"{}"})",
      R"({"ServerReturnCode":99999999999999999999,"playerId":5,"gameSettings":"{}"})",
      R"({"ServerReturnCode":0,"playerId":5,"gameSettings":"garbage"})",
      R"({"ServerReturnCode":0,"playerId":5,"gameSettings":17})",
      deepObject,
  };
  for (size_t i = 0; i < bodies.size(); ++i) {
    SCOPED_TRACE("reply " + std::to_string(i) + ": " + bodies[i].substr(0, 80));
    // The body must be in place before the attempt that fetches it: the first before Initialize,
    // the others during the ten-second wait after the previous failure. That wait is why the limit
    // below is 12 seconds.
    backend.ReturnRawBody(kPath, bodies[i]);
    if (i == 0) QelGm::Initialize();
    ASSERT_TRUE(RunUntil([&] { return failed == static_cast<int>(i) + 1; }, 12.0));
    EXPECT_FALSE(QelGm::IsInitialized());
  }
  Object good = LoopbackBackend::DefaultHandshakeReply();
  // These two members are wrong but not essential: each costs an error line and the handshake
  // still succeeds.
  good.Set("serverTime", "soon");
  good.Set("abTestId", "x");
  backend.ReturnRawBody(kPath, engine::json::Dump(good));
  ASSERT_TRUE(RunUntil([] { return QelGm::IsInitialized(); }, 12.0));
  // This is 2^53 + 1, the smallest positive integer a double cannot hold. An id that passed
  // through a double would come out as 9007199254740992.
  EXPECT_EQ(QelGm::PlayerId(), 9007199254740993);
  EXPECT_EQ(Attempts(), bodies.size() + 1);
  EXPECT_TRUE(recorder.Contains(LogType::Error, "\"serverTime\" is not an integer"));
  EXPECT_TRUE(recorder.Contains(LogType::Error, "\"abTestId\" is no 32-bit integer"));
}

TEST_F(QelGmHandshakeTest, TheAbTestGroupIsTakenOnlyBesideAnAbTestId) {
  struct Case {
    const char* members;
    int id;
    int group;
  };
  // This test creates no modules, so it initializes the player stats itself; the player data's
  // load waits for them.
  QelGmPlayerStats::Initialize();
  for (const Case& c : {Case{R"("abTestGroup":3)", 1, 2}, Case{R"("abTestId":9)", 9, 2},
                        Case{R"("abTestId":9,"abTestGroup":4)", 9, 4}}) {
    SCOPED_TRACE(c.members);
    // Both values are put back for each case, or the 9 stored by the second case would hide a
    // missing write in the third.
    QelPlayerData::SetAbTestId(1);
    QelPlayerData::SetAbTestGroup(2);
    std::string text = std::string(R"({"playerId":5,"gameSettings":"{}",)") + c.members + "}";
    QelGm::CompleteHandshake(engine::json::Parse(text).value->AsObject());
    EXPECT_EQ(QelPlayerData::AbTestId(), c.id);
    EXPECT_EQ(QelPlayerData::AbTestGroup(), c.group);
  }
}

TEST_F(QelGmHandshakeTest, AStatus500WithAPassingBodyFailsAndFailuresInARowShareOneRetry) {
  QelGm::CreateModules();
  Follow();
  const std::string passing = engine::json::Dump(LoopbackBackend::DefaultHandshakeReply());
  // Three failures are handed over with no request behind them: an error status outweighs a
  // passing body, a refused connection has no body, and an empty object carries no return code.
  EXPECT_FALSE(QelGm::HandleInitializeResponse(500, passing));
  EXPECT_FALSE(QelGm::HandleInitializeResponse(0, "", "Connection refused"));
  EXPECT_FALSE(QelGm::HandleInitializeResponse(200, "{}"));
  EXPECT_TRUE(QelGm::HasFailedOnce());
  EXPECT_FALSE(QelGm::IsInitialized());
  EXPECT_TRUE(
      recorder.Contains(LogType::Error, "Initialization FAILED!\\nresponseCode: 0\\nerror: Connection refused"));
  Run(9.9);
  EXPECT_EQ(Attempts(), 0u);
  ASSERT_TRUE(RunUntil([] { return QelGm::IsInitialized(); }, 2.0));
  // Covers two more ten-second waits, so a retry queued separately for one of the other failures
  // would raise the count.
  Run(25.0);
  EXPECT_EQ(Attempts(), 1u) << "one retry for the three failures";
  EXPECT_EQ(Moments(), (Strings{"failed", "failed", "failed", "initialized"}));
}

engine::DeviceServices OfflineAtFirst(engine::FixedReachability*& reachability) {
  // The services take ownership, and the raw pointer handed out lets the test change the
  // reachability after the move. It is valid only while the installed services keep the object.
  auto fixed = std::make_unique<engine::FixedReachability>(engine::NetworkReachability::NotReachable);
  reachability = fixed.get();
  engine::DeviceServices services;
  services.reachability = std::move(fixed);
  return services;
}

// A launch without a connection, on a device that has cached remote settings; the root starts the handshake once a
// connection is there.
class QelGmOfflineLaunchTest : public QelGmHandshakeTest {
 protected:
  QelGmOfflineLaunchTest() : QelGmHandshakeTest(OfflineAtFirst(reachability), R"({"psRewardCooldown":90})") {
    QelGm::CreateModules();
    // Registered while there is no connection, so the handshake stays pending until the
    // reachability changes.
    Qelvane::Controllers::InternetConnectionController::DoAfterConnectionAvailable([] { QelGm::Initialize(); });
  }

  // Set while the base is built, so it has no initialiser of its own.
  engine::FixedReachability* reachability;
};

TEST_F(QelGmOfflineLaunchTest, TheCachedSettingsStandInWithoutARequestAndTheHandshakeStartsWithTheConnection) {
  // Longer than two retry intervals, so a handshake that had started offline and was being
  // repeated would have reached the backend by now.
  Run(20.0);
  EXPECT_TRUE(QelGm::RemoteSettings().IsInitialized()) << "the cached settings stand in";
  EXPECT_EQ(Attempts(), 0u);
  EXPECT_FALSE(QelGm::IsInitialized());
  // Changing the reachability is the only trigger; the waiting handler from the constructor then
  // calls Initialize.
  reachability->Set(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  ASSERT_TRUE(RunUntil([] { return QelGm::IsInitialized(); }, 3.0));
  EXPECT_EQ(Attempts(), 1u);
}

}  // namespace
