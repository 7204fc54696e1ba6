/*
 * Checks the badge that tells a player of a claimable shop reward. The fixture prepares a player
 * and the shop's static state and leaves the badge inactive. Show then enables it, and the tests
 * switch the reward on and off to see whether the badge follows.
 */
#include "ui/elements/PremiumShopNotificationElement.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/models/PlayerData.h"
#include "economy/PremiumShopController.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "tests/ui/buttons/GateScene.h"

namespace {

using Game::Scripts::Controllers::PremiumShopController;
using Game::Scripts::Models::PlayerData;
using Game::Scripts::Views::Elements::NotificationElement;
using Game::Scripts::Views::Elements::PremiumShopNotificationElement;

/// The shop badge of a player in world 4 (the built-in world from which the shop shows), with the shop ready.
class PremiumShopNotificationElementTest : public ::testing::Test {
 protected:
  // The subscription is made while the badge is still inactive, so the reports include the state
  // it takes when first shown.
  PremiumShopNotificationElementTest() {
    run.BringUp();
    PlayerData::SetWorld(4);
    PremiumShopController::IsInitialized = true;
    engine::GameObject* object = engine::GameObject::Create("ShopBadge");
    object->SetActive(false);
    badge = object->AddComponent<PremiumShopNotificationElement>();
    badge->NotificationImage = object->AddComponent<engine::ui::Image>();
    token = badge->Activated().Subscribe([this](NotificationElement*, bool shown) { reports.push_back(shown); });
  }
  // The flag is static and would outlast the fixture, so it is put back for the tests that run
  // later.
  ~PremiumShopNotificationElementTest() override { PremiumShopController::IsInitialized = false; }
  void Show() { badge->GetGameObject().SetActive(true); }

  std::vector<bool> reports;
  ui_buttons_test::GateRun run;
  PremiumShopNotificationElement* badge = nullptr;
  engine::Subscription token;
};

TEST_F(PremiumShopNotificationElementTest, TheBadgeFollowsTheClaimableReward) {
  // No test call has switched the reward on, so the badge shows from the state the fixture left.
  Show();
  EXPECT_TRUE(badge->IsShown());
  EXPECT_TRUE(badge->NotificationImage.Get()->Enabled());
  PremiumShopController::SetRewardActive(false);
  EXPECT_FALSE(badge->IsShown());
  EXPECT_FALSE(badge->NotificationImage.Get()->Enabled());
  PremiumShopController::SetRewardActive(true);
  EXPECT_TRUE(badge->IsShown());
  EXPECT_EQ(reports, (std::vector<bool>{true, false, true}));
}

TEST_F(PremiumShopNotificationElementTest, BelowTheShopWorldTheBadgeStaysHiddenWithTheRewardReady) {
  // Replaces the fixture's world 4 before the badge is enabled. Signalling the reward again does
  // not lift the world condition.
  PlayerData::SetWorld(3);
  Show();
  EXPECT_FALSE(badge->IsShown());
  PremiumShopController::SetRewardActive(true);
  EXPECT_FALSE(badge->IsShown());
}

TEST_F(PremiumShopNotificationElementTest, ADisabledBadgeNoLongerFollowsTheReward) {
  Show();
  badge->GetGameObject().SetActive(false);
  // Nothing reaches the disabled badge, so IsShown keeps its old answer until enabling evaluates
  // the reward afresh.
  PremiumShopController::SetRewardActive(false);
  EXPECT_TRUE(badge->IsShown()) << "the last state stays until enabled again";
  badge->GetGameObject().SetActive(true);
  EXPECT_FALSE(badge->IsShown());
}

}  // namespace
