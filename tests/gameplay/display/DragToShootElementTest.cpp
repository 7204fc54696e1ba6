/*
 * Steps simulated time around the drag-to-shoot hint and checks when its hand comes up, how it
 * moves and what ends it. A test stores a player level, spawns the hint on the canvas, then
 * samples the hand just before and after the two second wait. The later tests bring in what can
 * take the hint down: a drag, a panel change, a swipe during a match and the end of the
 * celebration.
 */
#include "gameplay/display/DragToShootElement.h"

#include "core/models/PlayerData.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/input/PlayerInputController.h"
#include "tests/framework/navigation/NavigationTestScene.h"
#include "tests/gameplay/display/DisplayTestScene.h"

namespace display_test {
namespace {

using Game::Scripts::Models::PlayerData;
using Game::Scripts::Views::Elements::DragToShootElement;

class DragToShootElementTest : public DisplayTest {
 protected:
  /// The hint, switched on as the in-match view opens.
  DragToShootElement& Hint(int level) {
    // The level is stored before the piece is built, so it is already in place when the hint comes
    // up.
    PlayerData::SetLevel(level);
    return Spawn<DragToShootElement>(*pieces.DragToShoot);
  }
  // Reads the switch of the hand's own object, which tells a waiting hint from a showing one while
  // the view stays on.
  static bool HandShown(const DragToShootElement& hint) { return hint.HandImage->GetGameObject().ActiveSelf(); }
};

TEST_F(DragToShootElementTest, ANewPlayerSeesTheHandTwoSecondsAfterTheViewOpensAndAgainAfterEachRound) {
  DragToShootElement& hint = Hint(DragToShootElement::kMaxHintLevel);
  engine::Transform& hand = hint.HandImage->GetTransform();
  const engine::Vector3 start = hand.Position();
  // 1.9 s is just short of the wait and 1.9 + 0.15 = 2.05 s just past it. The samples that follow
  // therefore run about 0.05 s behind the phases of the animation.
  StepSeconds(1.9);
  EXPECT_FALSE(HandShown(hint));
  StepSeconds(0.15);
  ASSERT_TRUE(HandShown(hint));
  StepSeconds(hint.VerticalMovementDuration);
  EXPECT_GT(hand.Position().y, start.y + 0.9f * hint.VerticalMovement) << "it slides up first";
  StepSeconds(hint.HorizontalMovementDuration);
  EXPECT_GT(hand.Position().x, start.x + 0.9f * hint.HorizontalMovement) << "then sideways";
  EXPECT_LT(hint.HandImage->GetColor().a, 0.5f);
  // The replay is about 0.1 s old at this point, so the hand must be back near its start with the
  // fade undone.
  StepSeconds(DragToShootElement::kReplayDelay + 0.05);
  EXPECT_LT(hand.Position().x, start.x + 0.2f * hint.HorizontalMovement) << "and starts again from its place";
  EXPECT_EQ(hint.HandImage->GetColor(), engine::Color::White());
}

TEST_F(DragToShootElementTest, FromLevelFiveOnTheHintNeverShows) {
  DragToShootElement& hint = Hint(DragToShootElement::kMaxHintLevel + 1);
  StepSeconds(5.0);
  EXPECT_FALSE(HandShown(hint));
}

TEST_F(DragToShootElementTest, ADragHidesTheHintForTheRestOfTheView) {
  DragToShootElement& hint = Hint(1);
  StepSeconds(2.5);
  ASSERT_TRUE(HandShown(hint));
  hint.OnDragInProgress({0.0f, 0.0f, 0.0f}, {10.0f, 40.0f, 0.0f});
  EXPECT_FALSE(HandShown(hint));
  EXPECT_FALSE(hint.IsHintEnabled());
  StepSeconds(5.0);
  EXPECT_FALSE(HandShown(hint));
}

TEST_F(DragToShootElementTest, SwitchingTheViewOnAgainRestartsTheTwoSecondWait) {
  DragToShootElement& hint = Hint(2);
  StepSeconds(1.5);
  hint.GetGameObject().SetActive(false);
  hint.GetGameObject().SetActive(true);
  // By now 3.0 s have passed since the first opening but 1.5 s since the second. A first wait
  // still alive would have shown the hand at 2.0 s.
  StepSeconds(1.5);
  EXPECT_FALSE(HandShown(hint)) << "the first wait was replaced";
  StepSeconds(0.6);
  EXPECT_TRUE(HandShown(hint));

  hint.GetGameObject().SetActive(false);
  hint.GetGameObject().SetActive(true);
  EXPECT_FALSE(HandShown(hint)) << "a running animation is taken down with the view";
  bool shownEarly = false;
  // Looking after every frame catches a hand that comes up early and goes down again, which one
  // look at the end would miss.
  for (int frame = 0; frame < 114; ++frame) {
    content.run.sim.StepFrames(1);
    shownEarly = shownEarly || HandShown(hint);
  }
  EXPECT_FALSE(shownEarly);
  StepSeconds(0.2);
  EXPECT_TRUE(HandShown(hint));
}

TEST_F(DragToShootElementTest, ClosingTheInMatchPanelHidesTheHintAndOtherPanelsDoNot) {
  nav_test::Screens screens = nav_test::BuildScreens({.panels = {"InGamePanel", "GameOverPanel", "MainMenuPanel"}});
  StepSeconds(0.1);
  using nav_test::NavigationType;
  using nav_test::PanelTransitionType;
  // The main menu is opened before the hint exists, so that the next change closes it while the
  // hint is waiting.
  screens.panels->ChangePanel("MainMenuPanel", NavigationType::Queue, PanelTransitionType::None);
  DragToShootElement& hint = Hint(3);
  StepSeconds(0.1);
  screens.panels->ChangePanel("InGamePanel", NavigationType::Queue, PanelTransitionType::None);
  StepSeconds(2.5);
  ASSERT_TRUE(HandShown(hint)) << "the main menu's closing left it alone";
  screens.panels->ChangePanel("GameOverPanel", NavigationType::Queue, PanelTransitionType::None);
  // No time is stepped before this check, so the hand has to go down within the panel change
  // itself. The 3.0 s that follow outlast the wait and rule out another round.
  EXPECT_FALSE(HandShown(hint));
  StepSeconds(3.0);
  EXPECT_FALSE(HandShown(hint));
}

TEST_F(DragToShootElementTest, TheFirstAcceptedSwipeOfTheMatchHidesTheHint) {
  PrepareMatch();
  GameObject* cameraObject = GameObject::Create("MainCamera");
  cameraObject->SetTag("MainCamera");
  cameraObject->GetTransform().SetPosition({0.0f, -9.0f, 5.0f});
  cameraObject->GetTransform().LookAt({0.0f, -7.0f, 60.0f});
  cameraObject->AddComponent<engine::Camera>(engine::CameraDesc{.fieldOfView = 50.0f});
  DragToShootElement& hint = Hint(1);
  GameObject* touchArea = GameObject::Create("TouchArea", canvas);
  engine::ui::RectTransform& rect = engine::ui::RectTransform::Of(*touchArea);
  rect.SetAnchorMin({0.0f, 0.0f});
  rect.SetAnchorMax({1.0f, 1.0f});
  rect.SetSizeDelta({0.0f, 0.0f});
  touchArea->AddComponent<engine::ui::Image>();
  auto* input = touchArea->AddComponent<Game::Zintar::Scripts::Controllers::PlayerInputController>();
  StartMatch();
  StepSeconds(1.5);
  ASSERT_TRUE(HandShown(hint));

  auto at = [](engine::ui::Vector2 position) {
    engine::ui::PointerEventData data;
    data.position = position;
    return data;
  };
  // The swipe goes straight up by 200 units, from 400 to 600, in the order a real touch has:
  // press, drag start, drag, release.
  input->OnPointerDown(at({540.0f, 400.0f}));
  input->OnBeginDrag(at({540.0f, 400.0f}));
  input->OnDrag(at({540.0f, 600.0f}));
  input->OnPointerUp(at({540.0f, 600.0f}));
  EXPECT_FALSE(HandShown(hint));
  EXPECT_FALSE(hint.IsHintEnabled());
  StepSeconds(4.0);
  EXPECT_FALSE(HandShown(hint)) << "not for the rest of the match";
}

TEST_F(DragToShootElementTest, TheEndOfTheCelebrationHidesTheHint) {
  PrepareMatch();
  DragToShootElement& hint = Hint(1);
  bool celebrationEnded = false;
  auto ended = Game::Scripts::Controllers::MatchController::CelebrationEnded().Subscribe(
      [&](const Game::Scripts::Models::MatchStatistics&) {
        celebrationEnded = true;
        // Checked inside the event, so the hand must already be down when this subscriber is
        // called, not some frames later.
        EXPECT_FALSE(HandShown(hint));
      });
  StartMatch();
  for (int stage = 0; stage < 5 && !celebrationEnded; ++stage) {
    for (int i = 0; i < 3; ++i) Shooter(i).Shoot(i == 1 ? kInGoal[i] : kWide[i]);
    const size_t before = Count("end of turn");
    // The wait also ends with the celebration, because the last turn may lead there instead of to
    // another round of hinting.
    StepUntil([&] { return Count("end of turn") > before || celebrationEnded; }, 30.0);
    if (!celebrationEnded) {
      EXPECT_TRUE(StepUntil([&] { return HandShown(hint); }, 4.0)) << "still hinting";
    }
  }
  EXPECT_TRUE(StepUntil([&] { return celebrationEnded; }, 30.0));
  StepSeconds(2.0);
  EXPECT_FALSE(HandShown(hint));
}

}  // namespace
}  // namespace display_test
