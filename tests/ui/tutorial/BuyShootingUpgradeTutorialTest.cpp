/*
 * Drives the guided purchase of an upgrade through simulated frames: initiate the guide, open the
 * upgrade panel, click the lifted buy button, then read back the rows, coins and canvases. The row
 * template binds a buy button to its row, so a simulated click runs the row's own purchase. The
 * guide's two callbacks append to one list, which shows that they ran and in what order. Lifting
 * rebuilt rows and dropping the added canvas wait for a physics step, so those checks depend on
 * the exact number of frames between them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/config/GameConfig.h"
#include "core/models/PlayerData.h"
#include "economy/UpgradeController.h"
#include "economy/UpgradeItemListElement.h"
#include "economy/UpgradeMenuItemElement.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/framework/navigation/NavigationTestScene.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/PlayerDataRun.h"
#include "ui/buttons/ButtonElement.h"
#include "ui/tutorial/BuyShootingUpgradeTutorial.h"

namespace {

using engine::GameObject;
using engine::ui::Canvas;
using Game::Scripts::Controllers::UpgradeController;
using Game::Scripts::Models::GameConfig;
using Game::Scripts::Models::PlayerData;
using Game::Scripts::Views::Elements::ButtonElement;
using Game::Scripts::Views::Elements::BuyShootingUpgradeTutorial;
using Game::Scripts::Views::Elements::TutorialElement;
using Game::Scripts::Views::Elements::UpgradeItemListElement;
using Game::Scripts::Views::Elements::UpgradeMenuItemElement;
using Qelvane::Plugins::QelNavigation::Models::NavigationType;
using Qelvane::Plugins::QelNavigation::Models::PanelTransitionType;

/// An upgrade row with its buy button bound to the row; with ownCanvas the row carries a canvas at order 3.
std::shared_ptr<const engine::Template> RowTemplate(bool ownCanvas) {
  // Captures ownCanvas by value, so the builder stays valid after RowTemplate has returned.
  return std::make_shared<engine::Template>("UpgradeRow", [ownCanvas](GameObject& root) {
    engine::ui::RectTransform::Of(root).SetSizeDelta({600.0f, 100.0f});
    if (ownCanvas) root.AddComponent<Canvas>()->SetSortingOrder(3);
    auto* row = root.AddComponent<UpgradeMenuItemElement>();
    auto* buy = ui_test::MakeImage("BuyButton", &root, 450, 20, 120, 60)->AddComponent<ButtonElement>();
    // The listener holds a Ref instead of the raw row pointer, so a click whose row no longer
    // resolves does nothing.
    buy->CustomAction.AddPersistentListener(row, "UpgradeButtonClicked",
                                            [ref = engine::Ref<UpgradeMenuItemElement>(row)] {
                                              if (UpgradeMenuItemElement* bound = ref.Get())
                                                bound->UpgradeButtonClicked();
                                            });
  });
}

/// The main menu and the upgrade panel with its row list, and the purchase guide (hidden, with its hand) aimed at
/// the second row (shooting power), for a player at the upgrade level requirement with 500 coins, upgrades on.
class BuyShootingUpgradeTutorialTest : public ::testing::Test {
 protected:
  BuyShootingUpgradeTutorialTest() {
    run.BringUp();
    GameConfig::Instance().UpgradesEnabled = true;
    UpgradeController::Initialize();
    PlayerData::SetLevel(5);
    // 500 coins do not cover the usual 1000 of a first level, so the guided purchase depends on
    // the guide setting the price to 0.
    PlayerData::SetCurrencyAmount(500.0f);
    screens = nav_test::BuildScreens({.panels = {"MainMenuPanel", "UpgradePanel"}});
    GameObject* canvas = ui_test::MakeCanvas("UpgradeContent");
    list = ui_test::MakeRect("Rows", canvas, 0, 0, 600, 500)->AddComponent<UpgradeItemListElement>();
    list->UpgradeItemElementPrefab = RowTemplate(false);
    GameObject* guideObject = GameObject::Create("Guide", canvas);
    hand = GameObject::Create("Hand", guideObject);
    // Inactive before the component is added, so the guide stays hidden until it has been
    // initiated and the upgrade panel is open.
    guideObject->SetActive(false);
    guide = guideObject->AddComponent<BuyShootingUpgradeTutorial>();
    guide->Id = "BuyShootingUpgrade";
    guide->UpgradeItemsContainer = list;
    guide->HandAnimationRoot = hand;
    guide->TargetUpgradeIndex = 1;
    Step(2);
  }

  // The half second gives the panel change time to finish. A failed ASSERT leaves this helper, not
  // the test that called it.
  void Open(const std::string& panel) {
    screens.panels->ChangePanel(panel, NavigationType::Queue, PanelTransitionType::None);
    StepSeconds(0.5);
    ASSERT_TRUE(screens.panels->CompareActiveContentType(panel));
  }
  void Initiate() {
    // Both callbacks write the step's id to calls, so one comparison covers which ran, how often
    // and in what order.
    guide->Initiate([this](TutorialElement& step) { calls.push_back("started " + step.GetId()); },
                    [this](TutorialElement& step) { calls.push_back("completed " + step.GetId()); });
  }
  /// Each row's upgrade and price, in list order.
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    // Ends at the first null row, so a list that has not been filled gives an empty result.
    for (int i = 0; list->Row(i) != nullptr; ++i) {
      const auto& offer = list->Row(i)->Data();
      // The cast drops the fraction, so 1000.0f reads "1000" instead of "1000.000000".
      rows.push_back(offer.UpgradeId() + " " + std::to_string(offer.Level()) + " for " +
                     std::to_string(static_cast<int>(offer.Price())));
    }
    return rows;
  }
  // Needs a filled list: without a second row, Row(1) is null and must not be dereferenced.
  GameObject& TargetRow() const { return list->Row(1)->GetGameObject(); }
  ButtonElement& TargetButton() const { return *TargetRow().GetComponentInChildren<ButtonElement>(); }
  // A click is a press followed by a release on the same button, both with default pointer data.
  static void Click(ButtonElement& button) {
    const engine::ui::PointerEventData pointer;
    button.OnPointerDown(pointer);
    button.OnPointerUp(pointer);
  }
  /// Frames of 1/64 s: one physics step of real time (0.02 s) has passed after the second.
  void Step(int frames) { run.sim.StepFrames(frames, nav_test::kFrame); }
  void StepSeconds(double seconds) { run.sim.StepSeconds(seconds, nav_test::kFrame); }

  std::vector<std::string> calls;
  testing_support::LogRecorder recorder;
  testing_support::PlayerDataRun run;
  // Declared after run because its initializer uses run's engine, and therefore destroyed before
  // it.
  engine::tween::TweenManager tweens{run.sim.engine};
  nav_test::Screens screens;
  UpgradeItemListElement* list = nullptr;
  GameObject* hand = nullptr;
  BuyShootingUpgradeTutorial* guide = nullptr;
};

TEST_F(BuyShootingUpgradeTutorialTest, OnTheUpgradePanelOnlyTheTargetRowIsFreeAndItsLiftedButtonEndsTheStep) {
  Open("MainMenuPanel");
  Initiate();
  EXPECT_FALSE(guide->GetGameObject().ActiveSelf()) << "the guide waits for the upgrade panel";
  EXPECT_TRUE(Rows().empty());

  Open("UpgradePanel");
  EXPECT_TRUE(guide->GetGameObject().ActiveSelf());
  // Shooting power costs 0 here but 1000 in the last test, where the guide finds no target row:
  // the guide is what makes it free.
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Speed 0 for 1000", "ShootingPower 0 for 0", "Agility 0 for 1000",
                                              "Strength 0 for 1000", "Income 0 for 1000"}));
  ASSERT_EQ(calls, std::vector<std::string>{"started BuyShootingUpgrade"});
  Canvas* lifted = TargetRow().GetComponent<Canvas>();
  ASSERT_NE(lifted, nullptr);
  EXPECT_TRUE(lifted->OverrideSorting());
  EXPECT_EQ(lifted->SortingOrder(), BuyShootingUpgradeTutorial::kCanvasSortingOrder);
  EXPECT_EQ(list->Row(0)->GetGameObject().GetComponent<Canvas>(), nullptr) << "only the target row is lifted";
  EXPECT_EQ(hand->GetTransform().Position(), TargetButton().GetGameObject().GetTransform().Position());

  Click(TargetButton());
  EXPECT_EQ(calls, (std::vector<std::string>{"started BuyShootingUpgrade", "completed BuyShootingUpgrade"}));
  EXPECT_FALSE(guide->GetGameObject().ActiveSelf());
  EXPECT_EQ(PlayerData::CurrencyAmount(), 500.0f) << "the guided buy costs nothing";
  EXPECT_EQ(PlayerData::ShootingPowerUpgradeLevel(), 1);
  EXPECT_EQ(Rows()[1], "ShootingPower 1 for 3000") << "the row shows the offer after the buy";
  // One frame of 1/64 s is about 0.0156 s, short of the 0.02 s step. The second brings it to
  // 0.03125 s, and the added canvas goes.
  Step(1);
  EXPECT_NE(TargetRow().GetComponent<Canvas>(), nullptr) << "the canvas stays for one physics step";
  Step(1);
  EXPECT_EQ(TargetRow().GetComponent<Canvas>(), nullptr);
  Click(TargetButton());
  EXPECT_EQ(calls.size(), 2u) << "a later click reports nothing";
}

TEST_F(BuyShootingUpgradeTutorialTest, OnAnOpenUpgradePanelTheRowsAreRebuiltAndTheTargetLiftedOnePhysicsStepLater) {
  // Rows that bring a canvas at order 3 let the test tell a borrowed canvas from an added one.
  list->UpgradeItemElementPrefab = RowTemplate(true);
  Open("UpgradePanel");
  // Fills the list before the guide is initiated, so there are earlier rows for it to replace.
  list->Initialize(UpgradeController::Enumerate(UpgradeController::GetPlayerUpgrades()));
  Step(1);
  Initiate();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Speed 0 for 1000", "ShootingPower 0 for 0", "Agility 0 for 1000",
                                              "Strength 0 for 1000", "Income 0 for 1000"}))
      << "the panel's rows are replaced";
  Canvas* own = TargetRow().GetComponent<Canvas>();
  ASSERT_NE(own, nullptr);
  EXPECT_FALSE(own->OverrideSorting());
  // One frame is still short of the physics step, so neither the lift nor the callback has
  // happened.
  Step(1);
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(own->OverrideSorting());
  Step(1);
  EXPECT_EQ(calls, std::vector<std::string>{"started BuyShootingUpgrade"});
  // Five children, not ten: the rows built by the Initialize call above no longer hang under the
  // list.
  EXPECT_EQ(list->GetGameObject().Children().size(), 5u) << "the earlier rows are gone";
  EXPECT_TRUE(own->OverrideSorting()) << "the row's own canvas is taken, not doubled";
  EXPECT_EQ(own->SortingOrder(), BuyShootingUpgradeTutorial::kCanvasSortingOrder);

  Click(TargetButton());
  // Gives the release time to run; here it puts back the override flag and order 3 instead of
  // removing the component.
  StepSeconds(0.1);
  ASSERT_EQ(TargetRow().GetComponent<Canvas>(), own) << "the row keeps its own canvas";
  EXPECT_FALSE(own->OverrideSorting());
  EXPECT_EQ(own->SortingOrder(), 3);
}

TEST_F(BuyShootingUpgradeTutorialTest, ATargetIndexPastTheRowsIsLoggedAndChangesNoPrice) {
  // Five rows have the indexes 0 to 4, so 5 is the first one past the end.
  guide->TargetUpgradeIndex = 5;
  Open("UpgradePanel");
  Initiate();
  // Two frames cover the physics step after which a guide with a valid target would have reported
  // its start.
  Step(2);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Speed 0 for 1000", "ShootingPower 0 for 1000", "Agility 0 for 1000",
                                              "Strength 0 for 1000", "Income 0 for 1000"}));
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(recorder.Contains(engine::LogType::Error, "has no row 5"));
}

}  // namespace
