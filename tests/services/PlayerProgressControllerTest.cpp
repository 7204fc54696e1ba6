/*
 * Checks how the start-up step and level steps are stored, sent and retried by comparing the exact
 * JSON. Match events go to the shared controller inside a simulated run, and the results are read
 * from the preference store or from the requests a loopback backend recorded. Without a handshake
 * the steps stay in the store, so the test that wants stored steps leaves it out and the others
 * call it before waiting for reports.
 */
#include "services/PlayerProgressController.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "core/gm/QelGm.h"
#include "core/models/PlayerData.h"
#include "core/models/QelPlayerData.h"
#include "engine/net/HttpClient.h"
#include "flow/MatchStatistics.h"
#include "services/QelGmPlayerProgress.h"
#include "tests/support/LoopbackBackend.h"
#include "tests/support/PlayerDataRun.h"

namespace {

using Game::Scripts::Controllers::PlayerProgressController;
using Game::Scripts::Models::MatchResultType;
using Game::Scripts::Models::MatchStatistics;
using Game::Scripts::Models::PlayerData;
using Qelvane::Models::QelPlayerData;
using Qelvane::Plugins::QelGameMaster::QelGm;
using Qelvane::Plugins::QelGameMaster::QelGmPlayerProgress;

constexpr const char* kPath = QelGmPlayerProgress::kUpdatePlayerProgressPath;
// What a first session left behind when the backend never answered: the start-up step and a won level 7.
constexpr const char* kLeftByAnOfflineSession =
    R"({"_keys":["GameStart1","L071"],"_values":[{"stepName":"GameStart","stepCount":1,"stepDuration":3,"status":1},)"
    R"({"stepName":"L07","stepCount":1,"stepDuration":2,"status":1}]})";

class PlayerProgressControllerTest : public ::testing::Test {
 protected:
  PlayerProgressControllerTest() { backend.AddPath(kPath, {}); }

  void Handshake() {
    QelGm::Initialize();
    ASSERT_TRUE(run.sim.StepUntil([] { return QelGm::IsInitialized(); }, std::chrono::seconds(5)));
  }

  // Counts requests since the backend was made, not since the last call, so a test asks for 1,
  // then 2, then 3. It also waits until nothing is in flight, because a recorded request does not
  // yet mean that the game has handled the reply.
  bool WaitForReports(size_t n) {
    return run.sim.StepUntil([&] { return backend.RequestsTo(kPath).size() >= n && !client.HasRequestsInFlight(); },
                             std::chrono::seconds(5));
  }

  static MatchStatistics Result(MatchResultType result) {
    MatchStatistics statistics;
    statistics.MatchResult = result;
    return statistics;
  }

  // The fallback text tells a removed key from one that still holds an empty list.
  std::string Stored() const { return run.store->GetString(QelGmPlayerProgress::kPreferenceKey, "(none)"); }

  // Declared before the client, which is built from this engine and the backend's address.
  testing_support::PlayerDataRun run;
  testing_support::LoopbackBackend backend;
  engine::HttpClient client{run.sim.engine, engine::HttpClientDesc{backend.BaseUrl()}};
};

TEST_F(PlayerProgressControllerTest, OfflineTheStartUpAndAWonLevelAreKeptForTheNextSession) {
  run.store->SetInt("Level", 7);
  run.BringUp();
  // These three seconds become the stepDuration 3 of GameStart, and the two after the match start
  // the 2 of L07.
  run.sim.StepSeconds(3.0);
  PlayerProgressController& steps = PlayerProgressController::Instance();
  steps.OnNewMatchStarted();
  EXPECT_TRUE(QelPlayerData::GameStartTracked());
  run.sim.StepSeconds(2.0);
  PlayerData::SetLevel(8);
  steps.OnMatchFinished(Result(MatchResultType::Win));
  run.sim.StepFrames(2);
  EXPECT_EQ(Stored(), kLeftByAnOfflineSession) << "L07 ends won although the level is 8 when the result comes";
}

TEST_F(PlayerProgressControllerTest, StepsLeftByAnEarlierSessionReachTheBackendOnceItAcceptsThem) {
  run.store->SetString(QelGmPlayerProgress::kPreferenceKey, kLeftByAnOfflineSession);
  // The previous test shows this flag set once a match has started, so the seed matches what that
  // session leaves.
  run.store->SetInt("GameStartTracked", 1);
  run.BringUp();
  run.sim.StepFrames(3);
  backend.SetServerReturnCode(kPath, -1);
  Handshake();
  ASSERT_TRUE(WaitForReports(1));
  EXPECT_EQ(Stored(), kLeftByAnOfflineSession) << "kept while the backend rejects them";

  backend.SetServerReturnCode(kPath, 0);
  // No new step is finished here, so the second report can only be the retry of the rejected one.
  run.sim.StepSeconds(10.5);
  ASSERT_TRUE(WaitForReports(2));
  const auto reports = backend.RequestsTo(kPath);
  // Only the stored values are sent, as a plain array; the keys GameStart1 and L071 stay behind.
  EXPECT_EQ(reports.back().fields.back().second,
            R"([{"stepName":"GameStart","stepCount":1,"stepDuration":3,"status":1},)"
            R"({"stepName":"L07","stepCount":1,"stepDuration":2,"status":1}])");
  EXPECT_EQ(Stored(), "(none)");
}

TEST_F(PlayerProgressControllerTest, ALossAndASkipOfTheSameLevelAreTwoStepsAndLaterMatchesOpenNoSecondGameStart) {
  run.store->SetInt("Level", 4);
  run.BringUp();
  Handshake();
  PlayerProgressController& steps = PlayerProgressController::Instance();
  steps.OnNewMatchStarted();
  // No time is stepped between start and result, so the durations are 0. A loss is expected as
  // status 0 and a skip as 2.
  steps.OnMatchFinished(Result(MatchResultType::Lose));
  steps.OnLevelSkipped();
  ASSERT_TRUE(WaitForReports(2));
  steps.OnNewMatchStarted();
  steps.OnMatchFinished(Result(MatchResultType::Lose));
  ASSERT_TRUE(WaitForReports(3));
  std::vector<std::string> sent;
  for (const auto& report : backend.RequestsTo(kPath)) sent.push_back(report.fields.back().second);
  // Steps finished while a report is in flight go out together right after it.
  EXPECT_EQ(sent, (std::vector<std::string>{
                      R"([{"stepName":"GameStart","stepCount":1,"stepDuration":0,"status":1}])",
                      R"([{"stepName":"L04","stepCount":1,"stepDuration":0,"status":0},)"
                      R"({"stepName":"L04","stepCount":1,"stepDuration":0,"status":2}])",
                      R"([{"stepName":"L04","stepCount":1,"stepDuration":0,"status":0}])"}));
  // The number is padded to two digits but never cut: 4 gives L04, 120 gives L120.
  EXPECT_EQ(PlayerProgressController::LevelStepName(120), "L120");
}

}  // namespace
