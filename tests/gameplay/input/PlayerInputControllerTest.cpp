/*
 * Drives PlayerInputController through pointer events and checks when a touch becomes a shot, a
 * dance or nothing. A movement is measured in pixels, tested against a threshold, scaled by the
 * distance to the goal and projected from the ball's screen position onto the goal. A shot comes
 * from the release or, for a held drag, from a one-second timer. Most tests call the handlers
 * directly and step time themselves; the last goes through the event system. Whether the human is
 * still ready to shoot, together with the Swiped counter, tells if a shot happened.
 */
#include "gameplay/input/PlayerInputController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/common.hpp>

#include "core/config/GameConfig.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "flow/SceneController.h"
#include "gameplay/ball/BallBehaviour.h"
#include "gameplay/field/GameFieldBehaviour.h"
#include "gameplay/field/ShootingStageBehaviour.h"
#include "gameplay/players/PlayerBehaviour.h"
#include "gameplay/players/StateEvents.h"
#include "gameplay/race/GameplayStagesController.h"
#include "gameplay/shot/ShootingAreaBehaviour.h"
#include "gameplay/shot/TargetBehaviour.h"
#include "tests/support/ContentScene.h"
#include "tests/support/LogRecorder.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using engine::ui::PointerEventData;
using engine::ui::Vector2;
using Game::Scripts::Models::GameConfig;
using Game::Zintar::Scripts::Behaviours::PlayerBehaviour;
using Game::Zintar::Scripts::Behaviours::ShootingAreaBehaviour;
using Game::Zintar::Scripts::Behaviours::ShootingStageBehaviour;
using Game::Zintar::Scripts::Controllers::GameplayStagesController;
using Game::Zintar::Scripts::Controllers::PlayerInputController;
using Game::Zintar::Scripts::StateMachineBehaviours::StateEvents;
using Game::Zintar::Scripts::StateMachineBehaviours::States;

// Only the position is filled in, as the handlers called here are given nothing else to work with.
PointerEventData At(Vector2 position) {
  PointerEventData data;
  data.position = position;
  return data;
}

/// A match prepared on the content's first field: the human ready on its first-stage spot with its ball shown, the
/// main camera behind the stage looking at the goal's middle, and the touch area over the whole screen with active
/// input. Swipes start at kTouch.
class PlayerInputControllerTest : public ::testing::Test {
 protected:
  static constexpr Vector2 kTouch{540.0f, 400.0f};

  PlayerInputControllerTest() {
    content.scene->PrepareForMatch(content.Team("Human", 0, 1, 0), content.Team("Bot1", 1, 2, 1),
                                   content.Team("Bot2", 2, 0, 0));
    field = content.scene->GameField();
    firstStage = field->Stages().front();
    // The human's placement is initialized first, then its ball is shown and the player made
    // ready, so a test body starts with a shot available.
    firstStage->InitializeShooter(firstStage->GetPlayerPlacementIndex());
    Human().Ball()->Show();
    Human().ReadyToShoot();
    area = engine::Engine::Current().GetScene().FindFirstActive<ShootingAreaBehaviour>();
    const auto [goalMin, goalMax] = area->GetGoalMinMax();
    goalMid = (goalMin + goalMax) * 0.5f;

    GameObject* cameraObject = GameObject::Create("MainCamera");
    cameraObject->SetTag("MainCamera");
    cameraObject->GetTransform().SetPosition({0.0f, -9.0f, 5.0f});
    // LookAt turns the camera from where it stands, so the position has to be set before it.
    cameraObject->GetTransform().LookAt(goalMid);
    camera = cameraObject->AddComponent<engine::Camera>(engine::CameraDesc{.fieldOfView = 50.0f});

    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    GameObject* touchArea = GameObject::Create("TouchArea", canvas);
    engine::ui::RectTransform& rect = engine::ui::RectTransform::Of(*touchArea);
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({1.0f, 1.0f});
    // With the anchors in opposite corners and no extra size, the touch area covers the whole
    // canvas.
    rect.SetSizeDelta({0.0f, 0.0f});
    touchArea->AddComponent<engine::ui::Image>();
    input = touchArea->AddComponent<PlayerInputController>();
    // Input starts inactive, so the kick-off signal is given by hand; without it the swipes would
    // be ignored.
    input->OnReadyToPlay();
  }

  PlayerBehaviour& Human() const { return *field->Player(); }

  /// The finger movement that aims the human's shot at the world point's screen position.
  Vector2 SwipeTowards(const Vector3& world) const {
    // This runs the controller's aiming backwards: the screen offset from ball to target is
    // divided by the scale the controller will multiply by. At a scale of 2, a target 100 pixels
    // to the right needs a swipe of 50. The distance must be the human's z distance to the goal,
    // or the two scales would differ.
    const Vector3 ball = camera->WorldToScreenPoint(Human().Ball()->GetTransform().Position());
    const Vector3 aim = camera->WorldToScreenPoint(world);
    const glm::vec2 scale = input->GetInputScale(goalMid, std::fabs(Human().GetTransform().Position().z - goalMid.z));
    return Vector2((aim.x - ball.x) / scale.x, (aim.y - ball.y) / scale.y);
  }

  /// Down, a drag and the release, straight to the handlers, within one frame.
  void Swipe(Vector2 movement) {
    // No time passes between these calls, so the held-drag timer cannot fire and any shot comes
    // from the release.
    input->OnPointerDown(At(kTouch));
    input->OnBeginDrag(At(kTouch));
    input->OnDrag(At(kTouch + movement));
    input->OnPointerUp(At(kTouch + movement));
  }

  bool IsAGoalTarget(const Vector3& point) const {
    // Exact comparison is enough, because a snapped shot ends on the target's own position.
    return std::any_of(area->GoalTargets.begin(), area->GoalTargets.end(),
                       [&](const auto& target) { return target.Get()->GetTransform().Position() == point; });
  }

  void Step(double seconds) { content.run.sim.StepSeconds(seconds); }

  int swipes = 0;
  testing_support::LogRecorder recorder;
  testing_support::ContentScene content;
  // The event system runs on the engine inside content, so it has to be declared after it.
  engine::ui::EventSystem events{content.run.sim.engine};
  // Swiped is static, and its handler writes to the counter above, which is therefore declared
  // first.
  engine::Subscription swiped = PlayerInputController::Swiped().Subscribe([this] { ++swipes; });
  Game::Scripts::Behaviours::Field::GameFieldBehaviour* field = nullptr;
  ShootingStageBehaviour* firstStage = nullptr;
  ShootingAreaBehaviour* area = nullptr;
  engine::Camera* camera = nullptr;
  PlayerInputController* input = nullptr;
  Vector3 goalMid{0.0f};
};

TEST_F(PlayerInputControllerTest, SwipesShorterThanTheThresholdBeforeScalingAreIgnored) {
  ASSERT_EQ(GameConfig::Instance().InputBlockThreshold, 10.0f);
  // This makes the 9.9 px case meaningful: with a scale above one, a check made after scaling
  // would let it through.
  ASSERT_GT(input->GetInputScale(goalMid, 0.0f).y, 1.0f) << "a scaled 9.9 px swipe would pass the threshold";
  struct Case {
    Vector2 movement;
    bool shoots;
  };
  // Length decides, not direction, and exactly 10 counts: (6, 8) is 10 long and shoots, while (-7,
  // 7) is about 9.9 long and does not. The short downward swipe neither shoots nor counts.
  const std::vector<Case> cases = {
      {{0.0f, 9.9f}, false}, {{0.0f, 10.0f}, true}, {{6.0f, 8.0f}, true},  {{10.0f, 0.0f}, true},
      {{-7.0f, 7.0f}, false}, {{0.0f, -9.9f}, false}, {{0.0f, 0.0f}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.movement.x << ", " << c.movement.y);
    // A shot uses up the ready state, so it is restored before each case.
    Human().ReadyToShoot();
    swipes = 0;
    Swipe(c.movement);
    EXPECT_EQ(Human().IsReadyToShoot(), !c.shoots);
    EXPECT_EQ(swipes, c.shoots ? 1 : 0);
  }
}

TEST_F(PlayerInputControllerTest, ALongEnoughDownwardSwipeDancesInsteadOfShooting) {
  int dances = 0;
  auto entered = StateEvents::StateEnter().Subscribe([&](engine::Animator& animator, States state) {
    // State events arrive from all animators, so the bots' are filtered out.
    if (state == States::Macarena && &animator == Human().Animator()) ++dances;
  });
  // The movement is exactly 10 long, so it passes the threshold, and its negative y makes it a
  // dance.
  Swipe({8.0f, -6.0f});
  // The dance is observed through the animator entering its state, which needs some frames.
  Step(0.5);
  EXPECT_EQ(dances, 1);
  EXPECT_TRUE(Human().IsReadyToShoot());
  EXPECT_EQ(swipes, 0) << "a dance is not a swipe";
}

TEST_F(PlayerInputControllerTest, AnAimInsideTheGoalSnapsToTheBestTargetAndOneOutsideKeepsTheProjectedPoint) {
  Swipe(SwipeTowards({12.0f, -7.0f, 60.0f}));
  ASSERT_FALSE(Human().IsReadyToShoot());
  // The aim at (12, -7) is about 2.2 away from this target, yet the shot ends on it exactly, since
  // a target's weight counts as well as its distance.
  EXPECT_EQ(Human().Path().End(), Vector3(14.0f, -6.0f, 60.0f)) << "the heavy corner target beats the nearer middle";
  EXPECT_EQ(swipes, 1);

  Human().ReadyToShoot();
  Swipe(SwipeTowards({24.0f, -10.0f, 60.0f}));
  ASSERT_FALSE(Human().IsReadyToShoot());
  const Vector3 end = Human().Path().End();
  // Without a target to snap to, the end is a projected point, so the test pins its side and its
  // plane and not the exact aim.
  EXPECT_GT(end.x, 18.0f) << "wide of the post: the shot misses";
  EXPECT_FLOAT_EQ(end.z, 60.0f) << "on the goal plane";
  EXPECT_FALSE(IsAGoalTarget(end));
  EXPECT_EQ(swipes, 2);
}

TEST_F(PlayerInputControllerTest, AHeldDragShootsAfterOneScaledSecondAndTheReleaseDoesNotShootAgain) {
  engine::Time::SetTimeScale(0.5f);
  input->OnPointerDown(At(kTouch));
  input->OnBeginDrag(At(kTouch));
  input->OnDrag(At(kTouch + Vector2(0.0f, 150.0f)));
  // At half speed 1.9 s are 0.95 game seconds, just short of the timer; the next 0.2 s bring it to
  // 1.05.
  Step(1.9);
  EXPECT_TRUE(Human().IsReadyToShoot()) << "at half speed one game second takes two";
  Step(0.2);
  EXPECT_FALSE(Human().IsReadyToShoot());
  EXPECT_EQ(swipes, 1);
  // The finger is still down after the auto-shot. Moving it further must not start a new timer,
  // even though the human is made ready again and 1.5 game seconds go by.
  input->OnBeginDrag(At(kTouch + Vector2(0.0f, 300.0f)));
  input->OnDrag(At(kTouch + Vector2(0.0f, 300.0f)));
  Human().ReadyToShoot();
  Step(3.0);
  EXPECT_TRUE(Human().IsReadyToShoot()) << "the held drag already began: no second auto-shot";
  // The time scale is global, and the cases below count in unscaled seconds.
  engine::Time::SetTimeScale(1.0f);

  // An auto-shot that found too short a swipe leaves the release to shoot.
  input->OnPointerUp(At(kTouch));
  ASSERT_TRUE(Human().IsReadyToShoot());
  input->OnPointerDown(At(kTouch));
  input->OnBeginDrag(At(kTouch));
  // Five pixels are below the threshold, so the timer runs out without a shot. The touch is not
  // used up by that, and the longer release afterwards still shoots.
  input->OnDrag(At(kTouch + Vector2(0.0f, 5.0f)));
  Step(1.1);
  EXPECT_TRUE(Human().IsReadyToShoot());
  input->OnPointerUp(At(kTouch + Vector2(0.0f, 150.0f)));
  EXPECT_FALSE(Human().IsReadyToShoot());

  // A release before the second shoots and stops the auto-shot.
  Human().ReadyToShoot();
  swipes = 0;
  input->OnPointerDown(At(kTouch));
  input->OnBeginDrag(At(kTouch));
  input->OnDrag(At(kTouch + Vector2(0.0f, 150.0f)));
  input->OnPointerUp(At(kTouch + Vector2(0.0f, 150.0f)));
  EXPECT_EQ(swipes, 1);
  Human().ReadyToShoot();
  // Two seconds would be enough for a timer left running to shoot again, as the human is ready.
  Step(2.0);
  EXPECT_EQ(swipes, 1);
  EXPECT_TRUE(Human().IsReadyToShoot());
}

TEST_F(PlayerInputControllerTest, TheRaceSwitchesInputOnForTheHumanAndOffWhenItLeavesOrAnyoneWins) {
  const auto& human = *firstStage->GetPlayerPlacement();
  const auto& bot = *firstStage->GetBotPlacement(0);
  struct Signal {
    const char* what;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*apply)(PlayerInputController&, const Game::Zintar::Scripts::Models::ShooterStageModel&);
    const Game::Zintar::Scripts::Models::ShooterStageModel* placement;
    bool active;
  };
  using Model = Game::Zintar::Scripts::Models::ShooterStageModel;
  // The signals are applied in order to one controller, so each row starts from the state the
  // previous one left. A bot that scores or enters changes nothing, the human's own events switch
  // input off and on, and a win by anyone switches it off.
  const std::vector<Signal> signals = {
      {"a bot scores", [](PlayerInputController& c, const Model& m) { c.OnStageFinished(m, false); }, &bot, true},
      {"the human scores", [](PlayerInputController& c, const Model& m) { c.OnStageFinished(m, false); }, &human,
       false},
      {"a bot enters", [](PlayerInputController& c, const Model& m) { c.OnShooterEnteredStage(m, false); }, &bot,
       false},
      {"the human enters", [](PlayerInputController& c, const Model& m) { c.OnShooterEnteredStage(m, false); },
       &human, true},
      {"a bot wins", [](PlayerInputController& c, const Model& m) { c.OnStageFinished(m, true); }, &bot, false},
      {"kick-off over", [](PlayerInputController& c, const Model&) { c.OnReadyToPlay(); }, &bot, true},
  };
  for (const Signal& signal : signals) {
    signal.apply(*input, *signal.placement);
    EXPECT_EQ(input->IsActive(), signal.active) << signal.what;
  }

  input->SetEnabled(false);
  // Unsubscribe returns false when the handler was not registered, so these checks show that
  // disabling removed all three.
  EXPECT_FALSE(GameplayStagesController::ReadyToPlay().Unsubscribe(input, &PlayerInputController::OnReadyToPlay));
  EXPECT_FALSE(GameplayStagesController::ShooterEnteredStage().Unsubscribe(
      input, &PlayerInputController::OnShooterEnteredStage));
  EXPECT_FALSE(
      GameplayStagesController::ShooterStageFinished().Unsubscribe(input, &PlayerInputController::OnStageFinished));
  input->SetEnabled(true);
  EXPECT_FALSE(input->IsActive()) << "enabling starts inactive";
  // Here a true result shows that enabling registered the handler; the call also removes it, so
  // these checks come last.
  EXPECT_TRUE(GameplayStagesController::ReadyToPlay().Unsubscribe(input, &PlayerInputController::OnReadyToPlay));
  EXPECT_TRUE(GameplayStagesController::ShooterEnteredStage().Unsubscribe(
      input, &PlayerInputController::OnShooterEnteredStage));
  EXPECT_TRUE(
      GameplayStagesController::ShooterStageFinished().Unsubscribe(input, &PlayerInputController::OnStageFinished));
}

TEST_F(PlayerInputControllerTest, TouchesWhileInactiveDoNotShootAndAStillMovingDragStartsOnceActive) {
  input->OnPointerDown(At(kTouch));
  // The human finishing the stage turns input off while the finger is down.
  input->OnStageFinished(*firstStage->GetPlayerPlacement(), false);
  Swipe({0.0f, 200.0f});
  Step(1.5);
  EXPECT_TRUE(Human().IsReadyToShoot());

  input->OnDrag(At(kTouch + Vector2(0.0f, 250.0f)));
  // Input becomes active again while the finger rests, and that alone starts no timer: 1.5 s pass
  // without a shot.
  input->OnShooterEnteredStage(*firstStage->GetPlayerPlacement(), false);
  Step(1.5);
  EXPECT_TRUE(Human().IsReadyToShoot()) << "the drag starts with its next movement";
  // This movement is the first one seen while active, so the second counts from here: 0.9 s are
  // too few, 1.1 s are enough.
  input->OnDrag(At(kTouch + Vector2(0.0f, 300.0f)));
  Step(0.9);
  EXPECT_TRUE(Human().IsReadyToShoot());
  Step(0.2);
  EXPECT_FALSE(Human().IsReadyToShoot()) << "one second after the drag started";
  EXPECT_EQ(swipes, 1);
}

TEST_F(PlayerInputControllerTest, TheSwipeScaleRunsFromClosestAtTheFirstStageToFurthestAtTheLast) {
  const GameConfig& config = GameConfig::Instance();
  // The content's stage roots all stand at the field's origin: the scale stays the closest one, logged once.
  EXPECT_EQ(input->GetInputScale(goalMid, 0.0f), config.ClosestScale);
  EXPECT_EQ(input->GetInputScale(goalMid, 42.0f), config.ClosestScale);
  EXPECT_EQ(recorder.Count(engine::LogType::Error, "same distance"), 1);
  Swipe({0.0f, 150.0f});
  EXPECT_FALSE(Human().IsReadyToShoot()) << "the shot still goes off";

  std::vector<ShootingStageBehaviour*> stages = field->Stages();
  ASSERT_GE(stages.size(), 2u);
  // The stages are moved to 42 and 12 units from the goal, which gives the scale a range of 30 to
  // run over.
  stages.front()->GetTransform().SetPosition(goalMid - Vector3(0.0f, 0.0f, 42.0f));
  stages.back()->GetTransform().SetPosition(goalMid - Vector3(0.0f, 0.0f, 12.0f));
  struct Case {
    float distance;
    float t;
  };
  // The blend factor is (42 - distance) / 30, held between 0 and 1: a distance of 27 gives 15 / 30
  // = 0.5, 50 stays at 0 and 5 stays at 1.
  for (const Case& c : std::vector<Case>{{42.0f, 0.0f}, {50.0f, 0.0f}, {27.0f, 0.5f}, {12.0f, 1.0f}, {5.0f, 1.0f}}) {
    SCOPED_TRACE(c.distance);
    const glm::vec2 expected = glm::mix(config.ClosestScale, config.FurthestScale, c.t);
    const glm::vec2 scale = input->GetInputScale(goalMid, c.distance);
    EXPECT_NEAR(scale.x, expected.x, 1e-5f);
    EXPECT_NEAR(scale.y, expected.y, 1e-5f);
  }
}

TEST_F(PlayerInputControllerTest, ASwipePlayedThroughTheEventSystemShoots) {
  events.Input().Press(kTouch);
  events.Input().Move(kTouch + Vector2(0.0f, 40.0f));
  // The whole gesture takes 0.15 s, far less than the held-drag second, so the shot must come from
  // the release.
  Step(0.1);
  events.Input().Move(kTouch + Vector2(0.0f, 200.0f));
  events.Input().Release(kTouch + Vector2(0.0f, 200.0f));
  Step(0.05);
  ASSERT_FALSE(Human().IsReadyToShoot());
  EXPECT_EQ(swipes, 1);
  const Vector3 played = Human().Path().End();

  Human().ReadyToShoot();
  // The gesture above also ended 200 px above its start, so both routes have to give exactly the
  // same end point; the steps in between must not matter.
  Swipe({0.0f, 200.0f});
  EXPECT_EQ(Human().Path().End(), played) << "the same swipe told straight to the handlers";
}

}  // namespace
