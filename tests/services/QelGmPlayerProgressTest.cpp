/*
 * Times player steps, merges and stores them, and checks the progress reports that reach a
 * loopback backend. A finished step goes into the store and stays there until the backend accepts
 * it, so steps survive a missing handshake, a rejected reply or the end of a run. Tests that seed
 * the store do so before creating the modules, because creation reads it; the handshake then
 * releases what is waiting. Simulated frames drive the time, which makes durations exact.
 */
#include "services/QelGmPlayerProgress.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "core/gm/QelGm.h"
#include "engine/json/JsonText.h"
#include "engine/json/Value.h"
#include "engine/net/HttpClient.h"
#include "framework/log/QelLog.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/LoopbackBackend.h"
#include "tests/support/PlayerDataRun.h"

namespace {

using engine::LogType;
using Qelvane::Plugins::QelGameMaster::QelGm;
using Qelvane::Plugins::QelGameMaster::QelGmPlayerProgress;
using Fields = std::vector<std::pair<std::string, std::string>>;

// 1/64 has an exact binary form, so 1.5 s is exactly 96 frames and the halves tested for rounding
// are true halves.
constexpr double kFrame = 1.0 / 64.0;  // frames that add up to whole and half seconds exactly
constexpr const char* kPath = QelGmPlayerProgress::kUpdatePlayerProgressPath;
// The key joins step name and status: "L03" with status 0 gives "L030". Steps sharing a key merge,
// adding up their count and duration. The text is compared exactly, so field order and spacing
// matter.
constexpr const char* kTwoLossesOnLevel3 =
    R"({"_keys":["L030"],"_values":[{"stepName":"L03","stepCount":2,"stepDuration":4,"status":0}]})";

class QelGmPlayerProgressTest : public ::testing::Test {
 protected:
  QelGmPlayerProgressTest() {
    Qelvane::Plugins::QelLog::QelLog::IsDebugModeOn = true;
    backend.AddPath(kPath, {});
    run.BringUp();
  }

  // Creating the modules reads the stored steps, so a test must seed the store before this call.
  QelGmPlayerProgress& Create() {
    QelGm::CreateModules();
    return *QelGm::PlayerProgress();
  }

  void Handshake() {
    QelGm::Initialize();
    ASSERT_TRUE(run.sim.StepUntil([] { return QelGm::IsInitialized(); }, std::chrono::seconds(5)));
  }

  // Counts all reports of the test. Waiting for idle requests means the reply is in too, though
  // callers step a few more frames before they look at the store.
  bool WaitForReports(size_t n) {
    return run.sim.StepUntil([&] { return backend.RequestsTo(kPath).size() >= n && !client.HasRequestsInFlight(); },
                             std::chrono::seconds(5));
  }

  std::string Stored() const { return run.store->GetString(QelGmPlayerProgress::kPreferenceKey, "(none)"); }

  // The player id is 2^53 + 1, which a double would round to 9007199254740992, so the text also
  // proves that the id is carried as an integer.
  static Fields Sent(const std::string& progress) { return {{"playerId", "9007199254740993"}, {"progress", progress}}; }

  testing_support::LogRecorder recorder;
  testing_support::PlayerDataRun run;
  testing_support::LoopbackBackend backend;
  engine::HttpClient client{run.sim.engine, engine::HttpClientDesc{backend.BaseUrl()}};
};

TEST_F(QelGmPlayerProgressTest, StepsFinishedBeforeTheHandshakeMergeAreStoredAndGoOutOnceItSucceeds) {
  QelGmPlayerProgress& progress = Create();
  progress.StartProgress("L03");
  run.sim.StepSeconds(1.0, kFrame);
  // The five paused seconds must not count: the first step lasts 1.0 + 1.5 = 2.5 s.
  run.sim.engine.DispatchPause(true);
  run.sim.StepSeconds(5.0, kFrame);
  run.sim.engine.DispatchPause(false);
  run.sim.StepSeconds(1.5, kFrame);
  progress.StopProgress("L03", 0);
  progress.StartProgress("L03");
  run.sim.StepSeconds(1.5, kFrame);
  progress.StopProgress("L03", 0);
  run.sim.StepFrames(1);
  // Halves round to the even number, so the two steps give 2 + 2 = 4; rounding halves up would
  // give 3 + 2 = 5.
  EXPECT_EQ(Stored(), kTwoLossesOnLevel3) << "2.5 s of foreground time and 1.5 s both round to 2";
  EXPECT_TRUE(recorder.Contains(LogType::Error, "[QelGmPlayerProgress] : QelGm is NOT Initialized yet!"));
  EXPECT_TRUE(backend.RequestsTo(kPath).empty());

  Handshake();
  ASSERT_TRUE(WaitForReports(1));
  // The extra frames would bring out a repeated send; the count must still be 1.
  run.sim.StepFrames(5);
  auto requests = backend.RequestsTo(kPath);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].fields, Sent(R"([{"stepName":"L03","stepCount":2,"stepDuration":4,"status":0}])"));
  EXPECT_EQ(Stored(), "(none)") << "delivered steps leave the store";
}

TEST_F(QelGmPlayerProgressTest, StepsAFormerRunStoredAreSentAfterTheHandshake) {
  run.store->SetString(QelGmPlayerProgress::kPreferenceKey, kTwoLossesOnLevel3);
  Create();
  Handshake();
  ASSERT_TRUE(WaitForReports(1));
  EXPECT_EQ(backend.RequestsTo(kPath)[0].fields,
            Sent(R"([{"stepName":"L03","stepCount":2,"stepDuration":4,"status":0}])"));
}

TEST_F(QelGmPlayerProgressTest, TrackingSwitchedOffByTheBackendDiscardsEveryStepAndTheStore) {
  engine::json::Object reply = testing_support::LoopbackBackend::DefaultHandshakeReply();
  reply.Set("gameSettings", R"({"trackProgress":false})");
  backend.AddPath(testing_support::LoopbackBackend::kInitializePath, reply);
  // Steps from a former run are seeded to show that switching tracking off also clears what was
  // already stored.
  run.store->SetString(QelGmPlayerProgress::kPreferenceKey, kTwoLossesOnLevel3);
  QelGmPlayerProgress& progress = Create();
  Handshake();
  run.sim.StepFrames(10);
  EXPECT_EQ(Stored(), "(none)");
  progress.StartProgress("L04");
  progress.StopProgress("L04", 1);
  run.sim.StepFrames(10);
  EXPECT_TRUE(backend.RequestsTo(kPath).empty());
  EXPECT_FALSE(progress.IsTrackProgressActive());
}

TEST_F(QelGmPlayerProgressTest, ARejectedReplyKeepsTheStepsStoredAndTheyAreSentAgainTenSecondsLater) {
  QelGmPlayerProgress& progress = Create();
  Handshake();
  // The HTTP status stays 200 and the refusal is in the server's return code, so a report counts
  // as delivered by that code and not by the status.
  backend.SetServerReturnCode(kPath, -1);
  progress.StartProgress("L07");
  progress.StopProgress("L07", 1);
  ASSERT_TRUE(WaitForReports(1));
  run.sim.StepFrames(2);
  EXPECT_TRUE(recorder.Contains(LogType::Error, "[QelGmPlayerProgress] : UpdatePlayerProgress REJECTED! responseCode: 200"));
  EXPECT_EQ(Stored(), R"({"_keys":["L071"],"_values":[{"stepName":"L07","stepCount":1,"stepDuration":0,"status":1}]})");
  backend.SetServerReturnCode(kPath, 0);
  // After 9.5 s the retry is not due yet and the count stays at 1; the wait below covers the rest
  // of the ten seconds.
  run.sim.StepSeconds(9.5, kFrame);
  EXPECT_EQ(backend.RequestsTo(kPath).size(), 1u);
  ASSERT_TRUE(WaitForReports(2));
  run.sim.StepFrames(2);
  EXPECT_EQ(backend.RequestsTo(kPath)[1].fields,
            Sent(R"([{"stepName":"L07","stepCount":1,"stepDuration":0,"status":1}])"));
  EXPECT_EQ(Stored(), "(none)");
}

TEST_F(QelGmPlayerProgressTest, AStepFinishedWhileASendWaitsGoesOutWithASecondRequestAfterTheReply) {
  QelGmPlayerProgress& progress = Create();
  Handshake();
  backend.AnswerLate(kPath, 300);
  progress.StartProgress("L05");
  progress.StopProgress("L05", 0);
  // Waits for the request to arrive but not for its reply, since WaitForReports would also wait
  // until the client is idle. L06 has to finish while the first send is still open.
  ASSERT_TRUE(run.sim.StepUntil([&] { return backend.RequestsTo(kPath).size() == 1; }, std::chrono::seconds(5)));
  progress.StartProgress("L06");
  progress.StopProgress("L06", 1);
  ASSERT_TRUE(WaitForReports(2));
  auto requests = backend.RequestsTo(kPath);
  // The first report holds L05 alone: a step finished during a send does not join it and is not
  // lost when the reply clears the sent ones.
  EXPECT_EQ(requests[0].fields, Sent(R"([{"stepName":"L05","stepCount":1,"stepDuration":0,"status":0}])"));
  EXPECT_EQ(requests[1].fields, Sent(R"([{"stepName":"L06","stepCount":1,"stepDuration":0,"status":1}])"));
}

TEST_F(QelGmPlayerProgressTest, ASecondStartOfARunningStepAndAStopOfAnUnknownOneAreLoggedAndIgnored) {
  QelGmPlayerProgress& progress = Create();
  Handshake();
  progress.StartProgress("L02");
  run.sim.StepSeconds(2.0, kFrame);
  // Had this restarted the clock, the step would be sent with a duration of 0 instead of 2.
  progress.StartProgress("L02");
  progress.StopProgress("L09", 0);
  EXPECT_TRUE(recorder.Contains(LogType::Error, "[QelGmPlayerProgress] : Same progress with key: L02is ALREADY being tracked!"));
  EXPECT_TRUE(recorder.Contains(LogType::Error, "[QelGmPlayerProgress] : Player progress with key L09 does NOT exist!"));
  progress.StopProgress("L02", 0);
  ASSERT_TRUE(WaitForReports(1));
  EXPECT_EQ(backend.RequestsTo(kPath)[0].fields,
            Sent(R"([{"stepName":"L02","stepCount":1,"stepDuration":2,"status":0}])"))
      << "the first start keeps timing";
}

TEST_F(QelGmPlayerProgressTest, AnUnreadableStoreIsDroppedWithAnError) {
  // Valid JSON, but one key stands against no value, so the two lists cannot be paired and the
  // whole entry is discarded. This happens during creation, without a handshake or a frame.
  run.store->SetString(QelGmPlayerProgress::kPreferenceKey, R"({"_keys":["L030"],"_values":[]})");
  Create();
  EXPECT_TRUE(recorder.Contains(LogType::Error, "The stored \"playerProgress\" does not read; its steps are dropped."));
  EXPECT_EQ(Stored(), "(none)");
}

}  // namespace
