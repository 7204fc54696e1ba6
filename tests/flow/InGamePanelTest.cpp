/*
 * Checks the in-match panel on a prepared match: which side each score row shows, where the ball
 * indicator sits and when the goal text appears. The fixture fixes the resolution, sets up the
 * camera and the match, and opens the panel with the three sides' data. The indicator test places
 * the ball by screen pixel and updates the marker directly, while the goal test plays real shots
 * and times the text against real time.
 */
#include "flow/InGamePanel.h"

#include <gtest/gtest.h>

#include <memory>

#include "content/MatchScene.h"
#include "content/ScreenManagers.h"
#include "flow/CameraController.h"
#include "core/config/GameConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "flow/InGamePanelParams.h"
#include "flow/MatchController.h"
#include "flow/SceneController.h"
#include "framework/navigation/PanelManager.h"
#include "gameplay/ball/BallBehaviour.h"
#include "gameplay/display/GoalAnimBehaviour.h"
#include "gameplay/display/ScoreElement.h"
#include "gameplay/field/GameFieldBehaviour.h"
#include "gameplay/players/PlayerBehaviour.h"
#include "tests/gameplay/display/DisplayTestScene.h"
#include "tests/support/LogRecorder.h"

namespace display_test {
namespace {

using Game::Scripts::Models::GameConfig;
using Game::Scripts::Models::InGamePanelParams;
using Game::Scripts::Views::Panels::InGamePanel;

/// The authored in-match panel opened for a prepared match on a 1280 × 720 screen, the match camera at the origin
/// looking down +z.
class InGamePanelTest : public DisplayTest {
 protected:
  // The resolution is set before the camera and panel exist, so both work with 1280 × 720, and the
  // match is prepared before the request because the request takes its data from the field's
  // player and bots.
  InGamePanelTest() {
    engine::Screen::SetResolution(1280, 720);
    camera = Game::Zintar::Content::CreateMainCamera();
    camera->GetGameObject().AddComponent<Game::Scripts::Controllers::CameraController>();
    managers = Game::Zintar::Content::InstallScreenManagers();
    StepSeconds(0.05);
    PrepareMatch();
    const auto bots = field->BotPlayers();
    managers.Panels->ChangePanel(
        std::make_shared<InGamePanelParams>(field->Player()->Data(), bots[0]->Data(), bots[1]->Data()));
    StepSeconds(0.05);
    // Null when another panel is active, which is why the tests begin by asserting it.
    panel = dynamic_cast<InGamePanel*>(managers.Panels->ActivePanelView());
  }

  /// Puts the ball where the camera sees the screen pixel (x, y), depth metres ahead (negative: behind), and places
  /// the indicator for it.
  void BallAt(float x, float y, float depth) {
    const engine::Vector3 ahead = camera->ScreenToWorldPoint({x, y, std::abs(depth)});
    const engine::Vector3 eye = camera->GetGameObject().GetTransform().Position();
    // A ball behind is the point ahead mirrored through the eye: with the eye at the origin, (1,
    // 2, 10) becomes (-1, -2, -10).
    field->Player()->Ball()->GetGameObject().GetTransform().SetPosition(depth > 0 ? ahead : eye - (ahead - eye));
    // Called directly, without stepping time, so the ball cannot move between being placed and
    // being measured.
    panel->UpdateBallIndicator();
  }
  engine::GameObject& Indicator() const { return panel->BallIndicatorTransform->GetGameObject(); }
  engine::ui::Vector2 IndicatorAt() const { return panel->BallIndicatorTransform->AnchoredPosition(); }

  engine::Camera* camera = nullptr;
  Game::Zintar::Content::ScreenManagers managers;
  InGamePanel* panel = nullptr;
  testing_support::LogRecorder log;
};

TEST_F(InGamePanelTest, TheRowsShowTheRequestsSidesInOrder) {
  ASSERT_NE(panel, nullptr);
  const auto bots = field->BotPlayers();
  EXPECT_EQ(panel->ScoreElements[0]->Team(), field->Player()->Data());
  EXPECT_EQ(panel->ScoreElements[1]->Team(), bots[0]->Data());
  EXPECT_EQ(panel->ScoreElements[2]->Team(), bots[1]->Data());
}

TEST_F(InGamePanelTest, TheIndicatorHidesWhileTheBallIsInViewAndHoldsAtTheEdgeNearestTheBallOutsideIt) {
  ASSERT_NE(panel, nullptr);
  StartMatch();
  ASSERT_NE(field->Player()->Ball(), nullptr);
  const engine::ui::Rect inner = panel->BallIndicatorInnerBounds();
  const engine::ui::Rect outer = panel->BallIndicatorOuterBounds();
  ASSERT_GT(inner.width, 0.0f);
  EXPECT_NEAR(outer.width - inner.width, 96.0f, 0.01f) << "the inner bounds keep the whole marker on screen";

  // The last pixel column of a 1280 wide screen; 1300 below lies 20 pixels beyond it.
  BallAt(1279.0f, 360.0f, 10.0f);
  EXPECT_FALSE(Indicator().ActiveSelf()) << "on screen at its right edge";
  BallAt(1300.0f, 700.0f, 10.0f);
  EXPECT_TRUE(Indicator().ActiveSelf()) << "just outside";
  EXPECT_FLOAT_EQ(IndicatorAt().x, inner.XMax());
  // Positions count from the centre, so pixel 700 of 720 is 0.472 of the outer height above it.
  EXPECT_NEAR(IndicatorAt().y, (700.0f / 720.0f - 0.5f) * outer.height, 0.5f) << "held level with the ball";
  BallAt(640.0f, -500.0f, 10.0f);
  EXPECT_FLOAT_EQ(IndicatorAt().y, inner.YMin()) << "below the screen, pinned to the bottom edge";

  // The position is kept to compare exactly. The next ball lies behind the centre pixel, so a
  // projection that ignored the depth's sign would take it as in view and hide the marker.
  const engine::ui::Vector2 held = IndicatorAt();
  BallAt(640.0f, 360.0f, -10.0f);
  EXPECT_TRUE(Indicator().ActiveSelf()) << "behind the camera nothing changes";
  EXPECT_EQ(IndicatorAt().x, held.x);
  EXPECT_EQ(IndicatorAt().y, held.y);
}

TEST_F(InGamePanelTest, GoalsCloseTogetherShowTheGoalTextOnceAfterTheLastWithoutAnError) {
  ASSERT_NE(panel, nullptr);
  StartMatch();
  auto* goal = panel->GoalTextBehaviour.Get();
  EXPECT_FALSE(goal->GetGameObject().ActiveSelf());
  Shooter(0).Shoot(kInGoal[0]);
  // A short gap between the shots, meant to bring the second goal in while the wait for the first
  // still runs; an assertion below confirms it.
  StepSeconds(0.3);
  Shooter(2).Shoot(kInGoal[2]);
  ASSERT_TRUE(StepUntil([&] { return Count("finished LeftBot Stage1") == 1; }, 4.0));
  const float first = engine::Time::RealtimeSinceStartup();
  ASSERT_TRUE(StepUntil([&] { return Count("finished RightBot Stage1") == 1; }, 4.0));
  const float second = engine::Time::RealtimeSinceStartup();
  const float delay = GameConfig::Instance().GoalConfettiDelay;
  ASSERT_LT(second - first, delay) << "the second goal came while the first goal's wait was pending";
  // If the goals are 0.3 seconds apart, a first wait left running would show the text 0.3 seconds
  // too early, inside this window, which ends 0.1 before the second wait does.
  EXPECT_FALSE(StepUntil([&] { return goal->GetGameObject().ActiveSelf(); }, delay - 0.1f))
      << "the second goal restarted the wait";
  ASSERT_TRUE(StepUntil([&] { return goal->GetGameObject().ActiveSelf(); }, 0.2));
  EXPECT_NEAR(engine::Time::RealtimeSinceStartup() - second, delay, 0.05f);
  EXPECT_EQ(log.Count(engine::LogType::Error, InGamePanel::kGoalTextKey), 0)
      << "a goal with no wait pending stops nothing";
}

}  // namespace
}  // namespace display_test
