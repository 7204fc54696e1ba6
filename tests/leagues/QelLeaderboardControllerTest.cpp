/*
 * Drives the league client through whole board lifetimes against the loopback backend: boards
 * arrive, rankings are fetched and grow stale, boards expire and are refreshed, and score
 * increases are merged, stopped and sent again. The fixture launches the game first; a test then
 * hands over the boards itself, so that it can change what the backend holds beforehand. Time is
 * moved on by stepping the simulation, and settling lets open requests end before states are read.
 * The last two cases check the local score change and the sort on rows made by hand.
 */
#include "leagues/QelLeaderboardController.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "core/gm/QelGm.h"
#include "core/models/PlayerData.h"
#include "core/models/QelPlayerData.h"
#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "engine/json/Record.h"
#include "engine/net/HttpClient.h"
#include "framework/log/QelLog.h"
#include "framework/utility/QelJsonUtility.h"
#include "leagues/LeaderboardCollectionDTO.h"
#include "leagues/LeaderboardSort.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/LoopbackBackend.h"
#include "tests/support/PlayerDataRun.h"

namespace {

using engine::LogType;
using Game::Scripts::Models::PlayerData;
using Game::Scripts::Models::PlayerProfile;
using Qelvane::Models::QelPlayerData;
using Qelvane::Plugins::QelGameMaster::QelGm;
using namespace Qelvane::Plugins::QelLeaderboard;
using testing_support::LoopbackBackend;
using State = LeaderboardState;

constexpr int64_t kPlayer = 9007199254740993;
constexpr int64_t kServerStart = 1767225600000;  // the handshake's server time, ms
constexpr int64_t kWeek = int64_t{7} * 24 * 3600 * 1000;

PlayerProfile Ranked(int64_t id, uint32_t rank, uint32_t score) {
  PlayerProfile profile;
  profile.SetData(id, rank, score);
  return profile;
}

class QelLeaderboardControllerTest : public ::testing::Test {
 protected:
  // Uses EXPECT because ASSERT returns from its function and does not compile in a constructor. If
  // the handshake fails the test still runs, with the failure recorded.
  QelLeaderboardControllerTest() {
    Qelvane::Plugins::QelLog::QelLog::IsDebugModeOn = true;
    engine::Device::Install(engine::DesktopDeviceServices({}, engine::ReachabilityMode::Online));
    leagues = engine::GameObject::Create("Leagues")->AddComponent<QelLeaderboardController>();
    run.BringUp();
    run.sim.StepFrames(3);
    QelGm::Initialize();
    EXPECT_TRUE(run.sim.StepUntil([] { return QelGm::IsInitialized(); }, std::chrono::seconds(5)));
  }

  // The backend's boards as the handshake would bring them; the first rankings are fetched a step later.
  void SetCollection() {
    // The backend gives the bare list as text, while the record is read from an object, so the
    // list is first put under the "leaderboards" name.
    auto collection = engine::json::FromJson<LeaderboardCollectionDTO>(
        Qelvane::Plugins::Utility::QelJsonUtility::WrapAsObject("leaderboards", backend.LeaderboardsText()));
    ASSERT_TRUE(collection);
    leagues->SetLeaderboardCollection(collection.value->Leaderboards());
    Settle();
  }

  // The first frames give a coroutine the chance to open its request, without which the wait could
  // end before anything was sent; the last ones let the answer reach the boards.
  void Settle() {
    run.sim.StepFrames(3);
    ASSERT_TRUE(run.sim.StepUntil([&] { return !client.HasRequestsInFlight(); }, std::chrono::seconds(5)));
    run.sim.StepFrames(3);
  }

  bool WaitFor(const std::function<bool()>& done) { return run.sim.StepUntil(done, std::chrono::seconds(5)); }

  size_t Sent(const char* path) const { return backend.RequestsTo(path).size(); }

  // Dereferences the lookup without a check, so the mode must already have a board; call it after
  // the collection is set.
  Leaderboard& Board(LeaderboardModes mode) { return *leagues->GetLeaderboardByMode(static_cast<uint32_t>(mode)); }

  std::vector<std::string> SentDeltas() const {
    std::vector<std::string> deltas;
    for (const auto& request : backend.RequestsTo(LoopbackBackend::kIncreaseScorePath))
      deltas.push_back(request.fields.back().second);
    return deltas;
  }

  testing_support::LogRecorder recorder;
  testing_support::PlayerDataRun run;
  LoopbackBackend backend;
  // Takes the engine from run and the address from the backend, so it must stay declared after
  // both.
  engine::HttpClient client{run.sim.engine, engine::HttpClientDesc{backend.BaseUrl()}};
  QelLeaderboardController* leagues = nullptr;
};

TEST_F(QelLeaderboardControllerTest, TheCollectionMakesOneBoardPerRecordAndFetchesTheirRankings) {
  SetCollection();
  EXPECT_TRUE(leagues->IsInitialized());
  EXPECT_EQ(QelPlayerData::LeagueIds().Items(), (std::vector<int>{14, 13, 12}));
  EXPECT_EQ(leagues->GetLeaderboardIdByMode(2), 12);
  for (const auto& board : leagues->Leaderboards()) EXPECT_EQ(board->State(), State::Updated) << board->LeaderboardId();
  const Leaderboard& league = Board(LeaderboardModes::League);
  ASSERT_TRUE(league.RankingData());
  EXPECT_EQ(league.RankingData()->Players.size(), 4u) << "three bots and the player";
  EXPECT_EQ(PlayerData::LastKnownLeagueIndex(), 3);
  EXPECT_EQ(PlayerData::LastPlayedLeagueId(), 12);
  EXPECT_NEAR(league.RemainingSeconds, 7 * 24 * 3600.0, 5.0);
}

TEST_F(QelLeaderboardControllerTest, ARankingTurnsStaleAfterSixtySecondsAndANewerOneOfItsModeRestartsTheCount) {
  SetCollection();
  Leaderboard& regional = Board(LeaderboardModes::Regional);
  run.sim.StepSeconds(40.0);
  // Marked by hand, as the board's own count still has about 20 of its 60 seconds to run.
  regional.SetState(State::ToBeUpdated);
  leagues->UpdateRankingList({13});
  Settle();
  ASSERT_EQ(regional.State(), State::Updated);
  // Counted from the first rankings this is about second 70, past the League board's 60, but only
  // 30 after the newer Regional ranking.
  run.sim.StepSeconds(30.0);
  EXPECT_EQ(regional.State(), State::Updated) << "the count started again with the newer ranking";
  EXPECT_EQ(Board(LeaderboardModes::League).State(), State::ToBeUpdated) << "the League board's own count ran out";
  run.sim.StepSeconds(31.0);
  EXPECT_EQ(regional.State(), State::ToBeUpdated);
  EXPECT_TRUE(recorder.Contains(LogType::Error, "ToBeUPDATED!!!!!!"));
}

TEST_F(QelLeaderboardControllerTest, ABoardThatArrivesExpiredIsRefreshedEverySixtySecondsUntilFreshDataCome) {
  // Id 12, mode 2, with an expiry one second before the server's start time, so the board is over
  // when it arrives.
  backend.SetLeagueBoards({{12, 2, kServerStart - 1000}});
  SetCollection();
  Leaderboard& league = Board(LeaderboardModes::League);
  EXPECT_EQ(league.State(), State::Expired);
  const size_t before = Sent(LoopbackBackend::kRefreshLeaderboardPath);
  run.sim.StepSeconds(59.0);
  EXPECT_EQ(Sent(LoopbackBackend::kRefreshLeaderboardPath), before) << "not at once";
  run.sim.StepSeconds(2.0);
  Settle();
  EXPECT_EQ(Sent(LoopbackBackend::kRefreshLeaderboardPath), before + 1);
  EXPECT_EQ(league.State(), State::Expired) << "the answer is still expired";
  run.sim.StepSeconds(61.0);
  Settle();
  EXPECT_EQ(Sent(LoopbackBackend::kRefreshLeaderboardPath), before + 2);

  // An answer without any board: the board stays expired and the retries go on.
  backend.ReturnRawBody(LoopbackBackend::kRefreshLeaderboardPath, R"({"ServerReturnCode":0})");
  run.sim.StepSeconds(61.0);
  Settle();
  EXPECT_EQ(Sent(LoopbackBackend::kRefreshLeaderboardPath), before + 3);
  EXPECT_EQ(league.State(), State::Expired);

  backend.AddPath(LoopbackBackend::kRefreshLeaderboardPath, {});
  backend.ReturnRawBody(LoopbackBackend::kRefreshLeaderboardPath,
                        R"({"leaderboards":"[{\"id\":21,\"mode\":2,\"expiresOn\":)" +
                            std::to_string(kServerStart + kWeek) + R"(}]"})");
  run.sim.StepSeconds(61.0);
  Settle();
  // The reference taken at the start is still used here: the refresh gives the same object a new
  // id and does not replace it, so holders of the board need not look it up again.
  EXPECT_EQ(league.LeaderboardId(), 21) << "the refresh re-targets the mode's board";
  EXPECT_EQ(league.State(), State::NotInitialized);
  EXPECT_EQ(QelPlayerData::LeagueIds().Items(), (std::vector<int>{21}));
  const size_t fresh = Sent(LoopbackBackend::kRefreshLeaderboardPath);
  // Long enough for two more retries, had the wait not ended with the fresh board.
  run.sim.StepSeconds(130.0);
  EXPECT_EQ(Sent(LoopbackBackend::kRefreshLeaderboardPath), fresh) << "fresh data end the retries";
}

TEST_F(QelLeaderboardControllerTest, ABoardWhoseTimeRunsOutDuringPlayExpiresAndIsRefreshedAtOnce) {
  // The expiry lies 30 seconds after the server's start time, so the board arrives valid and the
  // 31 seconds stepped below carry it over its end.
  backend.SetLeagueBoards({{12, 2, kServerStart + 30 * 1000}});
  SetCollection();
  int expired = 0;
  engine::Subscription onExpired = QelLeaderboardController::LeaderboardExpired().Subscribe([&](Leaderboard&) { ++expired; });
  const size_t before = Sent(LoopbackBackend::kRefreshLeaderboardPath);
  run.sim.StepSeconds(31.0);
  EXPECT_EQ(expired, 1);
  EXPECT_TRUE(recorder.Contains(LogType::Info, "Leaderboard 12 is expired."));
  Settle();
  EXPECT_EQ(Sent(LoopbackBackend::kRefreshLeaderboardPath), before + 1);
}

// The three calls come without a frame between them. The 3 goes out, the 6 and the 1 are added up
// to 7 while it is open, and one second post carries them, so the backend ends at 3 + 7 = 10.
TEST_F(QelLeaderboardControllerTest, ASecondIncreaseWhileOneIsInFlightIsSentAfterIt) {
  SetCollection();
  backend.AnswerLate(LoopbackBackend::kIncreaseScorePath, 300);
  leagues->IncreaseScore(3, QelPlayerData::LeagueIds());
  leagues->IncreaseScore(6, QelPlayerData::LeagueIds());
  leagues->IncreaseScore(1, QelPlayerData::LeagueIds());
  EXPECT_EQ(Board(LeaderboardModes::League).State(), State::Pending);
  ASSERT_TRUE(WaitFor([&] { return SentDeltas().size() == 2 && !client.HasRequestsInFlight(); }));
  Settle();
  EXPECT_EQ(SentDeltas(), (std::vector<std::string>{"3", "7"}));
  EXPECT_EQ(backend.LeagueScore(kPlayer, 12), 10);
  EXPECT_EQ(Board(LeaderboardModes::League).State(), State::Updated);
  const auto& players = Board(LeaderboardModes::League).RankingData()->Players;
  EXPECT_EQ(players[Board(LeaderboardModes::League).GetPlayerIndexById(kPlayer)].Score(), 10u);
}

TEST_F(QelLeaderboardControllerTest, ARefreshAnswerSettlesTheBoardsOfTheRequestsItStopsAndSendsTheStoppedScoreAgain) {
  SetCollection();
  Leaderboard& regional = Board(LeaderboardModes::Regional);
  Leaderboard& general = Board(LeaderboardModes::General);
  // Subscribed after the setup has settled, so the lists hold only the changes this test causes.
  std::vector<State> regionalStates;
  std::vector<State> generalStates;
  engine::Subscription a = regional.StateChanged().Subscribe([&](int, State s) { regionalStates.push_back(s); });
  engine::Subscription b = general.StateChanged().Subscribe([&](int, State s) { generalStates.push_back(s); });
  // Both answers are held back so that the increase and the ranking are still open when the
  // refresh, which is not delayed, comes in.
  backend.AnswerLate(LoopbackBackend::kIncreaseScorePath, 1500);
  backend.AnswerLate(LoopbackBackend::kRankingListPath, 1500);
  leagues->IncreaseScore(3, std::vector<int>{13});
  general.SetState(State::ToBeUpdated);
  leagues->UpdateRankingList({14});
  std::vector<State> answered;
  regional.DoAfterUpdateTry([&](State state) { answered.push_back(state); });

  leagues->RefreshLeaderboards({});
  ASSERT_TRUE(WaitFor([&] { return !answered.empty(); }));
  EXPECT_EQ(answered, (std::vector<State>{State::UpdatedWithNoChange})) << "a stopped increase settles as a failed one";
  ASSERT_GE(generalStates.size(), 3u);
  EXPECT_EQ(generalStates[2], State::UpdateFailed) << "a stopped ranking, with an old ranking, settles as failed";
  backend.AnswerLate(LoopbackBackend::kIncreaseScorePath, 0);
  ASSERT_TRUE(WaitFor([&] { return SentDeltas().size() == 2 && regional.State() == State::Updated; }));
  EXPECT_EQ(SentDeltas(), (std::vector<std::string>{"3", "3"})) << "the stopped delta is sent again";
  // Field 2 is the list of ids. The first post named 13 alone, the repeat names each board of the
  // refresh.
  EXPECT_EQ(backend.RequestsTo(LoopbackBackend::kIncreaseScorePath).back().fields[2].second, "14,13,12")
      << "to the boards the refresh brought";
  // The state settles before the repeat makes the board pending again, so a waiting caller is
  // answered at the end of the first try and not held until the second.
  EXPECT_EQ(regionalStates, (std::vector<State>{State::Pending, State::UpdatedWithNoChange, State::Pending,
                                                State::Updated}));
}

TEST_F(QelLeaderboardControllerTest, PanelParametersAreEmptyUntilABoardIsReady) {
  SetCollection();
  Leaderboard& league = Board(LeaderboardModes::League);
  // A pending board still gives its mode, but no rows and no level, so a panel has to look at
  // Ready before it reads the rest.
  league.SetState(State::Pending);
  const std::vector<LeaderboardParams> pending = leagues->GetLeaderboardPanelParams({12});
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_FALSE(pending[0].Ready);
  EXPECT_EQ(pending[0].Mode, 2u);
  EXPECT_TRUE(pending[0].LeaderboardEntryData.empty());
  EXPECT_EQ(pending[0].LeagueLevel, 0u);
  league.SetState(State::UpdatedWithNoChange);
  const LeaderboardParams ready = leagues->GetLeaderboardPanelParams({12})[0];
  EXPECT_TRUE(ready.Ready);
  EXPECT_EQ(ready.LeaderboardEntryData.size(), 4u);
  EXPECT_EQ(ready.PlayerIndex, 3);
  EXPECT_EQ(ready.PromotionRank, 3);
  EXPECT_EQ(ready.LeagueLevel, 1u);

  int calls = 0;
  leagues->GetRankingLists([&](std::vector<LeaderboardParams>) { ++calls; }, 0, {});
  run.sim.StepFrames(5);
  EXPECT_EQ(calls, 0) << "no ids, no answer";
  std::vector<LeaderboardParams> got;
  leagues->GetRankingLists([&](std::vector<LeaderboardParams> params) { got = std::move(params); }, 3, {14, 13, 12});
  ASSERT_TRUE(WaitFor([&] { return got.size() == 3; }));
  EXPECT_TRUE(got[2].Ready);
  EXPECT_EQ(got[2].LeaderboardEntryData[0]->PlayerId, 1);

  // An unknown id gives a placeholder board instead of null, and the placeholder does not join the
  // controller's list.
  const std::shared_ptr<Leaderboard> missing = leagues->GetLeaderboardById(99);
  EXPECT_EQ(missing->State(), State::WaitingIdRefresh);
  EXPECT_EQ(leagues->Leaderboards().size(), 3u);
  EXPECT_TRUE(recorder.Contains(LogType::Error, "Leaderboard 99 does not exits!!"));
}

TEST_F(QelLeaderboardControllerTest, ALocalIncreaseMovesThePlayerUpAndTheRanksStayWithThePlaces) {
  Leaderboard board;
  LeaderboardData data;
  data.Id = 12;
  data.ExpiresOn = QelGm::ServerTimeNow().AddDays(7);
  board.UpdateLeaderboard(data);
  board.MutableRankingData() = LeaderboardRankingData{12, {Ranked(1, 1, 50), Ranked(2, 2, 40), Ranked(3, 3, 30),
                                                           Ranked(kPlayer, 4, 20)}, 0};
  leagues->IncreaseScoreLocal(board, 25, kPlayer);
  const auto& players = board.RankingData()->Players;
  // 20 + 25 = 45 puts the player between 50 and 40. The rows behind move down one and take the
  // rank of their new place, so player 2 goes from rank 2 to 3 and player 3 from 3 to 4.
  const std::vector<std::tuple<int64_t, uint32_t, uint32_t>> expected{
      {1, 1, 50}, {kPlayer, 2, 45}, {2, 3, 40}, {3, 4, 30}};
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(std::tuple(players[i].PlayerID(), players[i].Rank(), players[i].Score()), expected[i]) << i;

  // 45 - 60 would be -15; the score is unsigned, so without the lower limit it would wrap to
  // 4294967281.
  leagues->IncreaseScoreLocal(board, -60, kPlayer);
  EXPECT_EQ(board.RankingData()->Players.back().PlayerID(), kPlayer);
  EXPECT_EQ(board.RankingData()->Players.back().Score(), 0u) << "never below 0";

  leagues->IncreaseScoreLocal(board, 5, 77);
  EXPECT_TRUE(recorder.Contains(LogType::Error, "Can not find player (77) in leaderboard with id 12."));
}

// The 30 goes first and the three tens follow as 1, 2, 4, an order std::sort would not promise.
// Ranks are written anew from the place, so player 3 goes from rank 3 to 1.
TEST(LeaderboardSortTest, EqualScoresKeepTheirOrder) {
  std::vector<PlayerProfile> players{Ranked(1, 1, 10), Ranked(2, 2, 10), Ranked(3, 3, 30), Ranked(4, 4, 10)};
  LeaderboardSort::Sort(players);
  std::vector<int64_t> ids;
  for (const auto& p : players) ids.push_back(p.PlayerID());
  EXPECT_EQ(ids, (std::vector<int64_t>{3, 1, 2, 4}));
  for (size_t i = 0; i < players.size(); ++i) EXPECT_EQ(players[i].Rank(), i + 1);
}

}  // namespace
