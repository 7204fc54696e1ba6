/*
 * Follows a panel change from the close of the old panel, across a gap of one physics step, to the
 * opening of the new one, under the transitions None, Slide and Crossfade. Order is checked
 * through the trace, and durations through times noted inside the event handlers. The popup
 * manager's ShouldOpenPopup flag is watched throughout: it goes false when a change begins and
 * returns to true once a panel has opened. ChangePanel closes whatever is active first, while Open
 * puts a panel over it and needs a transition to do so.
 */
#include "framework/navigation/PanelManager.h"

#include <algorithm>
#include <ostream>
#include <string>

#include "tests/framework/navigation/NavigationTestScene.h"

namespace nav_test {
namespace {

using engine::LogType;

// The navigation type is the same in all requests, since these tests vary the transition and the
// panel.
std::shared_ptr<models::PanelParams> Request(const std::string& type, PanelTransitionType transition) {
  return std::make_shared<models::PanelParams>(type, NavigationType::Queue, transition);
}

class PanelManagerTest : public NavigationTest {
 protected:
  PanelManagerTest() {
    // InfoPopup is here so that one test can register a view that is not a panel with the panel
    // manager.
    Build({.panels = {"MainMenuPanel", "InGamePanel", "CollectionPanel"}, .popups = {"InfoPopup"}});
    Follow(*screens.panels, "panels");
  }

  /// Opens the main menu with the transition and lets it settle.
  void OpenMainMenu(PanelTransitionType transition = PanelTransitionType::None) {
    auto params = Request("MainMenuPanel", transition);
    params->CloseCallback = TraceClose("MainMenuPanel");
    screens.panels->ChangePanel(params);
    // Longer than the slowest transition used here, a slide of 0.7 s, so the menu is at rest
    // afterwards.
    StepSeconds(1.0);
    ASSERT_TRUE(screens.panels->CompareActiveContentType("MainMenuPanel"));
    // Removes the menu's own opening events, so the traces expected by the tests start with its
    // closing.
    trace.clear();
  }
};

TEST_F(PanelManagerTest, APanelChangeClosesTheOldPanelAndOpensTheNewOneAPhysicsStepLater) {
  OpenMainMenu();
  FollowView(*screens.Panel("MainMenuPanel"), "MainMenuPanel");
  FollowView(*screens.Panel("InGamePanel"), "InGamePanel");
  auto next = Request("InGamePanel", PanelTransitionType::None);
  const int changeFrame = Frame();
  screens.panels->ChangePanel(next);
  // Marks where the call returned: events before it happened inside ChangePanel, events after it
  // needed frames.
  trace.push_back("returned");
  EXPECT_FALSE(screens.popups->ShouldOpenPopup) << "queued popups wait for the new panel";
  EXPECT_FALSE(Shown(screens.Panel("MainMenuPanel")));
  // One frame is 0.0156 s, short of the 0.02 s step, and two are 0.03125 s. The opening events
  // therefore belong between the "frame +1" and "frame +2" markers.
  for (int frame = 1; frame <= 3; ++frame) {
    Step();
    trace.push_back("frame +" + std::to_string(Frame() - changeFrame));
  }
  // A physics step is 0.02 s of real time: two frames of 1/64 s.
  // The manager listens to the old panel from before the test did, and to the new one from after.
  EXPECT_EQ(trace, (Trace{"panels.Closing(MainMenuPanel)", "panels.Closed(MainMenuPanel)", "MainMenuPanel.Closed",
                          "MainMenuPanel.closed(false)", "returned", "frame +1", "panels.Opening(InGamePanel)",
                          "panels.ActiveViewChanged(InGamePanel)", "InGamePanel.Opening", "InGamePanel.Opened",
                          "panels.Opened(InGamePanel)", "frame +2", "frame +3"}));
  EXPECT_TRUE(Shown(screens.Panel("InGamePanel")));
  EXPECT_TRUE(screens.popups->ShouldOpenPopup);
}

// Both ways a second change can land in the step between the old panel's close and the new one's open: to a third
// panel, or to the panel already on its way. The later request wins, once, with nothing refused.
TEST_F(PanelManagerTest, ASecondChangeInsideTheGapBetweenCloseAndOpenIsTheOneThatStays) {
  for (const char* second : {"CollectionPanel", "InGamePanel"}) {
    SCOPED_TRACE(second);
    OpenMainMenu();
    // The log would otherwise carry over from the first round of the loop into the check that
    // nothing was refused.
    recorder.Clear();
    screens.panels->ChangePanel(Request("InGamePanel", PanelTransitionType::None));
    // Nothing is active at this point, so the second request cannot be handled as a close followed
    // by an open; it has to replace the one that is pending.
    ASSERT_EQ(screens.panels->ActiveView(), nullptr) << "inside the gap";
    screens.panels->ChangePanel(Request(second, PanelTransitionType::None));
    StepSeconds(0.1);
    EXPECT_TRUE(screens.panels->CompareActiveContentType(second));
    for (const char* panel : {"MainMenuPanel", "InGamePanel", "CollectionPanel"})
      EXPECT_EQ(Shown(screens.Panel(panel)), std::string(panel) == second) << panel;
    EXPECT_EQ(std::count(trace.begin(), trace.end(), std::string("panels.Opened(") + second + ")"), 1);
    // The comparison yields true or false and is matched against the count as 1 or 0: one opening
    // when InGamePanel was asked for again, none when CollectionPanel replaced it.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "panels.Opened(InGamePanel)"), std::string(second) == "InGamePanel")
        << "the superseded request opens nothing";
    EXPECT_TRUE(recorder.Messages(LogType::Error).empty()) << "nothing is refused";
    EXPECT_TRUE(screens.popups->ShouldOpenPopup);
  }
}

TEST_F(PanelManagerTest, WithNoPanelActiveAChangeOpensThePanelBeforeItReturns) {
  // There is nothing to close, so the gap is skipped and the new panel is reported as opened
  // within the call.
  screens.panels->ChangePanel("MainMenuPanel", NavigationType::Queue, PanelTransitionType::None);
  trace.push_back("returned");
  EXPECT_EQ(trace, (Trace{"panels.Opening(MainMenuPanel)", "panels.ActiveViewChanged(MainMenuPanel)",
                          "panels.Opened(MainMenuPanel)", "returned"}));
  EXPECT_TRUE(screens.popups->ShouldOpenPopup);
}

// The active panel is read every frame; each change of view must show at once, and a view that is no panel reads
// as none even while it is the active view.
TEST_F(PanelManagerTest, TheActivePanelViewFollowsEveryChangeOfTheActiveView) {
  EXPECT_EQ(screens.panels->ActivePanelView(), nullptr);
  OpenMainMenu();
  EXPECT_EQ(screens.panels->ActivePanelView(), screens.Panel("MainMenuPanel"));
  screens.panels->ChangePanel(Request("InGamePanel", PanelTransitionType::None));
  EXPECT_EQ(screens.panels->ActivePanelView(), nullptr) << "inside the gap";
  StepSeconds(0.1);
  EXPECT_EQ(screens.panels->ActivePanelView(), screens.Panel("InGamePanel"));
  // ShopPanel is not registered, so the active panel closes and nothing takes its place.
  screens.panels->ChangePanel("ShopPanel", NavigationType::Queue, PanelTransitionType::None);
  StepSeconds(0.1);
  ASSERT_EQ(screens.panels->ActiveView(), nullptr);
  EXPECT_EQ(screens.panels->ActivePanelView(), nullptr);

  // Registers a popup as panel content. The manager can then hold an active view that
  // ActivePanelView has to report as null, as the last two checks show.
  screens.panels->AddDefinition("InfoPopup", *screens.Popup("InfoPopup"), nav::ContentManagerBase::kDefaultVariation);
  screens.panels->Open(Request("InfoPopup", PanelTransitionType::None));
  ASSERT_EQ(screens.panels->ActiveView(), screens.Popup("InfoPopup"));
  EXPECT_EQ(screens.panels->ActivePanelView(), nullptr);
}

TEST_F(PanelManagerTest, AChangeToTheActivePanelDoesNothing) {
  OpenMainMenu();
  screens.panels->ChangePanel("MainMenuPanel", NavigationType::Queue, PanelTransitionType::Crossfade);
  StepSeconds(0.5);
  EXPECT_EQ(trace, Trace{});
  EXPECT_TRUE(screens.popups->ShouldOpenPopup);
  // The menu was opened with None and Crossfade was asked for here, so a value still at None shows
  // that the request was dropped before it touched the active panel.
  EXPECT_EQ(screens.Panel("MainMenuPanel")->NextTransitionType, PanelTransitionType::None);
}

TEST_F(PanelManagerTest, OpeningOverAnActivePanelNeedsATransition) {
  OpenMainMenu();
  EXPECT_EQ(screens.panels->Open("InGamePanel", NavigationType::Queue, PanelTransitionType::None), nullptr);
  EXPECT_TRUE(recorder.Contains(LogType::Error, "MainMenuPanel is ALREADY opened. Close it or use ChangePanel"));
  EXPECT_TRUE(screens.panels->CompareActiveContentType("MainMenuPanel"));
  EXPECT_EQ(trace, Trace{});

  // The transition that permits opening over a panel is the separate argument, here Slide; the one
  // inside the request is None, as in the refused call above.
  EXPECT_EQ(screens.panels->Open(Request("InGamePanel", PanelTransitionType::None), PanelTransitionType::Slide),
            screens.Panel("InGamePanel"));
  EXPECT_TRUE(screens.panels->CompareActiveContentType("InGamePanel"));
  EXPECT_TRUE(Shown(screens.Panel("MainMenuPanel"))) << "the panel opened over is neither closed nor hidden";
}

TEST_F(PanelManagerTest, AChangeToAnUnregisteredPanelClosesTheActiveOneAndKeepsPopupsHeld) {
  OpenMainMenu();
  screens.panels->ChangePanel("ShopPanel", NavigationType::Queue, PanelTransitionType::None);
  StepSeconds(0.5);
  EXPECT_EQ(screens.panels->ActiveView(), nullptr);
  EXPECT_TRUE(recorder.Contains(LogType::Error, "[ContentManagerBase] : Content Definition could NOT be found!"));
  // The old panel has closed before the lookup fails, and popups are released by a panel that
  // opens. None does, so they stay held.
  EXPECT_FALSE(screens.popups->ShouldOpenPopup);
  EXPECT_EQ(trace, (Trace{"panels.Closing(MainMenuPanel)", "panels.Closed(MainMenuPanel)",
                          "MainMenuPanel.closed(false)"}));
}

TEST_F(PanelManagerTest, CrossfadeToCrossfadeCoversTheScreenOnceAndTheNewPanelUncoversItOnTheUnscaledClock) {
  OpenMainMenu(PanelTransitionType::Crossfade);
  engine::ui::Image* image = screens.fadeImage;
  double closedAt = 0.0, openingAt = 0.0, openedAt = 0.0;
  bool coveredAtClose = false;
  // The cover is sampled inside the event, because by the end of the test the image is hidden
  // again and could no longer show that it was opaque at the close.
  subscriptions.push_back(screens.panels->Closed().Subscribe([&](const std::string&) {
    closedAt = Now();
    coveredAtClose = Shown(image) && image->GetColor().a == 1.0f;
  }));
  subscriptions.push_back(screens.panels->Opening().Subscribe([&](const std::string&) { openingAt = Now(); }));
  subscriptions.push_back(screens.panels->Opened().Subscribe([&](const std::string&) { openedAt = Now(); }));
  // Stops the scaled clock completely; a transition that ran on it would never finish.
  engine::Time::SetTimeScale(0.0f);

  const double changedAt = Now();
  screens.panels->ChangePanel(Request("InGamePanel", PanelTransitionType::Crossfade));
  EXPECT_TRUE(Shown(image));
  EXPECT_EQ(image->GetColor().a, 0.0f) << "the cover starts transparent";
  // Half of the 0.3 s the cover takes to become opaque.
  StepSeconds(0.15);
  EXPECT_TRUE(Shown(screens.Panel("MainMenuPanel"))) << "the old panel stays until the screen is covered";
  StepSeconds(1.0);

  EXPECT_NEAR(closedAt - changedAt, 0.3, 2 * kFrame);
  EXPECT_TRUE(coveredAtClose);
  // The 0.02 s wait ends on a frame boundary, after 0.03125 s, which is within the tolerance of
  // two frames.
  EXPECT_NEAR(openingAt - closedAt, 0.02, 2 * kFrame);
  // Covering and uncovering take 0.3 s each. A new panel that covered the screen again would need
  // 0.6 s here.
  EXPECT_NEAR(openedAt - openingAt, 0.3, 2 * kFrame) << "the new panel found the screen covered and only uncovered it";
  EXPECT_FALSE(Shown(image));
  EXPECT_EQ(image->GetColor(), (engine::Color{0.0f, 0.0f, 0.0f, 0.0f}));
  EXPECT_EQ(trace, (Trace{"panels.Closing(MainMenuPanel)", "panels.Closed(MainMenuPanel)",
                          "MainMenuPanel.closed(false)", "panels.Opening(InGamePanel)",
                          "panels.ActiveViewChanged(InGamePanel)", "panels.Opened(InGamePanel)"}));
}

TEST_F(PanelManagerTest, ACrossfadingPanelThatFindsTheScreenUncoveredCoversAndUncoversItBeforeItCountsAsOpened) {
  double openedAt = 0.0;
  subscriptions.push_back(screens.panels->Opened().Subscribe([&](const std::string&) { openedAt = Now(); }));
  const double changedAt = Now();
  screens.panels->ChangePanel(Request("MainMenuPanel", PanelTransitionType::Crossfade));
  EXPECT_TRUE(Shown(screens.Panel("MainMenuPanel")));
  // The panel is already visible underneath, but it does not count as opened yet.
  EXPECT_FALSE(screens.popups->ShouldOpenPopup) << "popups wait until the transition has ended";
  // The cover is complete at 0.3 s and gone at 0.6 s, so at 0.45 s the image is still fading out.
  StepSeconds(0.45);
  EXPECT_TRUE(Shown(screens.fadeImage));
  StepSeconds(0.5);
  // No panel left before this one to cover the screen, so it does both halves itself: 0.3 s plus
  // 0.3 s.
  EXPECT_NEAR(openedAt - changedAt, 0.6, 2 * kFrame);
  EXPECT_FALSE(Shown(screens.fadeImage));
  EXPECT_TRUE(screens.popups->ShouldOpenPopup);
}

// How the leaving panel (its own transition, then the next panel's) leaves, and how long the next one takes to
// count as opened.
struct LeavingRow {
  // The transition the leaving panel was opened with, as opposed to the one in the request that
  // replaces it.
  PanelTransitionType leaving;
  PanelTransitionType next;
  // Seconds from ChangePanel to the Closed event. A crossfade on either side gives 0.3, since the
  // panel waits for the cover; without one, a sliding panel takes 0.7 and a panel with None closes
  // at once. Slide then Crossfade thus gives 0.3 and not 0.7.
  double closesAfter;
  // True when either side crossfades, whichever of the two it is.
  bool coveredWhenClosed;
  // Seconds from the Opening event to the Opened event, so the gap between the panels is not
  // included. It depends on the next transition alone: 0 for None, one frame for Slide, 0.3 for
  // Crossfade.
  double nextOpensAfter;
};

// The results become parts of test names, so they must consist of letters and digits.
std::string NameOf(PanelTransitionType transition) {
  switch (transition) {
    case PanelTransitionType::Slide: return "Slide";
    case PanelTransitionType::Crossfade: return "Crossfade";
    default: return "None";
  }
}

// GoogleTest finds this by argument-dependent lookup and uses it to describe a row in failure
// messages, so it has to stay in the namespace of LeavingRow.
void PrintTo(const LeavingRow& row, std::ostream* out) { *out << NameOf(row.leaving) << " then " << NameOf(row.next); }

class PanelLeavingTest : public PanelManagerTest, public ::testing::WithParamInterface<LeavingRow> {};

TEST_P(PanelLeavingTest, TheLeavingPanelFollowsItsOwnAndTheNextTransition) {
  const LeavingRow& row = GetParam();
  OpenMainMenu(row.leaving);
  // Negative means that the event has not happened yet; zero would not do, because it is a valid
  // time on a clock that starts with the engine.
  double closedAt = -1.0, openingAt = -1.0, openedAt = -1.0;
  bool coveredWhenClosed = false;
  subscriptions.push_back(screens.panels->Closed().Subscribe([&](const std::string&) {
    closedAt = Now();
    coveredWhenClosed = Shown(screens.fadeImage) && screens.fadeImage->GetColor().a == 1.0f;
  }));
  subscriptions.push_back(screens.panels->Opening().Subscribe([&](const std::string&) { openingAt = Now(); }));
  subscriptions.push_back(screens.panels->Opened().Subscribe([&](const std::string&) { openedAt = Now(); }));

  const double changedAt = Now();
  screens.panels->ChangePanel(Request("InGamePanel", row.next));
  // Fatal on purpose: without an Opened event the differences below would be computed from the -1
  // markers.
  ASSERT_TRUE(StepUntil([&] { return openedAt >= 0.0; }));
  // A sliding panel is reported as opened while it still moves, so the scene gets time to settle
  // before the final state is checked.
  StepSeconds(1.0);

  EXPECT_NEAR(closedAt - changedAt, row.closesAfter, 2 * kFrame);
  EXPECT_EQ(coveredWhenClosed, row.coveredWhenClosed);
  EXPECT_NEAR(openedAt - openingAt, row.nextOpensAfter, 2 * kFrame);
  EXPECT_FALSE(Shown(screens.fadeImage)) << "whoever covered the screen, it ends uncovered";
  EXPECT_FALSE(Shown(screens.Panel("MainMenuPanel")));
  EXPECT_TRUE(screens.popups->ShouldOpenPopup);
}

constexpr auto kNone = PanelTransitionType::None;
constexpr auto kSlide = PanelTransitionType::Slide;
constexpr auto kCrossfade = PanelTransitionType::Crossfade;

// A sliding panel counts as opened as soon as it begins to move: at the first tween step after it opened.
INSTANTIATE_TEST_SUITE_P(EveryPair, PanelLeavingTest,
                         ::testing::Values(LeavingRow{kSlide, kCrossfade, 0.3, true, 0.3},
                                           LeavingRow{kSlide, kNone, 0.7, false, 0.0},
                                           LeavingRow{kSlide, kSlide, 0.7, false, kFrame},
                                           LeavingRow{kCrossfade, kNone, 0.3, true, 0.0},
                                           LeavingRow{kCrossfade, kSlide, 0.3, true, kFrame},
                                           LeavingRow{kCrossfade, kCrossfade, 0.3, true, 0.3},
                                           LeavingRow{kNone, kCrossfade, 0.3, true, 0.3},
                                           LeavingRow{kNone, kNone, 0.0, false, 0.0},
                                           LeavingRow{kNone, kSlide, 0.0, false, kFrame}),
                         [](const ::testing::TestParamInfo<LeavingRow>& info) {
                           // Gives names such as SlideThenCrossfade, unique because no pair
                           // appears twice in the table.
                           return NameOf(info.param.leaving) + "Then" + NameOf(info.param.next);
                         });

TEST_F(PanelManagerTest, SlidingPanelsComeFromAboveAndGoBackUpWithTheirRotationReset) {
  OpenMainMenu(PanelTransitionType::Slide);
  engine::Transform& menu = screens.Panel("MainMenuPanel")->GetTransform();
  EXPECT_FLOAT_EQ(menu.LocalPosition().y, 0.0f);
  // Tilts the menu so that the reset is visible; an upright panel would pass the rotation check
  // without one.
  menu.SetLocalEulerAngles(engine::Vector3(0.0f, 0.0f, 15.0f));
  float yWhenClosed = 0.0f;
  // Records the height at the moment of closing, so the check does not depend on where the panel
  // is placed later.
  subscriptions.push_back(
      screens.panels->Closed().Subscribe([&](const std::string&) { yWhenClosed = menu.LocalPosition().y; }));
  screens.panels->ChangePanel(Request("InGamePanel", PanelTransitionType::Slide));
  // Halfway through the 0.7 s slide, so the height lies strictly between its ends at 0 and 1200.
  StepSeconds(0.35);
  EXPECT_GT(menu.LocalPosition().y, 0.0f);
  EXPECT_LT(menu.LocalPosition().y, 1200.0f);
  // Brings the total to 0.75 s, just past the end of the slide.
  StepSeconds(0.4);
  EXPECT_FLOAT_EQ(yWhenClosed, 1200.0f);
  // The identity rotation, with the scalar part given first.
  EXPECT_EQ(menu.LocalRotation(), engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));

  engine::Transform& game = screens.Panel("InGamePanel")->GetTransform();
  // Keeps the check near the start of the descent, while the new panel is still well above its
  // place.
  Step(2);
  EXPECT_GT(game.LocalPosition().y, 0.0f) << "the new panel starts 1200 above its place";
  StepSeconds(1.0);
  EXPECT_FLOAT_EQ(game.LocalPosition().y, 0.0f);
}

TEST_F(PanelManagerTest, APanelLeavesAsItsOwnRequestSaysNotAsACopyOfIt) {
  OpenMainMenu(PanelTransitionType::Crossfade);
  models::PanelView* menu = screens.Panel("MainMenuPanel");
  // GetParameters hands out a copy, while Parameters returns the request the panel really uses;
  // the two checks below pin down that difference.
  std::shared_ptr<models::PanelParams> copy = menu->GetParameters();
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, menu->Parameters());
  EXPECT_EQ(copy->ContentType, "MainMenuPanel");
  // If the manager read the copy, both sides would now be None and the menu would close inside the
  // next ChangePanel call.
  copy->TransitionType = PanelTransitionType::None;

  bool closedAtOnce = false;
  subscriptions.push_back(screens.panels->Closed().Subscribe([&](const std::string&) { closedAtOnce = true; }));
  screens.panels->ChangePanel(Request("InGamePanel", PanelTransitionType::None));
  EXPECT_FALSE(closedAtOnce) << "it still crossfades out";

  StepSeconds(1.0);
  screens.Panel("InGamePanel")->ChangeTransition(PanelTransitionType::None);
  // The crossfade set the flag when it ended during the second just stepped, so it must be cleared
  // before it is used again.
  closedAtOnce = false;
  screens.panels->ChangePanel(Request("MainMenuPanel", PanelTransitionType::None));
  // The counterpart to the case above: with None on both sides the panel closes before ChangePanel
  // returns.
  EXPECT_TRUE(closedAtOnce);
}

TEST_F(PanelManagerTest, ACrossfadeWithoutATransitionImageIsReportedAndSkipped) {
  // Detaches the image from the manager only; the object remains in the scene.
  screens.panels->FadeInOutBackgroundImage = nullptr;
  screens.panels->ChangePanel(Request("MainMenuPanel", PanelTransitionType::Crossfade));
  EXPECT_TRUE(screens.panels->CompareActiveContentType("MainMenuPanel"));
  // No frame has run, so the panel was reported as opened within the call: the transition is left
  // out rather than waited for.
  EXPECT_EQ(trace.back(), "panels.Opened(MainMenuPanel)");
  EXPECT_TRUE(recorder.Contains(LogType::Error, "Panel MainMenuPanel crossfades without a transition image"));
}

}  // namespace
}  // namespace nav_test
