/*
 * Checks how rewards sent by the backend become the player's saved, unclaimed rewards. A loopback
 * backend puts kRewards into its handshake reply; Handshake starts QelGm and steps the simulation
 * until it reports ready, and Saved reads the result back from QelPlayerData. Further texts go in
 * through PushRewardData, and QelRewardsController then drops or claims what was saved.
 */
#include "economy/QelGmRewards.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "core/gm/QelGm.h"
#include "core/models/QelPlayerData.h"
#include "economy/QelRewardsController.h"
#include "economy/RewardDTO.h"
#include "engine/json/JsonText.h"
#include "engine/json/Value.h"
#include "engine/net/HttpClient.h"
#include "framework/utility/ObservableList.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/LoopbackBackend.h"
#include "tests/support/PlayerDataRun.h"

namespace {

using engine::LogType;
using Qelvane::Models::QelPlayerData;
using Qelvane::Plugins::QelGameMaster::QelGm;
using Qelvane::Plugins::QelRewards::QelRewardsController;
using Qelvane::Plugins::QelRewards::RewardDTO;
using Strings = std::vector<std::string>;

// Two league rewards of the same mode and rank, and one of a kind without a payload mapping.
constexpr const char* kRewards =
    R"([{"sourceType":1,"sourceId":5,"reward":"{\"mode\":2,\"rank\":1,\"soft\":300}"},)"
    R"({"sourceType":1,"sourceId":6,"reward":"{\"mode\":2,\"rank\":1,\"soft\":200}"},)"
    R"({"sourceType":2,"sourceId":1,"reward":"{}"}])";

class QelGmRewardsTest : public ::testing::Test {
 protected:
  QelGmRewardsTest() {
    engine::json::Object reply = testing_support::LoopbackBackend::DefaultHandshakeReply();
    // The list travels as JSON text inside the reply, and each record's reward field is text
    // again, which Saved parses separately.
    reply.Set("rewards", kRewards);
    backend.AddPath(testing_support::LoopbackBackend::kInitializePath, reply);
    run.BringUp();
    run.sim.StepFrames(3);
  }

  void Handshake() {
    QelGm::Initialize();
    // The reply arrives over a real connection, so the wait is for a condition and not a fixed
    // number of frames, and gives up after five seconds.
    ASSERT_TRUE(run.sim.StepUntil([] { return QelGm::IsInitialized(); }, std::chrono::seconds(5)));
  }

  // Each saved reward as its id and coins.
  static Strings Saved() {
    Strings saved;
    for (const RewardDTO& record : QelPlayerData::UnclaimedRewards()) {
      auto payload = engine::json::Parse(record.Reward());
      // A payload that does not parse or has no "soft" value is listed with "?", so the record
      // with "{}" reads "2:1 ?".
      const engine::json::Value* soft = payload ? payload.value->Find("soft") : nullptr;
      saved.push_back(record.GetId() + " " + (soft != nullptr ? std::to_string(soft->AsInt64()) : "?"));
    }
    return saved;
  }

  testing_support::LogRecorder recorder;
  testing_support::PlayerDataRun run;
  testing_support::LoopbackBackend backend;
  engine::HttpClient client{run.sim.engine, engine::HttpClientDesc{backend.BaseUrl()}};
};

TEST_F(QelGmRewardsTest, TheHandshakesRewardsAreSavedMergedByKindAndThoseWithoutAPayloadDropped) {
  Handshake();
  EXPECT_TRUE(QelGm::Rewards()->IsInitialized());
  // 1:5 and 1:6 share source type, mode and rank, so they merge under the first id: 300 + 200 =
  // 500.
  EXPECT_EQ(Saved(), Strings{"1:5 500"});
  EXPECT_TRUE(recorder.Contains(LogType::Error, "No popup manager to show the reward 1:5"));
}

TEST_F(QelGmRewardsTest, AListArrivingAgainAddsOnlyWhatIsNeitherSavedNorMergedAway) {
  Handshake();
  QelGm::Rewards()->PushRewardData(kRewards);
  EXPECT_EQ(Saved(), (Strings{"1:5 500", "2:1 ?"}))
      << "1:5 is held and 1:6 was merged into it, so only the dropped 2:1 comes again";
  // PushRewardData alone leaves 2:1 in the save; this call is what drops it.
  QelRewardsController::NotifyRewards();
  EXPECT_EQ(Saved(), Strings{"1:5 500"});
  QelRewardsController::ClaimReward("1:9");
  EXPECT_EQ(Saved(), Strings{"1:5 500"}) << "an unknown id changes nothing";
  QelRewardsController::ClaimReward("1:5");
  EXPECT_TRUE(Saved().empty());
  EXPECT_FALSE(QelRewardsController::HasRewards());
}

TEST_F(QelGmRewardsTest, ARewardsTextThatIsNoListOfRecordsAddsNothing) {
  // Text that is not JSON, an object instead of a list, a list of numbers, and empty text.
  for (const char* text : {"garbage", R"({"sourceType":1})", "[1,2]", ""}) {
    SCOPED_TRACE(text);
    // Cleared for each text, so an error logged for an earlier one cannot satisfy the check below.
    recorder.Clear();
    QelGm::Rewards()->PushRewardData(text);
    EXPECT_TRUE(Saved().empty());
    EXPECT_FALSE(recorder.Messages(LogType::Error).empty());
  }
}

}  // namespace
