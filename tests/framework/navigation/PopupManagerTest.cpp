/*
 * Runs the popup manager frame by frame in a small scene of panels and popups and checks what
 * opens, when, and in which order. Requests either join the wait list through Register() or open
 * directly through Open(), and the panel on screen decides which waiting ones may come up. Manager
 * and panel events append text entries to one shared trace, so most tests act, step the simulated
 * clock, then compare or count entries. Tests that only care about later events clear the trace
 * first. Closing takes simulated time, so steps must follow before its result can be checked.
 */
#include "framework/navigation/PopupManager.h"

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>

#include "tests/framework/navigation/NavigationTestScene.h"

namespace nav_test {
namespace {

using engine::LogType;

// Handing out a shared pointer lets a test keep the request and read back what the manager writes
// into it: registration can turn NavigationType from Queue to Stack, and opening fills in
// SortingOrder.
std::shared_ptr<models::PopupParams> Request(const std::string& type,
                                             NavigationType navigation = NavigationType::Queue) {
  return std::make_shared<models::PopupParams>(type, navigation);
}

class PopupManagerTest : public NavigationTest {
 protected:
  PopupManagerTest() {
    Build({.panels = {"MainMenuPanel", "InGamePanel", "ShopPanel"},
           .popups = {"InfoPopup", "RewardPopup", "UnlockPopup"}});
    // InGamePanel is the one panel given a list, so it lets only InfoPopup through. The other two
    // panels have no entry and let the popups of these tests open.
    screens.popups->AllowedPopupsByPanel["InGamePanel"] = {"InfoPopup"};
    screens.popups->NoDuplicateContentTypes = {"RewardPopup"};
    // The first panel opens before the subscriptions below are made, so its events stay out of the
    // trace and tests can expect an empty one at the start.
    ChangePanel("MainMenuPanel");
    Follow(*screens.popups, "popups");
    subscriptions.push_back(screens.popups->IncomingPopupScreen().Subscribe([this] { trace.push_back("incoming"); }));
    subscriptions.push_back(screens.popups->AllPopupsClosed().Subscribe([this] { trace.push_back("all closed"); }));
    subscriptions.push_back(
        screens.panels->Opened().Subscribe([this](const std::string& type) { trace.push_back("panel " + type); }));
  }

  // The second of stepping lets the change finish before returning. Tests that need to look in the
  // middle of a change call ChangePanel on screens.panels themselves.
  void ChangePanel(const std::string& type, PanelTransitionType transition = PanelTransitionType::None) {
    screens.panels->ChangePanel(type, NavigationType::Queue, transition);
    StepSeconds(1.0);
  }

  /// The content type of the popup that opens next, closing it at once; "" when none opens within five seconds.
  std::string NextOpened() {
    // A visible close button marks a popup that has finished opening. Leaving out a closing popup
    // matters when calls follow each other, since the one closed by the previous call may still be
    // active while it scales out and would be reported twice.
    const bool opened = StepUntil([this] {
      const models::PopupView* popup = screens.popups->ActivePopupView();
      return popup != nullptr && !popup->IsClosing() && Shown(popup->CloseButton.Get());
    });
    if (!opened) return "";
    const std::string type = screens.popups->ActivePopupView()->ContentType;
    screens.popups->Close();
    return type;
  }

  /// Every popup that opens, one after the other, until none opens for five seconds.
  Trace OpenedInOrder() {
    Trace order;
    // The empty string ends the loop, so the last round costs five simulated seconds in which
    // nothing opens. That also gives the "all closed" event time to arrive.
    for (std::string type = NextOpened(); !type.empty(); type = NextOpened()) order.push_back(type);
    return order;
  }

  int Count(const std::string& entry) const { return static_cast<int>(std::count(trace.begin(), trace.end(), entry)); }
};

// InfoPopup and RewardPopup wait in that order, then UnlockPopup is stacked before them, giving
// Unlock, Info, Reward. Three popups close, but "all closed" comes once, after the last, because
// the wait list still held requests before that.
TEST_F(PopupManagerTest, QueuedRequestsWaitAtTheBackAndStackedOnesJumpToTheFront) {
  screens.popups->Register("InfoPopup");
  screens.popups->Register("RewardPopup", NavigationType::Queue);
  screens.popups->Register("UnlockPopup", NavigationType::Stack);
  EXPECT_EQ(screens.popups->ActiveView(), nullptr) << "a request opens at the end of a later frame";
  EXPECT_TRUE(screens.popups->ExistsInQueue("RewardPopup"));
  EXPECT_EQ(OpenedInOrder(), (Trace{"UnlockPopup", "InfoPopup", "RewardPopup"}));
  EXPECT_EQ(Count("incoming"), 3);
  EXPECT_EQ(Count("all closed"), 1);
  EXPECT_EQ(trace.back(), "all closed");
  EXPECT_TRUE(screens.popups->IsQueueStackEmpty());
}

TEST_F(PopupManagerTest, ARequestOpensAtTheEndOfTheFrameAfterItWasRegistered) {
  int openingFrame = 0;
  subscriptions.push_back(screens.popups->Opening().Subscribe([&](const std::string&) { openingFrame = Frame(); }));
  // No frame passes between this reading and Register(), so the difference of one frame is the
  // manager's own delay.
  const int registeredFrame = Frame();
  screens.popups->Register("InfoPopup");
  Step(3);
  EXPECT_EQ(openingFrame, registeredFrame + 1);
  EXPECT_TRUE(Shown(screens.popupBlocker)) << "touches are blocked while it comes up";
  EXPECT_EQ(screens.popups->CurrentOrder(), kCanvasOrder + 5);
}

// InfoPopup is open and another InfoPopup waits when RewardPopup arrives. The panel refuses
// RewardPopup, so it is switched to Stack and placed in front: the list is Reward, Info. Nothing
// opens from it until ShopPanel has replaced InGamePanel, and then both come up in that order.
TEST_F(PopupManagerTest, APopupThePanelDoesNotAllowWaitsInFrontUntilAPanelThatAllowsItHasOpened) {
  ChangePanel("InGamePanel");
  screens.popups->Open("InfoPopup");
  screens.popups->Register("InfoPopup");
  auto reward = Request("RewardPopup");
  screens.popups->Register(reward);
  EXPECT_EQ(reward->NavigationType, NavigationType::Stack);
  screens.popups->Close();
  // One second is well beyond the scale-out of the closed popup, so an empty screen here means
  // that the list is held, not that the old popup is still leaving.
  StepSeconds(1.0);
  EXPECT_EQ(screens.popups->ActiveView(), nullptr) << "the refused request blocks the one behind it";
  EXPECT_FALSE(Shown(screens.popupBlocker));
  EXPECT_TRUE(screens.popups->ExistsInQueue("InfoPopup"));

  // With the trace emptied, its first entry shows whether the panel opened before any popup did.
  trace.clear();
  screens.panels->ChangePanel("ShopPanel", NavigationType::Queue, PanelTransitionType::None);
  EXPECT_EQ(OpenedInOrder(), (Trace{"RewardPopup", "InfoPopup"}));
  EXPECT_EQ(trace.front(), "panel ShopPanel");
}

// The list goes from Reward to Info, Reward. InfoPopup is allowed and opens; RewardPopup is then
// at the front again and stays there, because InGamePanel never allows it. That is why only one
// type is returned.
TEST_F(PopupManagerTest, ARequestThatCannotOpenNowGoesToTheFront) {
  ChangePanel("InGamePanel");
  screens.popups->Register("RewardPopup");
  auto info = Request("InfoPopup");
  screens.popups->Register(info);
  EXPECT_EQ(info->NavigationType, NavigationType::Stack) << "the refused request at the front holds everything";
  EXPECT_EQ(OpenedInOrder(), Trace{"InfoPopup"}) << "and the allowed one overtakes it";
}

TEST_F(PopupManagerTest, ANoDuplicateContentTypeIsRefusedWhileOneIsWaitingOrOpen) {
  screens.popups->Register("RewardPopup");
  screens.popups->Register("RewardPopup");
  EXPECT_EQ(recorder.Count(LogType::Error,
                           "[PopupManager] : Same content with type RewardPopup exists in queue. Discarding..."),
            1);
  EXPECT_EQ(Count("incoming"), 1);
  // Waiting until RewardPopup is active moves it out of the list, so the third request is tested
  // against the open popup and not against a waiting one.
  ASSERT_TRUE(StepUntil([this] { return screens.popups->CompareActiveContentType("RewardPopup"); }));
  screens.popups->Register("RewardPopup");
  EXPECT_EQ(Count("incoming"), 1) << "refused while open too";

  screens.popups->Register("InfoPopup");
  screens.popups->Register("InfoPopup");
  screens.popups->Close();
  EXPECT_EQ(OpenedInOrder(), (Trace{"InfoPopup", "InfoPopup"})) << "other content types may wait twice";
}

TEST_F(PopupManagerTest, AForcedRequestOpensOverAPanelThatDoesNotAllowItButNotDuringAPanelChange) {
  ChangePanel("InGamePanel");
  // The last argument forces the popup past the panel's list. It does not change the place in the
  // order, which is still Queue.
  screens.popups->Register(std::make_shared<models::PopupParams>("UnlockPopup", NavigationType::Queue, nullptr, true));
  EXPECT_EQ(OpenedInOrder(), Trace{"UnlockPopup"});

  // Crossfade takes time, unlike None, and after half a second the change is still running. Even a
  // forced request has to wait for it.
  screens.panels->ChangePanel("MainMenuPanel", NavigationType::Queue, PanelTransitionType::Crossfade);
  screens.popups->Register(std::make_shared<models::PopupParams>("UnlockPopup", NavigationType::Queue, nullptr, true));
  StepSeconds(0.5);
  EXPECT_EQ(screens.popups->ActiveView(), nullptr) << "held while the panels change";
  trace.clear();
  EXPECT_EQ(OpenedInOrder(), Trace{"UnlockPopup"});
  EXPECT_EQ(trace.front(), "panel MainMenuPanel");
}

TEST_F(PopupManagerTest, ARequestDuringAPanelChangeJoinsAtTheFrontAndOpensAfterTheNewPanel) {
  screens.panels->ChangePanel("ShopPanel", NavigationType::Queue, PanelTransitionType::Crossfade);
  auto info = Request("InfoPopup");
  screens.popups->Register(info);
  // The switch to Stack happens inside Register(), so it can be read without stepping a frame.
  EXPECT_EQ(info->NavigationType, NavigationType::Stack);
  trace.clear();
  EXPECT_EQ(OpenedInOrder(), Trace{"InfoPopup"});
  EXPECT_EQ(trace.front(), "panel ShopPanel");
}

TEST_F(PopupManagerTest, AfterTheLastPopupTheBackgroundIsRestoredAndAllPopupsClosedFollows) {
  auto info = Request("InfoPopup");
  info->CloseCallback = TraceClose("InfoPopup");
  screens.popups->Register(info);
  ASSERT_TRUE(StepUntil([this] { return screens.popups->ActiveView() != nullptr; }));
  EXPECT_TRUE(Shown(screens.popupBackground));
  EXPECT_EQ(info->SortingOrder, kCanvasOrder + 5);
  // Tinting the background red makes the later comparison with kDimColor meaningful: it can only
  // pass if the colour was put back.
  screens.popupBackground->SetColor({1.0f, 0.0f, 0.0f, 1.0f});
  StepSeconds(0.5);

  trace.clear();
  screens.popups->Close("InfoPopup");
  int closedFrame = 0;
  // Subscribing after Close() still catches the event, because Closed is raised only when the
  // scale-out ends. Zero in closedFrame means not yet closed.
  subscriptions.push_back(screens.popups->Closed().Subscribe([&](const std::string&) { closedFrame = Frame(); }));
  ASSERT_TRUE(StepUntil([&] { return closedFrame != 0; }));
  EXPECT_TRUE(Shown(screens.popupBackground)) << "the background waits a physics step for a next popup";
  Step(2);
  EXPECT_FALSE(Shown(screens.popupBackground));
  EXPECT_FALSE(Shown(screens.popupBlocker));
  EXPECT_EQ(screens.popupBackground->GetColor(), kDimColor);
  // The background is already gone at this point while "all closed" is still pending, which fixes
  // the order of the two.
  EXPECT_EQ(Count("all closed"), 0);
  StepSeconds(0.1);
  EXPECT_EQ(trace, (Trace{"popups.Closing(InfoPopup)", "popups.Closed(InfoPopup)", "InfoPopup.closed(false)",
                          "all closed"}));
}

TEST_F(PopupManagerTest, APopupWithoutBackgroundLeavesTheScreenUndimmed) {
  // The final false switches the background off; the one before it leaves the request unforced.
  screens.popups->Open(std::make_shared<models::PopupParams>("InfoPopup", NavigationType::Queue, nullptr, false, false));
  EXPECT_TRUE(screens.popups->CompareActiveContentType("InfoPopup"));
  EXPECT_FALSE(Shown(screens.popupBackground));
}

TEST_F(PopupManagerTest, OpeningDirectlyGoesPastTheWaitListAndLeavesAnOpenPopupOnScreen) {
  screens.popups->Open("InfoPopup");
  StepSeconds(0.5);
  EXPECT_NE(screens.popups->Open("UnlockPopup"), nullptr);
  EXPECT_TRUE(screens.popups->CompareActiveContentType("UnlockPopup"));
  EXPECT_TRUE(Shown(screens.Popup("InfoPopup")));
}

TEST_F(PopupManagerTest, ClosingByContentTypeClosesOnlyThatPopup) {
  screens.popups->Close("InfoPopup");
  EXPECT_EQ(trace, Trace{}) << "nothing to close";
  screens.popups->Open("UnlockPopup");
  trace.clear();
  screens.popups->Close("InfoPopup");
  screens.popups->CloseNow("InfoPopup");
  // Three calls name InfoPopup but only two warnings are expected: with no popup active at all,
  // Close() returns without this message.
  EXPECT_EQ(recorder.Count(LogType::Warning, "[PopupManager] : Popup is NOT active: InfoPopup"), 2);
  EXPECT_EQ(trace, Trace{});
  EXPECT_TRUE(screens.popups->CompareActiveContentType("UnlockPopup"));
}

// Each way of closing again while the popup is already scaling out.
struct SecondClose {
  const char* name;
  std::function<void(nav::PopupManager&)> close;
  // Seconds from the first Close() to the Closed event, with two frames of tolerance.
  double reportedAfter;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the name in place of the
// raw bytes of the struct.
void PrintTo(const SecondClose& close, std::ostream* out) { *out << close.name; }

class PopupSecondCloseTest : public PopupManagerTest, public ::testing::WithParamInterface<SecondClose> {};

TEST_P(PopupSecondCloseTest, TheCallerHearsOfTheCloseOnce) {
  auto info = Request("InfoPopup");
  info->CloseCallback = TraceClose("InfoPopup");
  screens.popups->Open(info);
  StepSeconds(0.5);
  trace.clear();
  double reportedAt = 0.0;
  subscriptions.push_back(screens.popups->Closed().Subscribe([&](const std::string&) { reportedAt = Now(); }));

  const double closedAt = Now();
  screens.popups->Close();
  // Three frames lie inside the 0.2 s scale-out, so the second close meets a popup that is still
  // closing.
  Step(3);
  GetParam().close(*screens.popups);
  StepSeconds(1.0);

  EXPECT_EQ(trace, (Trace{"popups.Closing(InfoPopup)", "popups.Closed(InfoPopup)", "InfoPopup.closed(false)",
                          "all closed"}));
  // A scale-out started afresh by the second close would end about three frames late and miss the
  // two-frame tolerance. CloseNow() cuts it short instead, so its report comes at three frames.
  EXPECT_NEAR(reportedAt - closedAt, GetParam().reportedAfter, 2 * kFrame);
  EXPECT_FALSE(Shown(screens.Popup("InfoPopup")));
}

INSTANTIATE_TEST_SUITE_P(
    WhileScalingOut, PopupSecondCloseTest,
    ::testing::Values(SecondClose{"Close", [](nav::PopupManager& popups) { popups.Close(); }, 0.2},
                      SecondClose{"CloseByType", [](nav::PopupManager& popups) { popups.Close("InfoPopup"); }, 0.2},
                      SecondClose{"ClosePopup", [](nav::PopupManager& popups) { popups.ActivePopupView()->ClosePopup(); },
                                  0.2},
                      SecondClose{"CloseNow", [](nav::PopupManager& popups) { popups.CloseNow(); }, 3 * kFrame}),
    [](const ::testing::TestParamInfo<SecondClose>& info) { return std::string(info.param.name); });

TEST_F(PopupManagerTest, ACustomOpeningAnimationDecidesWhenThePopupCountsAsOpened) {
  std::function<void()> finish;
  // The animation keeps the completion callback without calling it, which leaves the popup in its
  // opening state for as long as the test wants.
  screens.popups->Register("InfoPopup", NavigationType::Queue,
                           [&](GameObject&, std::function<void()> onComplete) { finish = std::move(onComplete); });
  ASSERT_TRUE(StepUntil([&] { return finish != nullptr; }));
  models::PopupView* popup = screens.Popup("InfoPopup");
  StepSeconds(1.0);
  EXPECT_FALSE(Shown(popup->CloseButton.Get()));
  EXPECT_FALSE(Shown(popup->CloseButtonElements.front().Get()));
  EXPECT_EQ(Count("popups.Opened(InfoPopup)"), 0);
  // Completion takes effect within this call: the buttons show and Opened is raised with no frame
  // in between.
  finish();
  EXPECT_TRUE(Shown(popup->CloseButton.Get()));
  EXPECT_TRUE(Shown(popup->CloseButtonElements.front().Get()));
  EXPECT_EQ(Count("popups.Opened(InfoPopup)"), 1);
}

TEST_F(PopupManagerTest, TheCloseButtonClosesTheActivePopupOnceItShows) {
  screens.popups->CloseButtonClicked();
  EXPECT_TRUE(recorder.Contains(LogType::Error, "[PopupManager] : ActivePopupView is NULL!"));
  screens.popups->Open("InfoPopup");
  engine::ui::Button* button = screens.Popup("InfoPopup")->CloseButton.Get();
  EXPECT_FALSE(Shown(button));
  screens.popups->CloseButtonClicked();
  EXPECT_EQ(Count("popups.Closing(InfoPopup)"), 0) << "hidden until the popup has opened";
  StepSeconds(0.5);
  // This goes through the button's own click event, so it also proves that the button is wired to
  // closing.
  button->OnClick().Invoke();
  EXPECT_EQ(Count("popups.Closing(InfoPopup)"), 1);
}

}  // namespace
}  // namespace nav_test
