/*
 * Follows a rewarded-video button through its whole chain: a click disables the game button, the
 * video is requested after a short wait, and the ad's outcome decides whether the button comes
 * back. The tests raise that outcome themselves through QelAd, then step a little further before
 * they read what VideoFinished reported.
 */
#include "ui/buttons/GameRewardedButtonElement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/QelAd.h"
#include "tests/ui/buttons/RewardedButtonScene.h"

namespace {

using Game::Scripts::Views::Elements::GameRewardedButtonElement;
using Qelvane::Models::RewardedVideoResult;
using Qelvane::Plugins::QelAd::AdFormat;
using Qelvane::Plugins::QelAd::AdUserResult;
using Qelvane::Plugins::QelAd::QelAd;

class GameRewardedButtonElementTest : public ::testing::Test {
 protected:
  GameRewardedButtonElementTest() {
    rewarded = scene.Make<GameRewardedButtonElement>();
    // Assigned before the object is activated, so the component already has its button when it
    // starts.
    rewarded->Button = scene.button;
    scene.object->SetActive(true);
    finished = rewarded->VideoFinished().Subscribe([this](RewardedVideoResult result) { results.push_back(result); });
  }

  std::vector<RewardedVideoResult> results;
  ui_buttons_test::RewardedButtonScene scene;
  GameRewardedButtonElement* rewarded = nullptr;
  // Declared last and so destroyed first, before the results its handler writes to.
  engine::Subscription finished;
};

TEST_F(GameRewardedButtonElementTest, TheGameButtonFollowsTheVideosAvailability) {
  EXPECT_TRUE(rewarded->IsClickable());
  EXPECT_TRUE(scene.button->IsEnabled());
  scene.run.SetOnline(false);
  EXPECT_FALSE(rewarded->IsClickable());
  EXPECT_FALSE(scene.button->IsEnabled());
  scene.run.SetOnline(true);
  EXPECT_TRUE(scene.button->IsEnabled());
}

TEST_F(GameRewardedButtonElementTest, ATapDisablesAtOnceAndAsksForTheVideoATenthOfASecondsThreeLater) {
  rewarded->OnClicked();
  EXPECT_FALSE(rewarded->IsClickable());
  EXPECT_FALSE(scene.button->IsEnabled()) << "a second tap cannot land";
  // The wait is three tenths of a second, so the checks at 0.25 and 0.35 seconds stand on either
  // side of its end.
  scene.run.sim.StepSeconds(0.25);
  EXPECT_TRUE(scene.requested.empty());
  scene.run.sim.StepSeconds(0.1);
  EXPECT_EQ(scene.requested, std::vector<std::string>{"3:MultiplyCoins"});
  QelAd::RaiseAdFinished(AdFormat::RewardedVideo, "Default", AdUserResult::Aborted);
  EXPECT_TRUE(scene.button->IsEnabled()) << "an aborted video lets the player try again";
  scene.run.sim.StepSeconds(0.05);
  EXPECT_EQ(results, std::vector<RewardedVideoResult>{RewardedVideoResult::Aborted});
}

TEST_F(GameRewardedButtonElementTest, AWatchedVideoLeavesAOneOffButtonDisabled) {
  rewarded->OnClicked();
  scene.run.sim.StepSeconds(0.35);
  // The steps match the aborted case up to here; the outcome alone makes the difference between a
  // button that stays disabled and one that can be tried again.
  QelAd::RaiseAdFinished(AdFormat::RewardedVideo, "Default", AdUserResult::Watched);
  scene.run.sim.StepSeconds(0.05);
  EXPECT_FALSE(scene.button->IsEnabled());
  EXPECT_EQ(results, std::vector<RewardedVideoResult>{RewardedVideoResult::Watched});
}

}  // namespace
