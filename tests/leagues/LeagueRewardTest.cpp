/*
 * Checks the coin reward a league pays out: when it is valid, which rewards count as alike, and
 * how they merge. The descriptor stands for mode and rank but not for the coins, so two alike
 * rewards can differ in amount and be added together.
 */
#include "leagues/LeagueReward.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/support/LogRecorder.h"

namespace {

using engine::LogType;
using Qelvane::Plugins::QelLeaderboard::LeagueReward;

// A payload of another class whose descriptor also names mode 2 and rank 4, so that Merge has to
// refuse it by its kind.
class Gems final : public Qelvane::Plugins::QelRewards::CustomRewardBase {
 public:
  std::vector<std::pair<std::string, int>> Enumerate() const override { return {{"gems", 5}}; }
  std::string GetDescriptor() const override { return R"({"mode":2,"rank":4})"; }
  bool Validate() const override { return true; }
  void Merge(const CustomRewardBase&) override {}
  std::string ToJson() const override { return "{}"; }
};

// Modes 0 to 2 are known and the coins must be above 0; the rank stays at 4 throughout.
TEST(LeagueRewardTest, IsValidForAKnownBoardModeAndSomeCoins) {
  const struct {
    int mode;
    int soft;
    bool valid;
  } cases[] = {
      {0, 1, true}, {1, 300, true}, {2, 300, true}, {3, 300, false}, {-1, 300, false}, {2, 0, false}, {2, -50, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LeagueReward(c.mode, 4, c.soft).Validate(), c.valid) << "mode " << c.mode << ", soft " << c.soft;
}

TEST(LeagueRewardTest, RewardsOfTheSameModeAndRankAreAlikeAndMergeByAddingTheirCoins) {
  LeagueReward first(2, 4, 300);
  const LeagueReward same(2, 4, 200);
  EXPECT_EQ(first.GetDescriptor(), same.GetDescriptor());
  EXPECT_NE(first.GetDescriptor(), LeagueReward(2, 5, 300).GetDescriptor());
  EXPECT_NE(first.GetDescriptor(), LeagueReward(1, 4, 300).GetDescriptor());
  // Mode 1 with rank 24 and mode 12 with rank 4 would both read 124 if the numbers were simply
  // joined.
  EXPECT_NE(LeagueReward(1, 24, 1).GetDescriptor(), LeagueReward(12, 4, 1).GetDescriptor());

  first.Merge(same);
  EXPECT_EQ(first.Coin(), 500);
  EXPECT_EQ(first.Enumerate(), (std::vector<std::pair<std::string, int>>{{"soft", 500}}));
  EXPECT_EQ(first.ToJson(), R"({"mode":2,"rank":4,"soft":500})");
}

TEST(LeagueRewardTest, APayloadOfAnotherKindDoesNotMergeIn) {
  testing_support::LogRecorder recorder;
  LeagueReward reward(2, 4, 300);
  // The refusal leaves the 300 coins as they were and logs an error.
  reward.Merge(Gems());
  EXPECT_EQ(reward.Coin(), 300);
  EXPECT_TRUE(recorder.Contains(LogType::Error, "only a league reward merges into a league reward"));
}

}  // namespace
