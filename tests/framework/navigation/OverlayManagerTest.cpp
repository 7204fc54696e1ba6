/*
 * Opens, replaces and closes two overlays and checks what is shown, what is reported and when. The
 * fixture follows the manager's events before a test body runs, so the trace covers the test from
 * its first call. Opening by content type and opening with a request object behave differently
 * while an overlay is active: the first is refused, the second takes over. The timing test reads
 * the clock inside the event handlers, so its durations are exact to the frame.
 */
#include "framework/navigation/OverlayManager.h"

#include <algorithm>
#include <string>

#include "tests/framework/navigation/NavigationTestScene.h"

namespace nav_test {
namespace {

using engine::LogType;

class OverlayManagerTest : public NavigationTest {
 protected:
  OverlayManagerTest() {
    Build({.overlays = {"LoadingOverlay", "NoInternetOverlay"}});
    Follow(*screens.overlays, "overlays");
  }
};

TEST_F(OverlayManagerTest, ByContentTypeOnlyOneOverlayOpensAtATime) {
  EXPECT_EQ(screens.overlays->Open("LoadingOverlay"), screens.Overlay("LoadingOverlay"));
  // The refusal is a null return plus a logged error; the active overlay is left untouched.
  EXPECT_EQ(screens.overlays->Open("NoInternetOverlay"), nullptr);
  EXPECT_TRUE(recorder.Contains(
      LogType::Error, "[OverlayManager] : Can NOT open NoInternetOverlay overlay because LoadingOverlay is ALREADY active!"));
  EXPECT_EQ(screens.overlays->ActiveOverlayView(), screens.Overlay("LoadingOverlay"));
  EXPECT_TRUE(Shown(screens.Overlay("LoadingOverlay")));
  EXPECT_FALSE(Shown(screens.Overlay("NoInternetOverlay")));
}

TEST_F(OverlayManagerTest, ARequestObjectReplacesTheActiveOverlayAndTheEarlierOneStaysOnScreen) {
  screens.overlays->Open("LoadingOverlay");
  StepSeconds(0.5);
  auto noInternet = std::make_shared<models::OverlayParams>("NoInternetOverlay");
  EXPECT_EQ(screens.overlays->Open(noInternet), screens.Overlay("NoInternetOverlay"));
  EXPECT_EQ(screens.overlays->ActiveOverlayView(), screens.Overlay("NoInternetOverlay"));
  EXPECT_TRUE(Shown(screens.Overlay("LoadingOverlay")));
  StepSeconds(0.5);

  // Drops the events of both openings, so the trace holds just what the close causes.
  trace.clear();
  screens.overlays->Close();
  StepSeconds(0.5);
  EXPECT_EQ(trace, (Trace{"overlays.Closing(NoInternetOverlay)", "overlays.Closed(NoInternetOverlay)"}));
  EXPECT_TRUE(Shown(screens.Overlay("LoadingOverlay"))) << "only the active overlay closes";
}

TEST_F(OverlayManagerTest, WithoutBackgroundImageTheBackgroundStillCoversTheScreenTransparently) {
  // The middle flag governs the background image; it is false here and true in the next test,
  // where the other two are the same.
  screens.overlays->Open(std::make_shared<models::OverlayParams>("LoadingOverlay", false, false, false));
  EXPECT_TRUE(Shown(screens.overlayBackground));
  // The object stays active and keeps its red, green and blue; alpha alone drops from 0.6 to 0.
  // Closing must put the 0.6 back, or the next overlay would start from a transparent background.
  EXPECT_EQ(screens.overlayBackground->GetColor(), (engine::Color{kDimColor.r, kDimColor.g, kDimColor.b, 0.0f}));
  screens.overlays->Close();
  EXPECT_FALSE(Shown(screens.overlayBackground));
  EXPECT_EQ(screens.overlayBackground->GetColor(), kDimColor);
}

TEST_F(OverlayManagerTest, WithoutAnimationAnOverlayReportsInTheCallThatOpensOrClosesIt) {
  auto params = std::make_shared<models::OverlayParams>("LoadingOverlay", false, true, false);
  params->CloseCallback = TraceClose("LoadingOverlay");
  screens.overlays->Open(params);
  // This marker and the "closed" one are pushed after the calls return, so events listed before
  // them were raised inside the calls, with no frame in between.
  trace.push_back("opened");
  EXPECT_TRUE(Shown(screens.Overlay("LoadingOverlay")->CloseButton.Get()));
  screens.overlays->Close();
  trace.push_back("closed");
  EXPECT_EQ(trace, (Trace{"overlays.Opening(LoadingOverlay)", "overlays.ActiveViewChanged(LoadingOverlay)",
                          "overlays.Opened(LoadingOverlay)", "opened", "overlays.Closing(LoadingOverlay)",
                          "overlays.Closed(LoadingOverlay)", "LoadingOverlay.closed(false)", "closed"}));
  EXPECT_FALSE(Shown(screens.Overlay("LoadingOverlay")));
}

TEST_F(OverlayManagerTest, AnAnimatedOverlayScalesInAndOutOnTheScaledClock) {
  engine::Transform& overlay = screens.Overlay("LoadingOverlay")->GetTransform();
  double openedAt = 0.0, closedAt = 0.0;
  subscriptions.push_back(screens.overlays->Opened().Subscribe([&](const std::string&) { openedAt = Now(); }));
  subscriptions.push_back(screens.overlays->Closed().Subscribe([&](const std::string&) { closedAt = Now(); }));
  const double openAt = Now();
  screens.overlays->Open("LoadingOverlay");
  // The starting scale is set by Open itself, so no frame can show the overlay at full size first.
  EXPECT_FLOAT_EQ(overlay.LocalScale().x, 0.3f);
  EXPECT_FALSE(Shown(screens.Overlay("LoadingOverlay")->CloseButton.Get()));
  StepSeconds(0.5);
  // Tweens advance in whole frames: 0.3 s is 19.2 frames, so the end falls on the 20th at 0.3125
  // s. Two frames of tolerance, 0.03125 s, cover this.
  EXPECT_NEAR(openedAt - openAt, 0.3, 2 * kFrame);
  EXPECT_FLOAT_EQ(overlay.LocalScale().x, 1.0f);

  // Half speed separates the two clocks: on the unscaled clock the close would end after 0.2 s,
  // well outside the tolerance around 0.4 s.
  engine::Time::SetTimeScale(0.5f);
  const double closeAt = Now();
  screens.overlays->Close();
  // A second close during the animation must neither restart it nor report again, hence the count
  // of one below.
  screens.overlays->Close();
  StepSeconds(1.0);
  EXPECT_NEAR(closedAt - closeAt, 0.4, 2 * kFrame) << "0.2 s of game time at half speed";
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "overlays.Closed(LoadingOverlay)"), 1);
}

TEST_F(OverlayManagerTest, TheCloseButtonClosesTheOverlayOnceItShows) {
  // With nothing active the click is logged as an error and has no other effect.
  screens.overlays->CloseButtonClicked();
  EXPECT_TRUE(recorder.Contains(LogType::Error, "[OverlayManager] : ActiveOverlayView is NULL!"));
  screens.overlays->Open("NoInternetOverlay");
  // The overlay is still scaling in and its close button is hidden, so this click is ignored.
  screens.overlays->CloseButtonClicked();
  EXPECT_EQ(screens.overlays->ActiveOverlayView(), screens.Overlay("NoInternetOverlay")) << "not shown yet";
  StepSeconds(0.5);
  // Goes through the button's own click event this time, which also proves that the button is
  // wired to the manager.
  screens.Overlay("NoInternetOverlay")->CloseButton->OnClick().Invoke();
  StepSeconds(0.5);
  EXPECT_EQ(screens.overlays->ActiveOverlayView(), nullptr);
}

}  // namespace
}  // namespace nav_test
