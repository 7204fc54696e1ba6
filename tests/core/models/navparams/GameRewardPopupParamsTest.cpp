/*
 * Checks that a reward popup's parameters carry a title and message only when the caller passes
 * them, and that the override leaves the reward's id intact.
 */
#include "core/models/navparams/GameRewardPopupParams.h"

#include <gtest/gtest.h>

namespace {

using Game::Scripts::Models::NavParams::GameRewardPopupParams;
using Qelvane::Plugins::QelRewards::RewardData;

TEST(GameRewardPopupParamsTest, CarriesATextOverrideOnlyWhenGivenOne) {
  GameRewardPopupParams plain(RewardData(1, 3, nullptr));
  EXPECT_EQ(plain.ContentType, "QelRewardPopup");
  EXPECT_FALSE(plain.ContentOverride().has_value());

  GameRewardPopupParams overridden(RewardData(1, 3, nullptr),
                                   GameRewardPopupParams::PopupTextViewContent{"Gift", "For you"});
  ASSERT_TRUE(overridden.ContentOverride().has_value());
  EXPECT_EQ(overridden.ContentOverride()->Title, "Gift");
  EXPECT_EQ(overridden.ContentOverride()->Message, "For you");
  // The id joins the first two RewardData arguments with a colon, so 1 and 3 give "1:3".
  EXPECT_EQ(overridden.Reward().GetId(), "1:3");
}

}  // namespace
