/*
 * Exercises a popup that becomes the manager's active view while still hidden, waits for its
 * content, and only then shows itself. Tests steer the wait through flags on the popup,
 * ContentIsReady and ConditionsHold, and follow the popup and overlay managers in one shared
 * trace. A wait can end by ready content, a time limit, refused conditions or a close from
 * outside, and each end must leave overlays, callbacks and the next request in the right state.
 */
#include "framework/navigation/models/AsyncPopupView.h"

#include <algorithm>
#include <string>

#include "tests/framework/navigation/NavigationTestScene.h"

namespace nav_test {
namespace {

using engine::LogType;

class AsyncPopupViewTest : public NavigationTest {
 protected:
  AsyncPopupViewTest() {
    Build({.panels = {"MainMenuPanel"},
           .popups = {"InfoPopup"},
           .asyncPopups = {"LeaderboardPopup", "ShopPopup"},
           .overlays = {"LoadingOverlay", "WaitOverlay"}});
    // The view can be fetched before it is opened, which lets tests set its flags ahead of the
    // request.
    popup = screens.View<TestAsyncPopup>("LeaderboardPopup");
    screens.panels->ChangePanel("MainMenuPanel", NavigationType::Queue, PanelTransitionType::None);
    Follow(*screens.popups, "popups");
    Follow(*screens.overlays, "overlays");
  }

  /// Registers the request and runs until the popup is preparing.
  void Register(const std::shared_ptr<models::PopupParams>& params) {
    params->CloseCallback = TraceClose("LeaderboardPopup");
    screens.popups->Register(params);
    // A failed ASSERT leaves only this helper, not the calling test. Becoming the active view is
    // the right signal to wait for, since the popup itself stays hidden during preparation.
    ASSERT_TRUE(StepUntil([this] { return screens.popups->ActiveView() == popup; }));
  }

  bool Traced(const std::string& entry) const {
    return std::find(trace.begin(), trace.end(), entry) != trace.end();
  }

  TestAsyncPopup* popup = nullptr;
};

TEST_F(AsyncPopupViewTest, ReadyContentClosesTheLoadingOverlayAndThenThePopupScalesIn) {
  Register(std::make_shared<models::AsyncPopupParams>("LeaderboardPopup", 10, true));
  StepSeconds(2.0);
  EXPECT_FALSE(Shown(popup)) << "hidden while its content is prepared";
  EXPECT_TRUE(Shown(screens.popupBackground));
  EXPECT_EQ(screens.overlays->ActiveOverlayView(), screens.Overlay("LoadingOverlay"));
  EXPECT_EQ(screens.overlayBackground->GetColor().a, 0.0f) << "the loading overlay's background is transparent";
  // After two seconds of waiting there is still a single entry: the check ran once, and it was
  // given the request.
  EXPECT_EQ(popup->checksGivenParams, std::vector<bool>{true});

  trace.clear();
  popup->ContentIsReady = true;
  ASSERT_TRUE(StepUntil([this] { return Traced("popups.Opened(LeaderboardPopup)"); }));
  EXPECT_TRUE(Shown(popup->CloseButton.Get()));
  // The overlay has to be fully closed before the popup counts as opened; the two do not overlap
  // in the trace.
  EXPECT_EQ(trace, (Trace{"overlays.Closing(LoadingOverlay)", "overlays.Closed(LoadingOverlay)",
                          "popups.Opened(LeaderboardPopup)"}));
  EXPECT_TRUE(Shown(popup));
  EXPECT_EQ(screens.overlays->ActiveOverlayView(), nullptr);
  // Together with the time already spent, eleven seconds go past the limit of ten, so a timer left
  // running would have closed the popup.
  StepSeconds(11.0);
  EXPECT_TRUE(screens.popups->CompareActiveContentType("LeaderboardPopup")) << "no time-out once it is ready";
  EXPECT_FALSE(recorder.Contains(LogType::Info, "Waiting timer has finished"));
}

TEST_F(AsyncPopupViewTest, APreparationPastItsTimeLimitClosesThePopupAndItsOverlayAndTheManagerMovesOn) {
  double closedAt = 0.0;
  subscriptions.push_back(screens.popups->Closed().Subscribe([&](const std::string&) { closedAt = Now(); }));
  // Taken before registering, so the measured span also includes the frames until the popup became
  // active.
  const double registeredAt = Now();
  Register(std::make_shared<models::AsyncPopupParams>("LeaderboardPopup", 1, true));
  screens.popups->Register("InfoPopup");
  trace.clear();
  ASSERT_TRUE(StepUntil([this] { return screens.popups->CompareActiveContentType("InfoPopup"); }));

  EXPECT_TRUE(recorder.Contains(LogType::Info, "[AsyncPopupView] : Waiting timer has finished. Closing popup!"));
  // The first check after the limit, then the popup's 0.2 s scale-out.
  EXPECT_GE(closedAt - registeredAt, 1.2);
  // The limit of 1 s plus 0.2 s of scale-out gives the lower bound of 1.2 s. Checks come every 0.1
  // s, so the limit may be noticed that much later, and four frames cover opening and rounding.
  EXPECT_LE(closedAt - registeredAt, 1.3 + 4 * kFrame);
  // No popups.Closing entry appears for the popup that timed out: it closes itself, and the
  // manager reports only Closed before it goes on to InfoPopup.
  EXPECT_EQ(trace, (Trace{"overlays.Closing(LoadingOverlay)", "overlays.Closed(LoadingOverlay)",
                          "popups.Closed(LeaderboardPopup)", "LeaderboardPopup.closed(false)",
                          "popups.Opening(InfoPopup)", "popups.ActiveViewChanged(InfoPopup)"}));
  popup->ContentIsReady = true;
  StepSeconds(1.0);
  EXPECT_FALSE(Shown(popup)) << "the stopped preparation never shows it";
}

TEST_F(AsyncPopupViewTest, WithoutATimeLimitThePreparationNeverTimesOut) {
  Register(std::make_shared<models::AsyncPopupParams>("LeaderboardPopup", -1, true));
  StepSeconds(20.0);
  EXPECT_TRUE(screens.popups->CompareActiveContentType("LeaderboardPopup"));
  EXPECT_EQ(screens.overlays->ActiveOverlayView(), screens.Overlay("LoadingOverlay"));
  EXPECT_FALSE(recorder.Contains(LogType::Info, "Waiting timer has finished"));
}

// The view builds its own parameters around a plain request, with -1 for no limit and the standard
// overlay. The check is still told that no such request was given, so code in the check cannot
// count on receiving one.
TEST_F(AsyncPopupViewTest, APlainRequestGetsTheLoadingOverlayAndNoTimeLimitAndItsCheckGetsNoRequest) {
  Register(std::make_shared<models::PopupParams>("LeaderboardPopup"));
  EXPECT_EQ(popup->checksGivenParams, std::vector<bool>{false});
  ASSERT_NE(popup->Parameters(), nullptr);
  EXPECT_EQ(popup->Parameters()->WaitTimeInSeconds, -1);
  EXPECT_EQ(popup->Parameters()->LoadingOverlayContentType, "LoadingOverlay");
  EXPECT_EQ(screens.overlays->ActiveOverlayView(), screens.Overlay("LoadingOverlay"));
  popup->ContentIsReady = true;
  EXPECT_TRUE(StepUntil([this] { return Traced("popups.Opened(LeaderboardPopup)"); }));
}

TEST_F(AsyncPopupViewTest, ContentReadyWithoutALoadingOverlayShowsThePopupAtOnce) {
  // This overlay belongs to the test, not to the popup, so the popup must neither wait for it nor
  // close it.
  screens.overlays->Open("WaitOverlay");
  Register(std::make_shared<models::AsyncPopupParams>("LeaderboardPopup", -1, false));
  EXPECT_EQ(screens.overlays->ActiveOverlayView(), screens.Overlay("WaitOverlay"));
  int readyFrame = 0;
  // This is the view's own Opening event, raised when it begins to show, and not the manager's
  // event of the same name.
  subscriptions.push_back(popup->Opening().Subscribe([&] { readyFrame = Frame(); }));
  popup->ContentIsReady = true;
  const int setFrame = Frame();
  ASSERT_TRUE(StepUntil([&] { return readyFrame != 0; }));
  EXPECT_LE(readyFrame - setFrame, 8) << "within the preparation's 0.1 s poll";
  EXPECT_EQ(screens.overlays->ActiveOverlayView(), screens.Overlay("WaitOverlay")) << "another overlay is left alone";
}

TEST_F(AsyncPopupViewTest, ItsCloseButtonDoesNothingBeforeThePopupHasOpened) {
  Register(std::make_shared<models::AsyncPopupParams>("LeaderboardPopup", -1, false));
  ASSERT_TRUE(Shown(popup->CloseButton.Get())) << "authored shown, and not hidden while the popup prepares";
  // The button is visible here, so visibility cannot be what stops the click; the popup has to
  // know that it has not opened yet.
  popup->CloseButtonClicked();
  Step();
  EXPECT_FALSE(Traced("popups.Closing(LeaderboardPopup)"));
  popup->ContentIsReady = true;
  ASSERT_TRUE(StepUntil([this] { return Traced("popups.Opened(LeaderboardPopup)"); }));
  popup->CloseButtonClicked();
  EXPECT_TRUE(Traced("popups.Closing(LeaderboardPopup)"));
}

TEST_F(AsyncPopupViewTest, RefusedPreconditionsCloseThePopupAndTheManagerMovesOn) {
  // Must be set before registering, because the conditions are tested as the popup opens, ahead of
  // the loading overlay.
  popup->ConditionsHold = false;
  Register(std::make_shared<models::AsyncPopupParams>("LeaderboardPopup", -1, true));
  screens.popups->Register("InfoPopup");
  ASSERT_TRUE(StepUntil([this] { return screens.popups->CompareActiveContentType("InfoPopup"); }));
  EXPECT_TRUE(Traced("LeaderboardPopup.closed(false)"));
  EXPECT_FALSE(Traced("overlays.Opening(LoadingOverlay)"));
  EXPECT_FALSE(Shown(popup));
}

TEST_F(AsyncPopupViewTest, ClosingBeforeTheContentIsReadyStopsThePreparationAndClosesTheLoadingOverlay) {
  Register(std::make_shared<models::AsyncPopupParams>("LeaderboardPopup", 10, true));
  screens.popups->Close();
  // The second call arrives while the first is still being carried out. The close callback must
  // nevertheless run once.
  screens.popups->Close();
  StepSeconds(1.0);
  EXPECT_EQ(screens.overlays->ActiveOverlayView(), nullptr);
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "LeaderboardPopup.closed(false)"), 1);
  popup->ContentIsReady = true;
  // Twelve seconds exceed the limit of ten, so this shows that neither the content check nor the
  // timer outlived the close.
  StepSeconds(12.0);
  EXPECT_FALSE(Shown(popup));
  EXPECT_FALSE(recorder.Contains(LogType::Info, "Waiting timer has finished"));
}

TEST_F(AsyncPopupViewTest, ClosingWhilePreparingLeavesAnOverlayThePopupDidNotOpen) {
  struct Case {
    const char* name;
    bool loadingOverlay;
    bool now;
  };
  // The first two cases never open a loading overlay and differ in Close() against CloseNow(). In
  // the third the popup's own overlay was opened but is gone, and another has taken its place, so
  // closing whichever overlay is active would hit the wrong one.
  for (const Case c : {Case{"no loading overlay asked for", false, false}, Case{"closed at once", false, true},
                       Case{"its loading overlay already gone", true, false}}) {
    SCOPED_TRACE(c.name);
    Register(std::make_shared<models::AsyncPopupParams>("LeaderboardPopup", 10, c.loadingOverlay));
    if (c.loadingOverlay) {
      screens.overlays->Close();
      StepSeconds(0.5);
    }
    screens.overlays->Open("WaitOverlay");
    ASSERT_EQ(screens.overlays->ActiveOverlayView(), screens.Overlay("WaitOverlay"));
    if (c.now)
      screens.popups->CloseNow();
    else
      screens.popups->Close();
    StepSeconds(1.0);
    EXPECT_EQ(screens.overlays->ActiveOverlayView(), screens.Overlay("WaitOverlay"));
    EXPECT_FALSE(screens.popups->CompareActiveContentType("LeaderboardPopup"));
    popup->ContentIsReady = true;
    StepSeconds(1.0);
    EXPECT_FALSE(Shown(popup)) << "the preparation was stopped";
    // All cases share one scene and one view. Ready content left over from this round would let
    // the next popup open at once, and the overlay must be gone before the next case starts.
    popup->ContentIsReady = false;
    screens.overlays->Close();
    StepSeconds(1.0);
  }
}

// The first popup has no time limit, so its preparation would go on waiting if CloseNow() did not
// stop it. The second has a limit of 1 s and is given 2 s, enough to see its own timer run out
// while the first stays hidden despite its ready content.
TEST_F(AsyncPopupViewTest, APopupClosedAtOnceWhilePreparingNeitherComesBackNorHoldsUpTheNextOnesTimeLimit) {
  Register(std::make_shared<models::AsyncPopupParams>("LeaderboardPopup", -1, true));
  screens.popups->CloseNow();
  auto* shop = screens.View<TestAsyncPopup>("ShopPopup");
  screens.popups->Register(std::make_shared<models::AsyncPopupParams>("ShopPopup", 1, true));
  ASSERT_TRUE(StepUntil([&] { return screens.popups->ActiveView() == shop; }));
  popup->ContentIsReady = true;
  StepSeconds(2.0);
  EXPECT_FALSE(Shown(popup)) << "the popup closed at once stays closed";
  EXPECT_TRUE(recorder.Contains(LogType::Info, "Waiting timer has finished. Closing popup!"))
      << "the second popup keeps its own time limit";
  EXPECT_FALSE(Shown(shop));
  EXPECT_FALSE(recorder.Contains(LogType::Error, "Coroutine ALREADY exists!"));
}

}  // namespace
}  // namespace nav_test
