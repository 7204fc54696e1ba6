/*
 * Runs the leaderboard module that the game master hands out against a loopback HTTP backend, and
 * checks what goes over the wire and what comes back to the caller. The shared fixture makes the
 * handshake, waits until the traffic of the launch has ended and then starts the module's
 * coroutines, stepping the simulation until their callbacks come. The cases cover the handshake
 * with the boards switched on and off, the form fields of the three requests, the queue of
 * increases that are sent again, and replies that do not read. Each case must bring the game up
 * before it asks for the module.
 */
#include "leagues/QelGmLeaderboard.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/gm/QelGm.h"
#include "core/models/QelPlayerData.h"
#include "economy/RewardDTO.h"
#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "engine/json/Value.h"
#include "engine/net/HttpClient.h"
#include "framework/coroutine/CoroutineController.h"
#include "framework/log/QelLog.h"
#include "framework/utility/ObservableList.h"
#include "leagues/LeaderboardController.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/LoopbackBackend.h"
#include "tests/support/PlayerDataRun.h"

namespace {

using engine::LogType;
using Game::Scripts::Controllers::LeaderboardController;
using Qelvane::Models::QelPlayerData;
using Qelvane::Plugins::QelCoroutine::CoroutineController;
using Qelvane::Plugins::QelGameMaster::QelGm;
using Qelvane::Plugins::QelLeaderboard::IncreaseScoreRankingDTO;
using Qelvane::Plugins::QelLeaderboard::LeaderboardDTO;
using Qelvane::Plugins::QelLeaderboard::QelGmLeaderboard;
using Qelvane::Plugins::QelLeaderboard::RankingDTO;
using testing_support::LoopbackBackend;
using Fields = std::vector<std::pair<std::string, std::string>>;
using IncreaseAnswer = std::pair<std::optional<std::vector<IncreaseScoreRankingDTO>>, bool>;

// This is 2 to the power 53 plus 1, the first whole number a double cannot hold; an id that passed
// through a double would come out ending in 992 and the form checks would fail.
constexpr const char* kPlayerId = "9007199254740993";
constexpr const char* kIncrease = LoopbackBackend::kIncreaseScorePath;

class LeaderboardBackend : public ::testing::Test {
 protected:
  // The handshake brings rewards and the backend's boards; online, so score increases go out.
  void BringUp(bool leaderboardsOn) {
    Qelvane::Plugins::QelLog::QelLog::IsDebugModeOn = true;
    engine::json::Object reply = LoopbackBackend::DefaultHandshakeReply();
    reply.Set("rewards", R"([{"sourceType":1,"sourceId":5,"reward":"{\"mode\":2,\"rank\":1,\"soft\":300}"}])");
    reply.Set("leaderboards", backend.LeaderboardsText());
    // Only the off case writes the setting; with an empty object the module has to take
    // leaderboards as enabled.
    reply.Set("settings", leaderboardsOn ? "{}" : R"({"leaderboardEnabled":false})");
    backend.AddPath(LoopbackBackend::kInitializePath, reply);
    engine::Device::Install(engine::DesktopDeviceServices({}, engine::ReachabilityMode::Online));
    engine::GameObject::Create("Leagues")->AddComponent<LeaderboardController>();
    run.BringUp();
    run.sim.StepFrames(3);
    QelGm::Initialize();
    ASSERT_TRUE(run.sim.StepUntil([] { return QelGm::IsInitialized(); }, std::chrono::seconds(5)));
    // The league client's own first ranking request.
    run.sim.StepFrames(3);
    // Requests still open here would fall into the counts that the tests take later, so the helper
    // ends with nothing in flight.
    ASSERT_TRUE(WaitFor([&] { return !client.HasRequestsInFlight(); }));
  }

  QelGmLeaderboard& Module() { return *QelGm::Leaderboard(); }

  bool WaitFor(const std::function<bool()>& done) { return run.sim.StepUntil(done, std::chrono::seconds(5)); }

  // Starts the coroutine and steps the simulation until the callback has stored its two values, so
  // a test can use the result like that of a plain call. With no answer in time the expectation
  // fails and the caller gets no rankings and false.
  IncreaseAnswer Increase(int delta, std::vector<int> ids) {
    std::optional<IncreaseAnswer> answer;
    CoroutineController::StartCoroutine(Module().IncreaseScore(
        [&](auto rankings, bool queued) { answer.emplace(std::move(rankings), queued); }, delta, std::move(ids)));
    EXPECT_TRUE(WaitFor([&] { return answer.has_value(); }));
    return answer.value_or(IncreaseAnswer{std::nullopt, false});
  }

  // Reads the last field of each posted form, which holds as long as deltaScore ends the form, as
  // the test of the field order demands. First sends and repeats are both in the list, in the
  // order they were made.
  std::vector<std::string> SentDeltas() const {
    std::vector<std::string> deltas;
    for (const auto& request : backend.RequestsTo(kIncrease)) deltas.push_back(request.fields.back().second);
    return deltas;
  }

  testing_support::LogRecorder recorder;
  testing_support::PlayerDataRun run;
  LoopbackBackend backend;
  engine::HttpClient client{run.sim.engine, engine::HttpClientDesc{backend.BaseUrl()}};
};

class QelGmLeaderboardHandshakeTest : public LeaderboardBackend, public ::testing::WithParamInterface<bool> {};

TEST_P(QelGmLeaderboardHandshakeTest, TakesTheHandshakeOnlyWithLeaderboardsOnAndTheRewardsArriveEitherWay) {
  BringUp(GetParam());
  EXPECT_EQ(Module().IsInitialized(), GetParam());
  ASSERT_EQ(QelPlayerData::UnclaimedRewards().Count(), 1) << "the rewards module reads them itself too";
  EXPECT_EQ(QelPlayerData::UnclaimedRewards()[0].GetId(), "1:5");
  EXPECT_EQ(LeaderboardController::Instance()->IsInitialized(), GetParam()) << "the boards reach the league client";
  EXPECT_EQ(QelPlayerData::LeagueIds().Items(), GetParam() ? std::vector<int>({14, 13, 12}) : std::vector<int>{});
  if (GetParam()) {
    EXPECT_TRUE(recorder.Contains(LogType::Info, "Incoming LB id:12, mode: 2, Expires:01/08/2026 00:00:00"));
    return;
  }
  // Switched off, a failed increase is never sent again: the loop did not start.
  backend.FailWithStatus(kIncrease, 500);
  // The 500 makes the answer say queued even with leaderboards off; only the loop that would empty
  // the queue is absent.
  EXPECT_TRUE(Increase(3, {12}).second);
  // Eleven seconds is longer than two of the loop's five-second waits, so a running loop would
  // have posted again by now.
  run.sim.StepSeconds(11.0);
  EXPECT_EQ(backend.RequestsTo(kIncrease).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(LeaderboardsOnAndOff, QelGmLeaderboardHandshakeTest, ::testing::Bool());

class QelGmLeaderboardFormTest : public LeaderboardBackend, public ::testing::WithParamInterface<bool> {};

TEST_P(QelGmLeaderboardFormTest, TheThreeRequestsSendTheirFieldsInOrder) {
  BringUp(true);
  const std::vector<int> ids = GetParam() ? std::vector<int>{12, 13, 14} : std::vector<int>{};
  const std::string idText = GetParam() ? "12,13,14" : "";
  const size_t refreshesBefore = backend.RequestsTo(LoopbackBackend::kRefreshLeaderboardPath).size();
  const size_t rankingsBefore = backend.RequestsTo(LoopbackBackend::kRankingListPath).size();
  bool refreshed = false;
  bool ranked = false;
  CoroutineController::StartCoroutine(
      Module().RefreshLeaderboardData([&](std::optional<std::vector<LeaderboardDTO>>) { refreshed = true; }, ids));
  CoroutineController::StartCoroutine(
      Module().GetRankingList([&](std::optional<std::vector<RankingDTO>>) { ranked = true; }, ids));
  ASSERT_TRUE(WaitFor([&] { return refreshed && ranked; }));
  Increase(3, ids);

  const auto refresh = backend.RequestsTo(LoopbackBackend::kRefreshLeaderboardPath);
  const auto ranking = backend.RequestsTo(LoopbackBackend::kRankingListPath);
  const auto increase = backend.RequestsTo(kIncrease);
  ASSERT_EQ(refresh.size(), refreshesBefore + 1);
  ASSERT_EQ(ranking.size(), rankingsBefore + 1);
  ASSERT_EQ(increase.size(), 1u);
  ASSERT_GE(refresh.back().fields.size(), 4u);
  // The text is taken from the request itself because only its start and the missing id are fixed
  // here; the same text must then turn up as playerData in the increase.
  const std::string profile = refresh.back().fields[3].second;
  EXPECT_EQ(profile.rfind(R"({"region":"DE","playerName":)", 0), 0u) << "the Regional board's region, not the saved code";
  EXPECT_EQ(profile.find("playerId"), std::string::npos) << "the profile text never carries the id";
  Fields expectedRefresh{{"playerId", kPlayerId}, {"gameId", "28"}, {"countryCode", "NaN"}, {"lbPlayerData", profile}};
  // The other two requests differ from this one: without ids they still send the field, with an
  // empty value.
  if (GetParam()) expectedRefresh.emplace_back("leaderboards", idText);
  EXPECT_EQ(refresh.back().fields, expectedRefresh) << "no ids: no \"leaderboards\" field at all";
  EXPECT_EQ(ranking.back().fields, (Fields{{"playerId", kPlayerId}, {"gameId", "28"}, {"leaderboards", idText}}));
  EXPECT_EQ(increase.back().fields, (Fields{{"playerId", kPlayerId},
                                            {"gameId", "28"},
                                            {"leaderboards", idText},
                                            {"playerData", profile},
                                            {"deltaScore", "3"}}));
}

INSTANTIATE_TEST_SUITE_P(NoIdsAndThreeIds, QelGmLeaderboardFormTest, ::testing::Bool());

class QelGmLeaderboardResendTest : public LeaderboardBackend {};

// A 400 is an answer to the increase and ends it, while 500, 503 and a dead connection leave open
// whether it was booked, so those are kept. The queue grows 0, 1, 2 over the three cases and
// reaches 3 with the unreachable server.
TEST_F(QelGmLeaderboardResendTest, OnlyIncreasesTheBackendMayNotHaveSeenAreQueued) {
  BringUp(true);
  const struct {
    int status;
    bool queued;
  } cases[] = {{400, false}, {500, true}, {503, true}};
  size_t expectedQueue = 0;
  for (const auto& c : cases) {
    backend.FailWithStatus(kIncrease, c.status);
    const IncreaseAnswer answer = Increase(3, {12});
    EXPECT_FALSE(answer.first.has_value()) << c.status;
    EXPECT_EQ(answer.second, c.queued) << c.status;
    if (c.queued) ++expectedQueue;
    EXPECT_EQ(Module().NonSentRequests().size(), expectedQueue) << c.status;
  }
  // No server at all answers with status 0.
  client.SetBaseUrl("http://127.0.0.1:1");
  EXPECT_TRUE(Increase(3, {12}).second);
  EXPECT_EQ(Module().NonSentRequests().size(), expectedQueue + 1);
  EXPECT_TRUE(recorder.Contains(LogType::Info, "Should Resend webRequest: True"));
  EXPECT_TRUE(recorder.Contains(LogType::Info, "Should Resend webRequest: False"));
}

TEST_F(QelGmLeaderboardResendTest, AQueuedIncreaseAnswered503BlocksTheOnesBehindItUntilItGoesThrough) {
  BringUp(true);
  backend.FailWithStatus(kIncrease, 500);
  Increase(3, {12});
  Increase(6, {12});
  ASSERT_EQ(Module().NonSentRequests().size(), 2u);
  backend.FailWithStatus(kIncrease, 503);
  // Three passes of the loop, five seconds of game time apart, each posting the head only.
  ASSERT_TRUE(WaitFor([&] { return SentDeltas().size() >= 5 && !client.HasRequestsInFlight(); }));
  // The first 3 and 6 are the direct sends answered 500; the other three are repeats of the head.
  // A pass that went on after the 503 would put another 6 among them.
  EXPECT_EQ(SentDeltas(), (std::vector<std::string>{"3", "6", "3", "3", "3"}));
  ASSERT_EQ(Module().NonSentRequests().size(), 2u);

  backend.FailWithStatus(kIncrease, 200);
  ASSERT_TRUE(WaitFor([&] { return Module().NonSentRequests().empty(); }));
  EXPECT_EQ(SentDeltas().back(), "6") << "the head went through first";
  // 3 plus 6: the posts answered with an error added nothing, and each delta was booked once.
  EXPECT_EQ(backend.LeagueScore(9007199254740993, 12), 9);
  // Entry 1 is the first send of the 6 and the last entry its repeat, so equal fields mean the
  // queued form is posted again with the values it had.
  EXPECT_EQ(backend.RequestsTo(kIncrease).back().fields, backend.RequestsTo(kIncrease)[1].fields)
      << "the very form that was sent";
}

TEST_F(QelGmLeaderboardResendTest, AQueuedIncreaseAnswered400LeavesTheQueue) {
  BringUp(true);
  backend.FailWithStatus(kIncrease, 500);
  Increase(3, {12});
  backend.FailWithStatus(kIncrease, 400);
  ASSERT_TRUE(WaitFor([&] { return Module().NonSentRequests().empty(); }));
  EXPECT_EQ(backend.RequestsTo(kIncrease).size(), 2u);
}

TEST_F(QelGmLeaderboardResendTest, RepliesThatDoNotReadGiveNothingAndAreNotQueued) {
  BringUp(true);
  // Valid JSON under status 200, but with a number where the rankings belong. The backend did
  // answer, so a repeat could book the score twice.
  backend.ReturnRawBody(kIncrease, R"({"leaderboards":3})");
  const IncreaseAnswer answer = Increase(3, {12});
  EXPECT_FALSE(answer.first.has_value());
  EXPECT_FALSE(answer.second);
  EXPECT_TRUE(Module().NonSentRequests().empty());
  // The expected text holds a backslash and the letter n, two characters, not a line break.
  EXPECT_TRUE(recorder.Contains(LogType::Error, "IncreaseScore response is invalid\\nResponse Code: 200\\n"));

  // Rewards are taken from a refresh reply even when it has no boards.
  backend.ReturnRawBody(LoopbackBackend::kRefreshLeaderboardPath,
                        R"({"rewards":"[{\"sourceType\":1,\"sourceId\":9,\"reward\":\"{\\\"mode\\\":0,\\\"rank\\\":2,\\\"soft\\\":50}\"}]"})");
  // The outer optional tells whether the callback came, the inner one whether it brought boards; a
  // single optional could not tell waiting from an empty answer.
  std::optional<std::optional<std::vector<LeaderboardDTO>>> refreshed;
  CoroutineController::StartCoroutine(
      Module().RefreshLeaderboardData([&](std::optional<std::vector<LeaderboardDTO>> boards) { refreshed = boards; }, {}));
  ASSERT_TRUE(WaitFor([&] { return refreshed.has_value(); }));
  EXPECT_FALSE(refreshed->has_value());
  ASSERT_EQ(QelPlayerData::UnclaimedRewards().Count(), 2);
  EXPECT_EQ(QelPlayerData::UnclaimedRewards()[1].GetId(), "1:9");

  backend.ReturnRawBody(LoopbackBackend::kRankingListPath, "[{");
  std::optional<std::optional<std::vector<RankingDTO>>> ranked;
  CoroutineController::StartCoroutine(
      Module().GetRankingList([&](std::optional<std::vector<RankingDTO>> rankings) { ranked = rankings; }, {12}));
  ASSERT_TRUE(WaitFor([&] { return ranked.has_value(); }));
  EXPECT_FALSE(ranked->has_value());
  EXPECT_TRUE(recorder.Contains(LogType::Error, "Get Ranking List request failed.\\nResponse Code: 200\\nResult: [{"));
}

}  // namespace
