/*
 * Checks a guide that lifts the Upgrades buttons of two layouts and ends at a click on one of
 * them. One button has a canvas of its own and the other has none, so the release is seen
 * restoring the first and removing the canvas added to the second. Initiate starts the guide at
 * once or, with a popup or overlay open, leaves it waiting until the popups report closed. The
 * recorded callbacks show which of these happened.
 */
#include "ui/tutorial/ClickUpgradesButtonTutorial.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/framework/navigation/NavigationTestScene.h"
#include "ui/buttons/ButtonElement.h"

namespace {

using engine::GameObject;
using engine::ui::Canvas;
using Game::Scripts::Views::Elements::ButtonElement;
using Game::Scripts::Views::Elements::ClickUpgradesButtonTutorial;
using Game::Scripts::Views::Elements::TutorialElement;

/// A main menu with the Upgrades button of each layout (the second one with a canvas of its own at order 3,
/// not sorting on its own) and the guide, hidden, over the screen managers.
class ClickUpgradesButtonTutorialTest : public nav_test::NavigationTest {
 protected:
  void SetUp() override {
    Build({.popups = {"InfoPopup"}, .overlays = {"LoadingOverlay"}});
    GameObject* menu = ui_test::MakeCanvas("menu");
    zero = ui_test::MakeImage("upgradesZero", menu, 0, 0, 100, 100)->AddComponent<ButtonElement>();
    GameObject* oneObject = ui_test::MakeImage("upgradesOne", menu, 200, 0, 100, 100);
    ownCanvas = oneObject->AddComponent<Canvas>();
    // The value the guide has to put back when it lets go of this button.
    ownCanvas->SetSortingOrder(3);
    one = oneObject->AddComponent<ButtonElement>();
    GameObject* guideObject = GameObject::Create("guide", menu);
    handZero = GameObject::Create("handZero", guideObject);
    handOne = GameObject::Create("handOne", guideObject);
    // Hidden before the component is added, and the fields are set before anything can show the
    // guide.
    guideObject->SetActive(false);
    guide = guideObject->AddComponent<ClickUpgradesButtonTutorial>();
    guide->Id = "ClickUpgrades";
    guide->TargetButtonLayoutZero = zero;
    guide->TargetButtonLayoutOne = one;
    guide->LayoutZeroHandAnim = handZero;
    guide->LayoutOneHandAnim = handOne;
    Step();
  }

  // Records both callbacks in one list; an empty list after this call means that the guide is
  // waiting.
  void Initiate() {
    guide->Initiate([this](TutorialElement& step) { calls.push_back("started " + step.GetId()); },
                    [this](TutorialElement& step) { calls.push_back("completed " + step.GetId()); });
  }
  static void Click(ButtonElement& button) {
    const engine::ui::PointerEventData pointer;
    button.OnPointerDown(pointer);
    button.OnPointerUp(pointer);
  }
  // Null for a button without a canvas, which is the state of zero before and after the guide has
  // run.
  static Canvas* CanvasOf(const ButtonElement* button) { return button->GetGameObject().GetComponent<Canvas>(); }

  std::vector<std::string> calls;
  ButtonElement* zero = nullptr;
  ButtonElement* one = nullptr;
  Canvas* ownCanvas = nullptr;
  GameObject* handZero = nullptr;
  GameObject* handOne = nullptr;
  ClickUpgradesButtonTutorial* guide = nullptr;
};

TEST_F(ClickUpgradesButtonTutorialTest, LiftsBothButtonsAndCompletesOnAClick) {
  Initiate();
  EXPECT_EQ(calls, std::vector<std::string>{"started ClickUpgrades"});
  EXPECT_TRUE(guide->GetGameObject().ActiveSelf());
  EXPECT_TRUE(handZero->ActiveSelf());
  EXPECT_TRUE(handOne->ActiveSelf());
  ASSERT_NE(CanvasOf(zero), nullptr);
  EXPECT_TRUE(CanvasOf(zero)->OverrideSorting());
  EXPECT_EQ(CanvasOf(zero)->SortingOrder(), ClickUpgradesButtonTutorial::kCanvasSortingOrder);
  EXPECT_EQ(CanvasOf(one), ownCanvas) << "the button's own canvas is taken, not doubled";
  EXPECT_TRUE(ownCanvas->OverrideSorting());
  EXPECT_EQ(ownCanvas->SortingOrder(), ClickUpgradesButtonTutorial::kCanvasSortingOrder);

  Click(*one);
  EXPECT_EQ(calls, (std::vector<std::string>{"started ClickUpgrades", "completed ClickUpgrades"}));
  EXPECT_FALSE(guide->GetGameObject().ActiveSelf());
  // Frames pass before the canvases are checked, whereas completion is already reported inside the
  // click.
  StepSeconds(0.05);
  EXPECT_EQ(CanvasOf(zero), nullptr) << "the added canvas goes";
  ASSERT_EQ(CanvasOf(one), ownCanvas) << "the button's own canvas stays";
  EXPECT_FALSE(ownCanvas->OverrideSorting());
  EXPECT_EQ(ownCanvas->SortingOrder(), 3);

  // This is the button that did not end the guide, so its click must have lost its effect too.
  Click(*zero);
  EXPECT_EQ(calls.size(), 2u) << "a click after completion reports nothing";
}

TEST_F(ClickUpgradesButtonTutorialTest, AnInactiveLayoutsButtonGetsNoHand) {
  // No frame is stepped after Initiate in this test, so the hands have to be chosen inside that
  // call.
  one->GetGameObject().SetActive(false);
  Initiate();
  EXPECT_TRUE(handZero->ActiveSelf());
  EXPECT_FALSE(handOne->ActiveSelf());
}

TEST_F(ClickUpgradesButtonTutorialTest, WaitsUntilEveryPopupHasClosed) {
  screens.popups->Open("InfoPopup");
  StepSeconds(0.5);
  Initiate();
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(guide->GetGameObject().ActiveSelf());
  screens.popups->CloseNow();
  // Waits on the callback itself, so the test does not depend on how long the popup takes to
  // close.
  ASSERT_TRUE(StepUntil([this] { return !calls.empty(); }));
  EXPECT_EQ(calls, std::vector<std::string>{"started ClickUpgrades"});
  EXPECT_EQ(CanvasOf(zero)->SortingOrder(), ClickUpgradesButtonTutorial::kCanvasSortingOrder);
}

TEST_F(ClickUpgradesButtonTutorialTest, AnOpenOverlayAlsoHoldsItUntilThePopupsReportClosed) {
  screens.overlays->Open("LoadingOverlay");
  StepSeconds(0.5);
  Initiate();
  EXPECT_TRUE(calls.empty());
  // The overlay stays open throughout. Opening and closing a popup is what produces the closed
  // report the guide waits for.
  screens.popups->Open("InfoPopup");
  StepSeconds(0.5);
  screens.popups->CloseNow();
  ASSERT_TRUE(StepUntil([this] { return !calls.empty(); })) << "the overlay is not looked at again";
  // With the overlay still active, the start can be put down to the popups alone.
  EXPECT_TRUE(screens.overlays->ActiveView() != nullptr);
}

}  // namespace
