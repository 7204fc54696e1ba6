/*
 * Shows that `BackKeyInput` keeps back key presses until the next engine step instead of acting
 * inside `Press`. The fixture asks for the main menu and traces quit requests; the tests press
 * with a popup open, twice in one frame, and just before the input is destroyed.
 */
#include "framework/navigation/BackKeyInput.h"

#include <optional>

#include "framework/navigation/Nav.h"
#include "tests/framework/navigation/NavigationTestScene.h"

namespace nav_test {
namespace {

using nav::BackKeyInput;
using nav::Nav;

class BackKeyInputTest : public NavigationTest {
 protected:
  BackKeyInputTest() {
    Build({.panels = {"MainMenuPanel", "InGamePanel"}, .popups = {"InfoPopup"}});
    screens.panels->ChangePanel("MainMenuPanel", NavigationType::Queue, PanelTransitionType::None);
    subscriptions.push_back(Nav::QuitRequested().Subscribe([this] { trace.push_back("quit"); }));
  }

  // Optional so that a test can destroy it early. As a member of the derived fixture it also goes
  // before the inherited engine it was built on.
  std::optional<BackKeyInput> backKey{std::in_place, sim.engine};
};

TEST_F(BackKeyInputTest, APressIsHandledAtTheNextInputStep) {
  auto params = std::make_shared<models::PopupParams>("InfoPopup");
  params->CloseCallback = TraceClose("InfoPopup");
  screens.popups->Open(params);
  StepSeconds(0.5);
  backKey->Press();
  EXPECT_FALSE(screens.popups->ActivePopupView()->IsClosing()) << "not inside the window's call";
  Step();
  EXPECT_TRUE(screens.popups->ActivePopupView()->IsClosing());
  StepSeconds(0.5);
  // The popup took the press, so no quit request follows.
  EXPECT_EQ(trace, Trace{"InfoPopup.closed(false)"});
}

TEST_F(BackKeyInputTest, EveryPressOfAFrameIsHandled) {
  backKey->Press();
  backKey->Press();
  Step();
  EXPECT_EQ(trace, Trace{"quit"});
}

TEST_F(BackKeyInputTest, PressesLeftWhenTheInputGoesAreDropped) {
  screens.panels->ChangePanel("InGamePanel", NavigationType::Queue, PanelTransitionType::None);
  StepSeconds(0.5);
  backKey->Press();
  backKey.reset();
  // Long enough for a press that got through to have changed the panel.
  StepSeconds(0.5);
  EXPECT_TRUE(screens.panels->CompareActiveContentType("InGamePanel"));
}

}  // namespace
}  // namespace nav_test
