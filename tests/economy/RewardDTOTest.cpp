/*
 * Checks the id and JSON text of the flat reward record and its passage through the saved
 * UnclaimedRewards list. One test works on the record alone; the other seeds the store, brings up
 * the player data and lets a pause write the list back.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/models/PlayerData.h"
#include "economy/RewardDTO.h"
#include "framework/utility/ObservableList.h"
#include "tests/support/PlayerDataRun.h"

namespace {

using Game::Scripts::Models::PlayerData;
using Qelvane::Plugins::QelRewards::RewardDTO;

TEST(RewardDTOTest, TheIdJoinsSourceTypeAndIdAndTheTextIsTheRecordsJson) {
  const RewardDTO reward(1, 42, R"({"mode":2,"rank":1,"soft":300})");
  EXPECT_EQ(reward.GetId(), "1:42");
  EXPECT_EQ(reward.ToString(), R"({"sourceType":1,"sourceId":42,"reward":"{\"mode\":2,\"rank\":1,\"soft\":300}"})");
  EXPECT_EQ(RewardDTO(0, 0, "").GetId(), "0:0");
}

TEST(RewardDTOTest, UnclaimedRewardsAreSavedAsObjectsOfTheThreeMembersAndReadBack) {
  testing_support::PlayerDataRun run;
  // Seeded before BringUp so that the model starts from it. The second object leaves out
  // sourceType and reward to exercise the defaults.
  run.store->SetString("UnclaimedRewards",
                       R"({"_list":[{"sourceType":1,"sourceId":5,"reward":"{\"soft\":300}"},{"sourceId":6}]})");
  run.BringUp();
  const auto& rewards = PlayerData::UnclaimedRewards();
  ASSERT_EQ(rewards.Count(), 2);
  EXPECT_EQ(rewards[0], RewardDTO(1, 5, R"({"soft":300})"));
  EXPECT_EQ(rewards[1], RewardDTO(0, 6, "")) << "missing members keep their zero values";

  PlayerData::UnclaimedRewards().Add(RewardDTO(0, 0, R"({"soft":50})"));
  run.sim.StepSeconds(0.05);
  // The stored text is read after the pause, and the record that lacked members is now written
  // with all three.
  run.sim.engine.DispatchPause(true);
  EXPECT_EQ(run.store->GetString("UnclaimedRewards"),
            R"({"_list":[{"sourceType":1,"sourceId":5,"reward":"{\"soft\":300}"},)"
            R"({"sourceType":0,"sourceId":6,"reward":""},{"sourceType":0,"sourceId":0,"reward":"{\"soft\":50}"}]})");
}

}  // namespace
