/*
 * Checks that a reward counts as valid only when it has a payload and that payload's own
 * validation passes, using a small coin payload defined here.
 */
#include "economy/RewardData.h"

#include <gtest/gtest.h>

#include <memory>

#include "economy/CustomRewardBase.h"

namespace {

using Qelvane::Plugins::QelRewards::CustomRewardBase;
using Qelvane::Plugins::QelRewards::RewardData;

class Coins final : public CustomRewardBase {
 public:
  explicit Coins(int amount) : amount_(amount) {}
  std::vector<std::pair<std::string, int>> Enumerate() const override { return {{"soft", amount_}}; }
  std::string GetDescriptor() const override { return "coins"; }
  // The constructor's amount picks the outcome: 0 makes the payload invalid, 500 makes it valid.
  bool Validate() const override { return amount_ > 0; }
  void Merge(const CustomRewardBase&) override {}
  std::string ToJson() const override { return "{}"; }

 private:
  int amount_;
};

TEST(RewardDataTest, IsValidOnlyWithAPayloadThatCanBeGranted) {
  EXPECT_FALSE(RewardData(1, 42, nullptr).Validate());
  EXPECT_FALSE(RewardData(1, 42, std::make_shared<Coins>(0)).Validate());
  EXPECT_TRUE(RewardData(1, 42, std::make_shared<Coins>(500)).Validate());
  EXPECT_EQ(RewardData(1, 42, nullptr).GetId(), "1:42");
}

}  // namespace
