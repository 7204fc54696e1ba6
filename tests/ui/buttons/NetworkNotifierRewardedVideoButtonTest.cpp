/*
 * Checks a rewarded video button that disables itself and shows its own icon while the connection
 * is down, and that requests its video as soon as it is tapped. The shared scene builds the button
 * inactive, so the icon is attached before a test activates it.
 */
#include "ui/buttons/NetworkNotifierRewardedVideoButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "tests/ui/buttons/RewardedButtonScene.h"

namespace {

using Game::Scripts::Views::Elements::NetworkNotifierRewardedVideoButton;

class NetworkNotifierRewardedVideoButtonTest : public ::testing::Test {
 protected:
  NetworkNotifierRewardedVideoButtonTest() {
    rewarded = scene.Make<NetworkNotifierRewardedVideoButton>();
    icon = engine::GameObject::Create("NoInternet", scene.object);
    rewarded->OwnNoInternetIcon = icon;
  }

  ui_buttons_test::RewardedButtonScene scene;
  NetworkNotifierRewardedVideoButton* rewarded = nullptr;
  engine::GameObject* icon = nullptr;
};

TEST_F(NetworkNotifierRewardedVideoButtonTest, TheButtonAndItsIconFollowTheConnection) {
  scene.object->SetActive(true);
  EXPECT_TRUE(scene.stock->Enabled());
  EXPECT_FALSE(icon->ActiveSelf());
  scene.run.SetOnline(false);
  EXPECT_FALSE(scene.stock->Enabled());
  EXPECT_TRUE(icon->ActiveSelf());
  scene.run.SetOnline(true);
  EXPECT_TRUE(scene.stock->Enabled());
  EXPECT_FALSE(icon->ActiveSelf());
}

TEST_F(NetworkNotifierRewardedVideoButtonTest, ATapAsksForTheVideoAtOnce) {
  scene.object->SetActive(true);
  rewarded->OnClicked();
  // One request is logged, as the integer value of the ad format and the RewardedVideoSource set
  // by the scene. No result is played back here, so the stock button stays disabled after the tap.
  EXPECT_EQ(scene.requested, std::vector<std::string>{"3:MultiplyCoins"});
  EXPECT_FALSE(scene.stock->Enabled());
}

}  // namespace
