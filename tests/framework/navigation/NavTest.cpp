/*
 * Presses the back key through Nav::HandleEscapeButton in a scene of two panels and two popups,
 * then reads the outcome from the active panel and the shared trace. The fixture opens
 * MainMenuPanel and subscribes to quit requests in its constructor, so a test body starts on the
 * main menu with an empty trace. Popup closes and quits land in that same trace, which is how a
 * test tells a press that closed something from one that asked to quit.
 */
#include "framework/navigation/Nav.h"

#include <string>

#include "flow/MatchController.h"
#include "tests/framework/navigation/NavigationTestScene.h"

namespace nav_test {
namespace {

using Game::Scripts::Controllers::MatchController;
using nav::Nav;

class NavTest : public NavigationTest {
 protected:
  NavTest() {
    Build({.panels = {"MainMenuPanel", "InGamePanel"}, .popups = {"InfoPopup", "NoticePopup"}});
    // The scene builder gives popups a close button; removing this one leaves a popup that the
    // back key cannot close.
    screens.Popup("NoticePopup")->CloseButton = nullptr;
    ChangePanel("MainMenuPanel");
    subscriptions.push_back(Nav::QuitRequested().Subscribe([this] { trace.push_back("quit"); }));
  }
  // The running flag is static and outlives the fixture, so it is reset here or the next test
  // would start inside a match.
  ~NavTest() override { MatchController::SetMatchRunning(false); }

  void ChangePanel(const std::string& type) {
    screens.panels->ChangePanel(type, NavigationType::Queue, PanelTransitionType::None);
    StepSeconds(0.5);
  }
  void OpenPopup(const std::string& type) {
    auto params = std::make_shared<models::PopupParams>(type);
    params->CloseCallback = TraceClose(type);
    screens.popups->Open(params);
    StepSeconds(0.5);
  }
  std::string ActivePanel() const {
    const models::ContentBase* panel = screens.panels->ActiveView();
    return panel != nullptr ? panel->ContentType : "";
  }
};

TEST_F(NavTest, TheManagersAreFoundInTheSceneAndLookedUpAgainOnceGone) {
  EXPECT_EQ(Nav::Panel(), screens.panels);
  EXPECT_EQ(Nav::Popup(), screens.popups);
  EXPECT_EQ(Nav::Overlay(), screens.overlays);
  // The parent of the panel manager's object is the scene root, so the other two managers go with
  // it.
  engine::Object::Destroy(screens.panels->GetGameObject().Parent());
  Step();
  EXPECT_EQ(Nav::Panel(), nullptr);
  Screens rebuilt = BuildScreens({});
  // No frame runs after the rebuild, and the null result just above must not have been remembered.
  EXPECT_EQ(Nav::Panel(), rebuilt.panels);
}

TEST_F(NavTest, TheBackKeyClosesAPopupWithACloseButtonAndThatPressEndsThere) {
  ChangePanel("InGamePanel");
  OpenPopup("InfoPopup");
  Nav::HandleEscapeButton();
  EXPECT_TRUE(screens.popups->ActivePopupView()->IsClosing());
  // Pressed before any frame runs, so the popup is still closing. Were the press passed on,
  // InGamePanel would give way to the main menu.
  Nav::HandleEscapeButton();
  StepSeconds(0.5);
  EXPECT_EQ(trace, Trace{"InfoPopup.closed(false)"}) << "the second press found the popup closing";
  EXPECT_EQ(ActivePanel(), "InGamePanel");
}

TEST_F(NavTest, AwayFromTheMainMenuTheBackKeyGoesToItEvenOverAPopupWithoutCloseButton) {
  ChangePanel("InGamePanel");
  OpenPopup("NoticePopup");
  Nav::HandleEscapeButton();
  StepSeconds(0.5);
  EXPECT_EQ(ActivePanel(), "MainMenuPanel");
  EXPECT_TRUE(screens.popups->CompareActiveContentType("NoticePopup"));
}

TEST_F(NavTest, TheBackKeyNeverLeavesARunningMatch) {
  ChangePanel("InGamePanel");
  MatchController::SetMatchRunning(true);
  Nav::HandleEscapeButton();
  StepSeconds(0.5);
  EXPECT_EQ(ActivePanel(), "InGamePanel");
  EXPECT_EQ(trace, Trace{});

  OpenPopup("InfoPopup");
  Nav::HandleEscapeButton();
  StepSeconds(0.5);
  EXPECT_EQ(trace, Trace{"InfoPopup.closed(false)"}) << "popups still close";
}

TEST_F(NavTest, WithoutAPanelTheBackKeyDoesNothing) {
  screens.panels->CloseAndDo([] {});
  StepSeconds(0.5);
  Nav::HandleEscapeButton();
  Nav::HandleEscapeButton();
  EXPECT_EQ(screens.panels->ActiveView(), nullptr);
  EXPECT_EQ(trace, Trace{});
}

struct QuitRow {
  // The limit is exclusive: 0.999 quits, 1.0 does not.
  double secondsBetween;
  bool quits;
};

class NavQuitTest : public NavTest, public ::testing::WithParamInterface<QuitRow> {};

TEST_P(NavQuitTest, OnTheMainMenuASecondPressWithinASecondQuits) {
  Nav::HandleEscapeButton();
  EXPECT_EQ(trace, Trace{}) << "the first press only records its time";
  // Moving the clock directly gives the exact interval, with no rounding to whole frames.
  sim.clock.Advance(GetParam().secondsBetween);
  Nav::HandleEscapeButton();
  EXPECT_EQ(trace, GetParam().quits ? Trace{"quit"} : Trace{});
  EXPECT_EQ(ActivePanel(), "MainMenuPanel");
  if (!GetParam().quits) {
    // With 1.0 between the first two presses, this third one comes 1.5 s after the first but 0.5 s
    // after the second, so it quits only if the late press restarted the count.
    sim.clock.Advance(0.5);
    Nav::HandleEscapeButton();
    EXPECT_EQ(trace, Trace{"quit"}) << "the second press was recorded";
  }
}

INSTANTIATE_TEST_SUITE_P(PressIntervals, NavQuitTest,
                         ::testing::Values(QuitRow{0.999, true}, QuitRow{1.0, false}, QuitRow{5.0, false}),
                         [](const ::testing::TestParamInfo<QuitRow>& info) {
                           // Whole milliseconds keep the decimal point, which test names may not
                           // contain, out of names such as "999ms".
                           return std::to_string(static_cast<int>(info.param.secondsBetween * 1000)) + "ms";
                         });

}  // namespace
}  // namespace nav_test
