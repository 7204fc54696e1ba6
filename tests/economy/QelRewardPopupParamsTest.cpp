/*
 * Checks the navigation values that a reward popup's parameters start with, and that the reward
 * handed in can be read back.
 */
#include "economy/QelRewardPopupParams.h"

#include <gtest/gtest.h>

namespace {

using Qelvane::Plugins::QelRewards::QelRewardPopupParams;
using Qelvane::Plugins::QelRewards::RewardData;

TEST(QelRewardPopupParamsTest, QueuesTheRewardPopupWithTheBackground) {
  // The null third argument does not matter for the id, which joins the first two as "0:7".
  QelRewardPopupParams params(RewardData(0, 7, nullptr));
  EXPECT_EQ(params.ContentType, "QelRewardPopup");
  EXPECT_EQ(params.NavigationType, Qelvane::Plugins::QelNavigation::Models::NavigationType::Queue);
  EXPECT_FALSE(params.ForceShow);
  EXPECT_TRUE(params.ShowBackgroundImage);
  EXPECT_EQ(params.Reward().GetId(), "0:7");
}

}  // namespace
