/*
 * Checks the gate on the premium shop entry, which opens only when the player's world is high
 * enough and the shop is ready. The fixture builds the entry inactive, activates it, and lets the
 * tests declare the root initialised and then change the world. A second fixture adds real panels
 * and popups, to show that certain popups keep the entry closed when it is enabled behind them.
 * Readiness is a static flag shared by the tests.
 */
#include "ui/buttons/PremiumShopRouterButtonBehaviour.h"

#include <gtest/gtest.h>

#include "core/models/PlayerData.h"
#include "economy/PremiumShopController.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/tween/TweenManager.h"
#include "tests/framework/navigation/NavigationTestScene.h"
#include "tests/support/LogRecorder.h"
#include "tests/ui/buttons/GateScene.h"
#include "ui/buttons/ViewTriggerButton.h"

namespace {

using Game::Scripts::Controllers::PremiumShopController;
using Game::Scripts::Models::PlayerData;
using Game::Scripts::Views::Elements::PremiumShopRouterButtonBehaviour;
using Game::Scripts::Views::Elements::ViewTriggerButton;

/// The shop entry with its stock button and view trigger, for a player in world 2 (the entry opens from the
/// built-in world 4).
class PremiumShopRouterButtonBehaviourTest : public ::testing::Test {
 protected:
  PremiumShopRouterButtonBehaviourTest() {
    run.BringUp();
    PlayerData::SetWorld(2);
  }
  // The flag is static and would outlive the test; without the reset, a later test that expects
  // the shop not to be ready could start with it set.
  ~PremiumShopRouterButtonBehaviourTest() override { PremiumShopController::IsInitialized = false; }

  PremiumShopRouterButtonBehaviour* MakeGate(bool withButton) {
    engine::GameObject* object = engine::GameObject::Create("PremiumShopEntry");
    object->SetActive(false);
    // Without the button the member stays null, so Open(), which dereferences it, must not be
    // called in that setup.
    if (withButton) button = object->AddComponent<engine::ui::Button>();
    trigger = object->AddComponent<ViewTriggerButton>();
    auto* gate = object->AddComponent<PremiumShopRouterButtonBehaviour>();
    gate->Button = button;
    gate->Trigger = trigger;
    object->SetActive(true);
    return gate;
  }
  bool Open() const { return button->IsInteractable() && trigger->Enabled(); }

  testing_support::LogRecorder recorder;
  ui_buttons_test::GateRun run;
  engine::ui::Button* button = nullptr;
  ViewTriggerButton* trigger = nullptr;
};

TEST_F(PremiumShopRouterButtonBehaviourTest, TheEntryOpensWhenTheWorldIsReachedAfterTheShopIsReady) {
  PremiumShopController::IsInitialized = true;
  PremiumShopRouterButtonBehaviour* gate = MakeGate(true);
  run.hub->DeclareInitialized();
  EXPECT_EQ(gate->BlockedTillWorld(), 4);
  EXPECT_FALSE(Open());
  // Open() is already false when either half is off, so the trigger is checked on its own as well.
  EXPECT_FALSE(trigger->Enabled());
  PlayerData::SetWorld(3);
  EXPECT_FALSE(Open());
  PlayerData::SetWorld(4);
  EXPECT_TRUE(Open());
}

TEST_F(PremiumShopRouterButtonBehaviourTest, TheEntryStaysClosedWhileTheShopIsNotReady) {
  PlayerData::SetWorld(5);
  MakeGate(true);
  run.hub->DeclareInitialized();
  EXPECT_FALSE(Open());
  PremiumShopController::IsInitialized = true;
  // The flag is a plain static assignment, so the object is switched off and on to make the gate
  // evaluate again.
  trigger->GetGameObject().SetActive(false);
  trigger->GetGameObject().SetActive(true);
  EXPECT_TRUE(Open()) << "re-evaluated on enable";
}

TEST_F(PremiumShopRouterButtonBehaviourTest, WithoutAStockButtonTheEntryObjectItselfIsHidden) {
  PremiumShopController::IsInitialized = true;
  PremiumShopRouterButtonBehaviour* gate = MakeGate(false);
  run.hub->DeclareInitialized();
  EXPECT_FALSE(gate->GetGameObject().ActiveSelf());
  // The gate has deactivated its own object by now, yet it must still react to the world change,
  // so its listening cannot depend on the object being active.
  PlayerData::SetWorld(4);
  EXPECT_TRUE(gate->GetGameObject().ActiveSelf());
}

/// The shop entry over the game's screens: a main menu and the popups that may stand in front of it.
class PremiumShopRouterBehindPopupsTest : public PremiumShopRouterButtonBehaviourTest {
 protected:
  PremiumShopRouterBehindPopupsTest() {
    screens = nav_test::BuildScreens({.panels = {"MainMenuPanel"},
                                      .popups = {"NotEnoughCoinsPopup", "UnlockPopup", "PremiumShopPopup", "InfoPopup"}});
    run.sim.StepFrames(1);
    screens.panels->ChangePanel("MainMenuPanel", nav_test::NavigationType::Queue,
                                nav_test::PanelTransitionType::None);
    PremiumShopController::IsInitialized = true;
  }

  // Opens a popup and gives it half a second to become the active one. A failed ASSERT here leaves
  // only this helper, not the calling test.
  void Show(const std::string& popup) {
    ASSERT_NE(screens.popups->Open(popup, nav_test::NavigationType::Queue), nullptr);
    run.sim.StepSeconds(0.5);
    ASSERT_TRUE(screens.popups->CompareActiveContentType(popup));
  }

  // As a member of the derived fixture it is created after the base's run, whose engine it uses,
  // and destroyed before it.
  engine::tween::TweenManager tweens{run.sim.engine};
  nav_test::Screens screens;
};

TEST_F(PremiumShopRouterBehindPopupsTest, AnEnableBehindOneOfItsThreeBlockingPopupsKeepsTheEntryClosed) {
  PlayerData::SetWorld(5);
  MakeGate(true);
  run.hub->DeclareInitialized();
  ASSERT_TRUE(Open());
  // The entry starts open, so each blocking popup has to close it on the new enable. "InfoPopup"
  // is the counterexample, for which the entry is expected to be open.
  for (const char* popup : {"NotEnoughCoinsPopup", "UnlockPopup", "PremiumShopPopup", "InfoPopup"}) {
    SCOPED_TRACE(popup);
    Show(popup);
    trigger->GetGameObject().SetActive(false);
    trigger->GetGameObject().SetActive(true);
    EXPECT_EQ(Open(), std::string(popup) == "InfoPopup") << "only the three blocking popups keep it closed";
    // The popup is closed and given time to go, so the next round tests its own popup alone.
    screens.popups->CloseNow();
    run.sim.StepSeconds(0.5);
  }
  trigger->GetGameObject().SetActive(false);
  trigger->GetGameObject().SetActive(true);
  EXPECT_TRUE(Open()) << "with no popup shown";
}

TEST_F(PremiumShopRouterBehindPopupsTest, ReachingTheWorldOpensTheEntryWhateverPopupIsShown) {
  MakeGate(true);
  run.hub->DeclareInitialized();
  // The popup matters only when the entry is enabled: here the entry is closed because world 2 is
  // below 4, and the later world change opens it with the popup still in front.
  Show("PremiumShopPopup");
  EXPECT_FALSE(Open());
  PlayerData::SetWorld(4);
  EXPECT_TRUE(Open());
}

}  // namespace
