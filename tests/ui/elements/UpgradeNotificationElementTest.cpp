/*
 * Checks the badge on the upgrades button, which shows while the player can afford an upgrade. Its
 * condition combines the coins, the upgrade levels, the button's enabled state and a running
 * tutorial. The fixture starts one coin short with the badge inactive, and each test changes one
 * of these inputs and reads the badge straight after.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/config/GameConfig.h"
#include "core/models/PlayerData.h"
#include "economy/UpgradeController.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "flow/TutorialController.h"
#include "tests/framework/navigation/NavigationTestScene.h"
#include "tests/ui/buttons/GateScene.h"
#include "ui/buttons/ButtonElement.h"
#include "ui/elements/UpgradeNotificationElement.h"
#include "ui/tutorial/TutorialElement.h"

namespace {

using engine::GameObject;
using Game::Scripts::Controllers::TutorialController;
using Game::Scripts::Controllers::UpgradeController;
using Game::Scripts::Models::GameConfig;
using Game::Scripts::Models::PlayerData;
using Game::Scripts::Views::Elements::ButtonElement;
using Game::Scripts::Views::Elements::NotificationElement;
using Game::Scripts::Views::Elements::TutorialElement;
using Game::Scripts::Views::Elements::UpgradeNotificationElement;

/// A step that completes when the test says so.
class TestStep final : public TutorialElement {
 public:
  // Gives the test a public way to finish the step. As InitiateTutorial does nothing, the step
  // stays in progress until this is called.
  void ReportCompleted() { Completed(); }

 protected:
  void InitiateTutorial() override {}
};

/// The upgrades button's badge for a player at the upgrade level requirement with 999 coins (the cheapest upgrade
/// costs 1,000), upgrades on.
class UpgradeNotificationElementTest : public ::testing::Test {
 protected:
  // Upgrades are switched on before the controller is initialized, and the level and coins are set
  // before the badge exists. The badge is a child of the button and stays inactive until Show, by
  // which time its button is assigned.
  UpgradeNotificationElementTest() {
    run.BringUp();
    GameConfig::Instance().UpgradesEnabled = true;
    UpgradeController::Initialize();
    PlayerData::SetLevel(5);
    PlayerData::SetCurrencyAmount(999.0f);
    button = GameObject::Create("UpgradesButton")->AddComponent<ButtonElement>();
    GameObject* object = GameObject::Create("UpgradeBadge", &button->GetGameObject());
    object->SetActive(false);
    badge = object->AddComponent<UpgradeNotificationElement>();
    badge->Button = button;
    token = badge->Activated().Subscribe([this](NotificationElement*, bool shown) { reports.push_back(shown); });
  }
  void Show() { badge->GetGameObject().SetActive(true); }

  std::vector<bool> reports;
  ui_buttons_test::GateRun run;
  ButtonElement* button = nullptr;
  UpgradeNotificationElement* badge = nullptr;
  engine::Subscription token;
};

TEST_F(UpgradeNotificationElementTest, TheBadgeShowsWhileSomeUpgradeBelowItsHighestLevelIsAffordable) {
  Show();
  EXPECT_FALSE(badge->IsShown());
  PlayerData::SetCurrencyAmount(1000.0f);
  EXPECT_TRUE(badge->IsShown()) << "a price equal to the coins is affordable";
  // Goes through the static setters to put all five upgrades at level 10, the highest, so that no
  // amount of coins can buy anything.
  for (auto save :
       {&PlayerData::SetSpeedUpgradeLevel, &PlayerData::SetShootingPowerUpgradeLevel,
        &PlayerData::SetAgilityUpgradeLevel, &PlayerData::SetStrengthUpgradeLevel, &PlayerData::SetIncomeUpgradeLevel})
    save(10);
  PlayerData::SetCurrencyAmount(1000000.0f);
  EXPECT_FALSE(badge->IsShown()) << "every upgrade at its highest level";
  // One step is left to buy, the last for income, and 300,000 coins cover it.
  PlayerData::SetIncomeUpgradeLevel(9);
  PlayerData::SetCurrencyAmount(300000.0f);
  EXPECT_TRUE(badge->IsShown());
  EXPECT_EQ(reports, (std::vector<bool>{true, false, true, false, true}));
}

TEST_F(UpgradeNotificationElementTest, ADisabledButtonHidesTheBadgeWhateverTheCoins) {
  PlayerData::SetCurrencyAmount(50000.0f);
  // Locked before the badge is first enabled. 50,000 coins would pay for the cheapest upgrade at
  // 1,000, so the button alone keeps the badge hidden, also when the coins change.
  button->SetEnable(false, "Gate");
  Show();
  EXPECT_FALSE(badge->IsShown());
  PlayerData::SetCurrencyAmount(60000.0f);
  EXPECT_FALSE(badge->IsShown());
  button->SetEnable(true, "Gate");
  EXPECT_TRUE(badge->IsShown()) << "the button's enabling applies the condition again";
}

TEST_F(UpgradeNotificationElementTest, ATutorialStepOfTypeZeroHidesTheBadgeUntilItCompletes) {
  // Local to this test and built on the fixture's engine, so it is gone before that engine is
  // destroyed.
  engine::tween::TweenManager tweens{run.sim.engine};
  nav_test::Screens screens = nav_test::BuildScreens({.panels = {"MainMenuPanel"}});
  run.sim.StepFrames(2);
  // The main menu is brought up and given half a second before any tutorial is started.
  screens.panels->ChangePanel("MainMenuPanel", Qelvane::Plugins::QelNavigation::Models::NavigationType::Queue,
                              Qelvane::Plugins::QelNavigation::Models::PanelTransitionType::None);
  run.sim.StepSeconds(0.5);
  auto* controller = GameObject::Create("Tutorials")->AddComponent<TutorialController>();
  auto* step = GameObject::Create("Step", &controller->GetGameObject())->AddComponent<TestStep>();
  // Only the id is set, so the step's type stays at its default.
  step->Id = "BuyUpgrade";
  controller->Tutorials.push_back(step);
  PlayerData::SetCurrencyAmount(5000.0f);
  Show();
  // The badge must be visible here, or the later check that the tutorial hides it would prove
  // nothing.
  ASSERT_TRUE(badge->IsShown());

  TutorialController::Initialize();
  ASSERT_TRUE(TutorialController::TutorialInProgress());
  EXPECT_FALSE(badge->IsShown()) << "hidden as the step is about to start";
  // A change of coins applies the condition again, and the running step must still win.
  PlayerData::SetCurrencyAmount(6000.0f);
  EXPECT_FALSE(badge->IsShown());
  step->ReportCompleted();
  EXPECT_TRUE(badge->IsShown()) << "shown again as the step completes";
}

}  // namespace
