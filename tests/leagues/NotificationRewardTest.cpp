/*
 * Checks the coin reward that comes with a notification. It has no mode or rank, so all such
 * rewards share one descriptor and merge by adding their coins, while a reward of another class is
 * refused.
 */
#include "leagues/NotificationReward.h"

#include <gtest/gtest.h>

#include "leagues/LeagueReward.h"
#include "tests/support/LogRecorder.h"

namespace {

using Qelvane::Plugins::QelLeaderboard::LeagueReward;
using Qelvane::Plugins::QelLeaderboard::NotificationReward;

TEST(NotificationRewardTest, AllAreAlikeValidOnlyWithCoinsAndMergeByAddingCoins) {
  NotificationReward first(50);
  const NotificationReward second(25);
  EXPECT_EQ(first.GetDescriptor(), second.GetDescriptor());
  EXPECT_TRUE(NotificationReward(1).Validate());
  EXPECT_FALSE(NotificationReward(0).Validate()) << "a reward of no coins is no reward";
  EXPECT_FALSE(NotificationReward(-5).Validate());
  // Adds 25 to 50 in first, and the list and the JSON text below both give the new sum.
  first.Merge(second);
  EXPECT_EQ(first.Soft(), 75);
  EXPECT_EQ(first.Enumerate(), (std::vector<std::pair<std::string, int>>{{"soft", 75}}));
  EXPECT_EQ(first.ToJson(), R"({"soft":75})");
}

TEST(NotificationRewardTest, ALeagueRewardDoesNotMergeIntoIt) {
  testing_support::LogRecorder recorder;
  NotificationReward reward(50);
  // Both rewards pay coins, yet the class decides: the amount stays at 50 and an error is logged.
  reward.Merge(LeagueReward(2, 4, 300));
  EXPECT_EQ(reward.Soft(), 50);
  EXPECT_TRUE(recorder.Contains(engine::LogType::Error, "only a notification reward merges"));
}

}  // namespace
