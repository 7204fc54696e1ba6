/*
 * Drives the two panel queues against a navigation scene and checks when each waiting screen
 * opens. Screens are registered first; Start replaces the current panel with the first one, and
 * each later closing opens the next. A queue stops following closings as soon as it has opened its
 * last screen. Both queues are reached through Instance() and work on the panels the fixture has
 * built, so they are initialized after those exist.
 */
#include "flow/ScreenQueue.h"

#include <memory>
#include <string>

#include "flow/GameOverPanelParams.h"
#include "flow/MatchEndPanelController.h"
#include "flow/PanelQueueController.h"
#include "tests/framework/navigation/NavigationTestScene.h"

namespace nav_test {
namespace {

using engine::LogType;
using Game::Scripts::Controllers::MatchEndPanelController;
using Game::Scripts::Controllers::PanelQueueController;

// Builds a plain request without a transition, told apart only by its content type and its
// navigation.
std::shared_ptr<models::PanelParams> Request(const std::string& type, NavigationType navigation) {
  return std::make_shared<models::PanelParams>(type, navigation, PanelTransitionType::None);
}

class ScreenQueueTest : public NavigationTest {
 protected:
  ScreenQueueTest() {
    Build({.panels = {"InGamePanel", "QuestPanel", "GameOverPanel", "OfferPanel", "MainMenuPanel"}});
    // A panel is already open before any queue starts, so the tests can see whether Start replaces
    // it or leaves it alone.
    screens.panels->ChangePanel(Request("InGamePanel", NavigationType::Queue));
    Step(4);
    Follow(*screens.panels, "panels");
    MatchEndPanelController::Instance().Initialize();
    PanelQueueController::Instance().Initialize();
  }

  /// The active panel's content type once the frames have run; "" when none is open.
  std::string ActiveAfter(int frames) {
    // Panel changes are carried out over frames, so the active panel is read only after stepping.
    Step(frames);
    const models::PanelView* active = screens.panels->ActivePanelView();
    return active != nullptr ? active->ContentType : "";
  }
  /// Closes the active panel and lets the next one open.
  std::string CloseActive() {
    screens.panels->Close();
    return ActiveAfter(4);
  }
};

TEST_F(ScreenQueueTest, AStackedScreenOpensBeforeAQueuedOneEachWhenThePanelBeforeItCloses) {
  MatchEndPanelController& queue = MatchEndPanelController::Instance();
  queue.Register(Request("GameOverPanel", NavigationType::Queue));
  // Registered second but stacked, so it goes to the front: the waiting order becomes QuestPanel,
  // GameOverPanel.
  queue.Register(Request("QuestPanel", NavigationType::Stack));
  queue.Start();
  EXPECT_EQ(ActiveAfter(4), "QuestPanel") << "the stacked screen replaces the in-match panel";
  EXPECT_TRUE(queue.Started());
  EXPECT_EQ(CloseActive(), "GameOverPanel");
  EXPECT_FALSE(queue.Started()) << "the last screen is open: the queue stops following closings";
  EXPECT_EQ(CloseActive(), "") << "a close after the queue stopped opens nothing";
}

TEST_F(ScreenQueueTest, AStackRegistrationWhileStartedGoesBeforeTheScreensStillWaiting) {
  PanelQueueController& queue = PanelQueueController::Instance();
  queue.Register(Request("OfferPanel", NavigationType::Queue));
  queue.Register(Request("MainMenuPanel", NavigationType::Queue));
  queue.Start();
  EXPECT_EQ(ActiveAfter(4), "OfferPanel");
  // OfferPanel has already left the queue, so only MainMenuPanel waits; the stacked request goes
  // ahead of it without disturbing the open panel.
  queue.Register(Request("QuestPanel", NavigationType::Stack));
  EXPECT_EQ(CloseActive(), "QuestPanel");
  EXPECT_TRUE(queue.Started());
  EXPECT_EQ(CloseActive(), "MainMenuPanel");
  EXPECT_FALSE(queue.Started());
}

TEST_F(ScreenQueueTest, OneScreenReplacesThePanelAndTheQueueStopsAtOnce) {
  PanelQueueController& queue = PanelQueueController::Instance();
  queue.Register(Request("MainMenuPanel", NavigationType::Queue));
  queue.Start();
  // Checked before any frame runs: the queue stops when it hands over its last screen, not when
  // that screen has opened.
  EXPECT_FALSE(queue.Started());
  EXPECT_EQ(ActiveAfter(4), "MainMenuPanel");
  queue.Register(Request("OfferPanel", NavigationType::Queue));
  EXPECT_EQ(CloseActive(), "") << "a screen registered while idle waits for the next start";
  EXPECT_EQ(queue.Waiting().Count(), 1);
}

TEST_F(ScreenQueueTest, AStoppedQueueOpensNothingOnTheNextCloseAndKeepsItsScreens) {
  MatchEndPanelController& queue = MatchEndPanelController::Instance();
  queue.Register(Request("QuestPanel", NavigationType::Queue));
  queue.Register(Request("GameOverPanel", NavigationType::Queue));
  queue.Start();
  EXPECT_EQ(ActiveAfter(4), "QuestPanel");
  queue.Stop();
  EXPECT_EQ(CloseActive(), "");
  // QuestPanel was taken out when it opened; GameOverPanel is the one still waiting.
  EXPECT_EQ(queue.Waiting().Count(), 1);
}

TEST_F(ScreenQueueTest, StartWithNothingWaitingOrWhileStartedIsRefusedWithAnError) {
  MatchEndPanelController& queue = MatchEndPanelController::Instance();
  queue.Start();
  EXPECT_FALSE(queue.Started());
  EXPECT_TRUE(recorder.Contains(LogType::Error, "Start with no screen waiting"));
  EXPECT_EQ(ActiveAfter(4), "InGamePanel") << "the current panel stays";

  queue.Register(Request("QuestPanel", NavigationType::Queue));
  queue.Register(Request("GameOverPanel", NavigationType::Queue));
  queue.Start();
  // If the second start were accepted, it would take GameOverPanel out as well and leave the count
  // at 0.
  queue.Start();
  EXPECT_TRUE(recorder.Contains(LogType::Error, "ALREADY STARTED"));
  EXPECT_EQ(queue.Waiting().Count(), 1) << "the refused start leaves the waiting screens queued";
  EXPECT_EQ(ActiveAfter(4), "QuestPanel");
}

TEST_F(ScreenQueueTest, TheBonusCoinsGoToEveryWaitingResultRequestOnly) {
  MatchEndPanelController& queue = MatchEndPanelController::Instance();
  auto result = std::make_shared<Game::Scripts::Models::GameOverPanelParams>(Game::Scripts::Models::MatchStatistics{},
                                                                             0, 1, 1, 100.0f, 0);
  // It has the same content type string as the real result but is only the base class, without a
  // bonus field. The update must therefore go by the object's class and not by the string.
  auto lookalike = Request("GameOverPanel", NavigationType::Queue);
  queue.Register(result);
  queue.Register(lookalike);
  queue.UpdateGameOverPanelParams(250);
  // The queue holds the same shared object, so the new amount is visible through the test's own
  // pointer.
  EXPECT_EQ(result->BonusCoinAmount, 250);
  EXPECT_EQ(queue.Waiting().Count(), 2) << "a plain request of that type is left as it is";
}

}  // namespace
}  // namespace nav_test
