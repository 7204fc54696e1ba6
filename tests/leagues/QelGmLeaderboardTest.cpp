#include "leagues/QelGmLeaderboard.h"

#include <gtest/gtest.h>

#include <chrono>

#include "core/gm/QelGm.h"
#include "core/models/QelPlayerData.h"
#include "economy/RewardDTO.h"
#include "engine/json/Value.h"
#include "engine/net/HttpClient.h"
#include "framework/utility/ObservableList.h"
#include "tests/support/LoopbackBackend.h"
#include "tests/support/PlayerDataRun.h"

namespace {

using Qelvane::Models::QelPlayerData;
using Qelvane::Plugins::QelGameMaster::QelGm;

class QelGmLeaderboardTest : public ::testing::TestWithParam<bool> {
 protected:
  QelGmLeaderboardTest() {
    engine::json::Object reply = testing_support::LoopbackBackend::DefaultHandshakeReply();
    reply.Set("rewards", R"([{"sourceType":1,"sourceId":5,"reward":"{\"mode\":2,\"rank\":1,\"soft\":300}"}])");
    backend.AddPath(testing_support::LoopbackBackend::kInitializePath, reply);
    // Offline, the remote switch comes from the cached settings.
    run.store->SetString("settings", GetParam() ? "{}" : R"({"leaderboardEnabled":false})");
    run.BringUp();
    run.sim.StepFrames(3);
  }

  testing_support::PlayerDataRun run;
  testing_support::LoopbackBackend backend;
  engine::HttpClient client{run.sim.engine, engine::HttpClientDesc{backend.BaseUrl()}};
};

TEST_P(QelGmLeaderboardTest, TakesTheHandshakeOnlyWithLeaderboardsOnAndTheRewardsArriveEitherWay) {
  QelGm::Initialize();
  ASSERT_TRUE(run.sim.StepUntil([] { return QelGm::IsInitialized(); }, std::chrono::seconds(5)));
  EXPECT_EQ(QelGm::Leaderboard()->IsInitialized(), GetParam());
  ASSERT_EQ(QelPlayerData::UnclaimedRewards().Count(), 1) << "the rewards module reads them itself too";
  EXPECT_EQ(QelPlayerData::UnclaimedRewards()[0].GetId(), "1:5");
}

INSTANTIATE_TEST_SUITE_P(LeaderboardsOnAndOff, QelGmLeaderboardTest, ::testing::Bool());

}  // namespace
