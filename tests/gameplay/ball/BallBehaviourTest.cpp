/*
 * Checks a ball's flight from launch to its decision: it follows a curve, is handed to physics
 * near the end or on a hit, and counts once as a goal or a miss. A test makes a ball in a small
 * goal scene, launches it along a ShootPath and steps the engine in frames of 0.02 s, while
 * subscriptions count the events raised. Effects are read from the object pool, trails from the
 * scene's roots, and vibration from log lines with debug mode on. The last fixture loads authored
 * content instead, because the vibration on a post depends on whose ball it is.
 */
#include "gameplay/ball/BallBehaviour.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/models/PlayerData.h"
#include "engine/base/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/TrailRenderer.h"
#include "framework/log/QelLog.h"
#include "framework/pool/QelObjectPoolManager.h"
#include "flow/SceneController.h"
#include "framework/utility/SimpleBezier.h"
#include "gameplay/ball/BallTrailBehaviour.h"
#include "gameplay/ball/GoalTrigger.h"
#include "gameplay/field/GameFieldBehaviour.h"
#include "gameplay/field/ShootingStageBehaviour.h"
#include "gameplay/players/PlayerBehaviour.h"
#include "gameplay/shot/ShootPath.h"
#include "tests/support/ContentScene.h"
#include "tests/support/GoalScene.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/PlayerDataRun.h"

namespace {

using engine::LogType;
using engine::Vector3;
using Game::Zintar::Scripts::Behaviours::BallBehaviour;
using Game::Zintar::Scripts::Behaviours::BallTrailBehaviour;
using Game::Zintar::Scripts::Behaviours::GoalTrigger;
using Game::Zintar::Scripts::Behaviours::PlayerBehaviour;
using Game::Zintar::Scripts::Behaviours::ShootingStageBehaviour;
using Game::Zintar::Scripts::Behaviours::ShootPath;
using Pool = Qelvane::Plugins::QelObjectPool::QelObjectPoolManager;
using testing_support::GoalScene;

// One physics step per frame.
constexpr double kStep = 0.02;
// Tight enough to tell neighbouring steps apart: at 20 m/s a ball moves 0.4 m in one step.
constexpr float kTolerance = 1e-3f;

// Compares axis by axis, so the tolerance bounds each component and not the distance between the
// points.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = kTolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A brought-up game with a physics world and the test goal, and a scene controller without a field (so no ball is
// the human's); counts goals and misses.
class BallBehaviourTest : public ::testing::Test {
 protected:
  // The body runs once the members exist, so the physics world, the goal and both subscriptions
  // are in place before the game is brought up.
  BallBehaviourTest() {
    run.BringUp();
    engine::GameObject::Create("SceneController")->AddComponent<Game::Scripts::Controllers::SceneController>();
  }

  // Fifty frames make one second, the measure behind the frame counts in the tests.
  void Step(int frames = 1) { run.sim.StepFrames(frames, kStep); }
  // Searches the roots by name: the copy is not a child of the ball, and with several balls
  // showing, the name does not tell whose trail is found.
  engine::GameObject* TrailCopy() { return run.sim.engine.GetScene().FindRoot("BallTrail"); }

  // With the control point at the midpoint the quadratic curve reduces to from + (to - from) * t,
  // so the ball moves in a straight line at constant speed.
  static ShootPath Straight(const Vector3& from, const Vector3& to) { return ShootPath(from, (from + to) * 0.5f, to); }

  // Declared before the engine: its shutdown still reaches them.
  testing_support::BallTemplates templates;
  // Declared ahead of the subscriptions whose callbacks write to them, so the counters outlive
  // those callbacks.
  int goals = 0;
  int misses = 0;
  testing_support::LogRecorder recorder;
  testing_support::PlayerDataRun run;
  // Members are built in this order: the world needs the engine inside run, and the goal needs the
  // templates.
  engine::PhysicsWorld world{run.sim.engine};
  GoalScene goal{templates};
  engine::Subscription goalToken = GoalTrigger::Goal().Subscribe([this](BallBehaviour&) { ++goals; });
  engine::Subscription missToken = BallBehaviour::Missed().Subscribe([this](BallBehaviour&) { ++misses; });
};

struct LaunchCase {
  std::string name;
  Vector3 end;
  // In metres per second; zero is a valid case and falls back to a flight of one step.
  float speed;
  // A full set adds ten percent to the speed: 20 becomes 22, so 30 m take 30 / 22, about 1.36 s.
  bool isSetEquipped;
  // Expected straight distance over speed, but at least one step of 0.02 s. An end 18 m aside and
  // 24 m ahead is 30 m away (324 + 576 = 900), which takes 1.5 s at 20. A path of 0.1 m would take
  // 0.005 s and is raised to 0.02.
  float travelTime;
  // The sign follows the x of the end: a negative x flips both parts, while zero counts as the
  // right side.
  Vector3 spin;
  // True just for the cases without speed; a path that is merely too short is raised to one step
  // silently.
  bool logged;
};

// GoogleTest finds this by its name and argument types and prints the case name in place of the
// raw bytes of the struct.
void PrintTo(const LaunchCase& c, std::ostream* out) { *out << c.name; }

class BallLaunchTest : public BallBehaviourTest, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(BallLaunchTest, TravelTimeIsTheStraightDistanceOverTheSpeedAndTheSpinFollowsTheSide) {
  const LaunchCase& c = GetParam();
  const Vector3 start(0, 0.5f, 0);
  BallBehaviour* ball = goal.MakeBall(start, c.speed);
  // The curve is longer than the straight line; only the straight line counts.
  ball->Launch(ShootPath(start, Vector3(9, 8, 10), c.end), c.isSetEquipped);
  EXPECT_NEAR(ball->TravelTime(), c.travelTime, 1e-4f);
  // Checked right after Launch, before a step is taken, so the spin is set by the launch itself.
  ExpectNear(ball->GetBody()->AngularVelocity(), c.spin);
  EXPECT_FALSE(ball->GetBody()->UseGravity());
  EXPECT_EQ(recorder.Count(LogType::Error, "one physics step"), c.logged ? 1 : 0);

  // Even the shortest flight ends in its first step.
  Step();
  // Zero distance at zero speed is the risky case: a plain division would be 0 / 0, and the NaN
  // would spread into the position.
  EXPECT_FALSE(std::isnan(ball->GetTransform().Position().x));
}

// The last argument makes the case name part of the test name, so the names must be unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    WorkedNumbers, BallLaunchTest,
    ::testing::Values(
        LaunchCase{"ThirtyMetresAtTwentyTakeOneAndAHalfSeconds", {0, 0.5f, 30}, 20, false, 1.5f, {0, 45, 15}, false},
        LaunchCase{"AFullSetIsTenPercentFaster", {0, 0.5f, 30}, 20, true, 30.0f / 22.0f, {0, 45, 15}, false},
        LaunchCase{"ToTheLeftSpinsTheOtherWay", {-18, 0.5f, 24}, 20, false, 1.5f, {0, -45, -15}, false},
        LaunchCase{"ToTheRightSpinsLikeStraightAhead", {18, 0.5f, 24}, 20, false, 1.5f, {0, 45, 15}, false},
        LaunchCase{"AZeroLengthPathTakesOneStep", {0, 0.5f, 0}, 20, false, 0.02f, {0, 45, 15}, false},
        LaunchCase{"AVeryShortPathTakesOneStep", {0.1f, 0.5f, 0}, 20, false, 0.02f, {0, 45, 15}, false},
        LaunchCase{"NoSpeedIsLoggedAndTakesOneStep", {0, 0.5f, 30}, 0, false, 0.02f, {0, 45, 15}, true},
        LaunchCase{"NoSpeedOnAZeroLengthPathIsLoggedAndTakesOneStep", {0, 0.5f, 0}, 0, false, 0.02f, {0, 45, 15},
                   true}),
    [](const ::testing::TestParamInfo<LaunchCase>& info) { return info.param.name; });

TEST_F(BallBehaviourTest, ALaunchedBallRidesItsCurveAndIsReleasedToPhysicsPastNinetyNinePercent) {
  // Rising all the way, 30 m from start to end, bent to the side; away from the goal.
  const ShootPath path(Vector3(0, 0.5f, 0), Vector3(4, 6, -13.2f), Vector3(0, 18.5f, -24));
  // The ends lie 18 m apart in height and 24 m in depth, so 30 m in a straight line; at the
  // default speed that gives the 1.5 s asserted below.
  BallBehaviour* ball = goal.MakeBall(path.Start());
  int launched = 0;
  // Adds one just when the event names this ball, so the check covers the sender as well as the
  // count.
  auto token = BallBehaviour::Launched().Subscribe([&](BallBehaviour& b) { launched += &b == ball ? 1 : 0; });
  ball->Launch(path, false);
  EXPECT_EQ(launched, 1);
  ASSERT_FLOAT_EQ(ball->TravelTime(), 1.5f);

  // The expected place after a number of steps: t is the elapsed time over the travel time, so
  // step 30 gives 0.6 / 1.5 = 0.4.
  auto curve = [&](int step) {
    return Game::Scripts::Utility::SimpleBezier::GetPoint(path.Start(), path.Control(), path.End(),
                                                          static_cast<float>(step * kStep / 1.5));
  };
  // 74 steps are 1.48 s: t = 0.987, still on the curve, without gravity.
  for (int step = 1; step <= 74; ++step) {
    Step();
    SCOPED_TRACE(step);
    // The position is compared after each step, so a ball that is late or early by a single step
    // fails here and not just at the end.
    ExpectNear(ball->GetTransform().Position(), curve(step));
    EXPECT_FALSE(ball->GetBody()->UseGravity());
  }
  // Step 75 (t = 1) hands the ball over with the velocity it had before the last curve step, and it flies on in
  // a straight line: gravity stays off until it touches something.
  const Vector3 released = (curve(73) - curve(72)) / static_cast<float>(kStep);
  Step();
  ExpectNear(ball->GetBody()->Velocity(), released);
  const Vector3 handOver = ball->GetTransform().Position();
  // The step that releases the ball also moves it: it leaves the last curve point, curve(74), by
  // one step at the released velocity.
  ExpectNear(handOver, curve(74) + released * static_cast<float>(kStep));
  Step(10);
  // Ten steps add up small errors, hence twice the usual tolerance.
  ExpectNear(ball->GetTransform().Position(), handOver + released * static_cast<float>(10 * kStep), 2e-3f);
  ExpectNear(ball->GetBody()->Velocity(), released);
  EXPECT_FALSE(ball->GetBody()->UseGravity());
}

TEST_F(BallBehaviourTest, APostBouncesTheBallBackPlaysItsEffectThereAndTheCountdownMissesIt) {
  run.sim.StepSeconds(0.05);  // past the root's first physics step and initialisation, which log their own lines
  recorder.Clear();
  Qelvane::Plugins::QelLog::QelLog::IsDebugModeOn = true;
  // Starts in line with the post and at the height of the path, so the ball meets the post
  // head-on.
  BallBehaviour* ball = goal.MakeBall({GoalScene::kPostX, 1, 0});
  int bounced = 0;
  int collided = 0;
  auto bounceToken = ball->Bounced().Subscribe([&](BallBehaviour&) { ++bounced; });
  auto collideToken = ball->Collided().Subscribe([&](BallBehaviour&) { ++collided; });
  ball->Launch(Straight({GoalScene::kPostX, 1, 0}, {GoalScene::kPostX, 1, GoalScene::kGoalLineZ}), false);
  // The goal line is 20 m away at 20 m/s. The checks on the countdown below build on this one
  // second.
  ASSERT_FLOAT_EQ(ball->TravelTime(), 1.0f);

  // Counts the frames since the launch across the separate stretches of stepping, because the miss
  // is timed from the launch and not from the bounce.
  int frames = 0;
  auto stepFrames = [&](int count) {
    Step(count);
    frames += count;
  };
  while (bounced == 0 && frames < 100) stepFrames(1);
  ASSERT_EQ(bounced, 1);
  // A hit on a post raises both events, the general collision and the bounce.
  EXPECT_EQ(collided, 1);
  // A launched ball flies without gravity; the touch switches it on.
  EXPECT_TRUE(ball->GetBody()->UseGravity());
  EXPECT_LT(ball->GetBody()->Velocity().z, 0.0f) << "it comes back off the post";
  EXPECT_EQ(recorder.Count(LogType::Warning, "Vibrated"), 0) << "not the human's ball";
  EXPECT_EQ(recorder.Count(LogType::Error, ""), 0);
  std::vector<engine::GameObject*> effects = Pool::GetSpawned(templates.postHit);
  ASSERT_EQ(effects.size(), 1u);
  const Vector3 contact = effects.front()->GetTransform().Position();
  // The effect should stand where the ball's centre was on touching the front face: half the
  // post's thickness and one ball radius short of the goal line. The 0.3 m of slack stays below
  // the 0.4 m flown in one step.
  EXPECT_NEAR(contact.z, GoalScene::kGoalLineZ - GoalScene::kPostThickness / 2 - GoalScene::kBallRadius, 0.3f);
  EXPECT_NEAR(contact.x, GoalScene::kPostX, 0.05f);

  // The burst ends and the effect goes back to the pool.
  stepFrames(30);
  // The 30 frames are 0.6 s. The effect is then back in the pool, neither spawned nor destroyed.
  EXPECT_EQ(Pool::CountSpawned(templates.postHit), 0);
  EXPECT_EQ(Pool::CountPooled(templates.postHit), 1);

  // Missed once the travel time (1 s) and the countdown (1 s) have passed since the launch.
  while (misses == 0 && frames < 200) stepFrames(1);
  EXPECT_EQ(misses, 1);
  // The launch was at frame 0, so about 100 frames are expected; 0.03 s allows one frame either
  // way.
  EXPECT_NEAR(frames * kStep, 2.0, 0.03);
  EXPECT_TRUE(ball->IsShootFinished());
  EXPECT_EQ(goals, 0);
  // The ball touched the post once; the time that followed adds no second bounce.
  EXPECT_EQ(bounced, 1);
}

TEST_F(BallBehaviourTest, ABallOffThePostStillScores) {
  // The path runs from x = -1 to x = 3.5, so the ball reaches the right post at a slant from
  // inside and is turned towards the goal instead of straight back.
  const Vector3 start(-1, 1, 0);
  BallBehaviour* ball = goal.MakeBall(start);
  int bounced = 0;
  auto token = ball->Bounced().Subscribe([&](BallBehaviour&) { ++bounced; });
  // Clips the inner side of the right post.
  ball->Launch(Straight(start, {3.5f, 1, GoalScene::kGoalLineZ}), false);
  Step(100);
  // A bounce does not decide the flight, so the goal trigger still counts the ball afterwards.
  EXPECT_EQ(bounced, 1);
  EXPECT_EQ(goals, 1);
  EXPECT_EQ(misses, 0);
}

TEST_F(BallBehaviourTest, TheGoalTriggerScoresOnceAndTheCountdownStopsForIt) {
  Qelvane::Plugins::QelLog::QelLog::IsDebugModeOn = true;
  const Vector3 start(0, 1, 0);
  BallBehaviour* ball = goal.MakeBall(start);
  BallBehaviour* scorer = nullptr;
  auto token = GoalTrigger::Goal().Subscribe([&](BallBehaviour& b) { scorer = &b; });
  ball->Launch(Straight(start, {0, 1, GoalScene::kGoalLineZ}), false);
  // These 55 frames are 1.1 s: one second to the goal line and a little more to get into the
  // trigger.
  Step(55);
  ASSERT_EQ(goals, 1);
  EXPECT_EQ(scorer, ball);
  EXPECT_TRUE(ball->IsShootFinished());
  EXPECT_TRUE(ball->GetBody()->UseGravity());
  EXPECT_EQ(recorder.Count(LogType::Warning, "Vibrated Start. Intensity: Hard"), 1);

  // Back in front of the goal and in again: a decided flight does not score twice, nor miss.
  ball->GetTransform().SetPosition({0, 1, GoalScene::kGoalLineZ - 2});
  // From 2 m before the line at 10 m/s the ball is back at the goal in about 0.2 s, well within
  // the next 100 frames.
  ball->GetBody()->SetVelocity({0, 0, 10});
  // Together with the first 55 frames this makes 3.1 s, past the 2 s at which a countdown still
  // running would have reported a miss.
  Step(100);
  EXPECT_EQ(goals, 1);
  EXPECT_EQ(misses, 0);
  // A direct call is ignored as well once the flight is decided.
  ball->Miss();
  EXPECT_EQ(misses, 0);
}

TEST_F(BallBehaviourTest, AGoalVibratesOnlyWhileTheSettingIsOn) {
  // Debug mode is on as in the preceding test, where the same shot does log a vibration, so the
  // zero count below comes from the setting.
  Qelvane::Plugins::QelLog::QelLog::IsDebugModeOn = true;
  Game::Scripts::Models::PlayerData::SetVibration(false);
  const Vector3 start(0, 1, 0);
  BallBehaviour* ball = goal.MakeBall(start);
  ball->Launch(Straight(start, {0, 1, GoalScene::kGoalLineZ}), false);
  Step(55);
  EXPECT_EQ(goals, 1);
  EXPECT_EQ(recorder.Count(LogType::Warning, "Vibrated"), 0);
}

TEST_F(BallBehaviourTest, AWideBallIsMissedOnceWhenTheCountdownPassesItsTravelTime) {
  const Vector3 start(0, 1, 0);
  BallBehaviour* ball = goal.MakeBall(start);
  BallBehaviour* missed = nullptr;
  auto token = BallBehaviour::Missed().Subscribe([&](BallBehaviour& b) { missed = &b; });
  // Ending 15 m aside and 20 m ahead gives a straight distance of 25 m (225 + 400 = 625), hence
  // 1.25 s.
  ball->Launch(Straight(start, {15, 1, GoalScene::kGoalLineZ}), false);
  ASSERT_FLOAT_EQ(ball->TravelTime(), 1.25f);
  // 1.25 s of travel and 1 s of countdown: 2.25 s.
  Step(111);
  // 111 frames are 2.22 s, just short of the limit; the three frames that follow bring it to 2.28
  // s, just past it.
  EXPECT_EQ(misses, 0);
  Step(3);
  EXPECT_EQ(misses, 1);
  EXPECT_EQ(missed, ball);
  // Two more seconds show that the countdown does not start over after the miss.
  Step(100);
  EXPECT_EQ(misses, 1);
  EXPECT_EQ(goals, 0);
}

TEST_F(BallBehaviourTest, ABallCaughtBeforeTheGoalIsMissedAndDoesNotScoreAfterwards) {
  const Vector3 start(0, 1, 0);
  BallBehaviour* ball = goal.MakeBall(start);
  ball->Launch(Straight(start, {0, 1, GoalScene::kGoalLineZ}), false);
  // Ten frames carry the ball about 4 m, so the miss comes well before the goal line and long
  // before the countdown would end.
  Step(10);
  ball->Miss();
  EXPECT_EQ(misses, 1);
  // The first call decided the flight, so this second one raises nothing.
  ball->Miss();
  EXPECT_EQ(misses, 1);
  // Let go without its catch, it still flies in.
  ball->GetBody()->SetVelocity({0, 0, 20});
  // 80 frames at 20 m/s are enough for 32 m, and about 16 m are left to the line.
  Step(80);
  EXPECT_GT(ball->GetTransform().Position().z, GoalScene::kGoalLineZ);
  // The ball did get past the goal line, so it is the decided flight that keeps the goal from
  // counting.
  EXPECT_EQ(goals, 0);
  EXPECT_EQ(misses, 1);
}

TEST_F(BallBehaviourTest, AtFortyMetresASecondTheBallNeverPassesThroughAPost) {
  for (int phase = 0; phase < 20; ++phase) {
    SCOPED_TRACE(phase);
    // Twenty starts spread over one step's flight of 0.8 m.
    const Vector3 start(GoalScene::kPostX, 1, 0.04f * static_cast<float>(phase));
    // At 40 m/s one step covers 0.8 m. The starts run from 0 to 0.76 m in steps of 0.04, so the
    // ball meets the post at twenty different points of a step.
    BallBehaviour* ball = goal.MakeBall(start, 40.0f);
    int bounced = 0;
    auto token = ball->Bounced().Subscribe([&](BallBehaviour&) { ++bounced; });
    ball->Launch(Straight(start, {GoalScene::kPostX, 1, GoalScene::kGoalLineZ}), false);
    float furthest = start.z;
    // The path takes at most half a second, so 50 frames leave time for the ball to come back.
    for (int frame = 0; frame < 50; ++frame) {
      Step();
      // Keeps the deepest point seen after any frame; the final position alone would not show a
      // ball that went through and returned.
      furthest = std::max(furthest, ball->GetTransform().Position().z);
    }
    EXPECT_EQ(bounced, 1);
    // It may sink into the post within a sub-step, but never gets behind it, and comes back.
    EXPECT_LT(furthest, GoalScene::kGoalLineZ + GoalScene::kPostThickness / 2);
    EXPECT_LT(ball->GetTransform().Position().z, GoalScene::kGoalLineZ - 1);
    // Removes this ball, and the step after it lets a frame pass, before the next one is launched
    // at the same post.
    engine::Object::Destroy(&ball->GetGameObject());
    Step();
  }
  EXPECT_EQ(goals, 0);
}

TEST_F(BallBehaviourTest, ShowingResetsTheBallAndHidingALaunchedBallPlaysTheDestroyEffect) {
  // Subscribed before the ball is made, so the first entry comes from making it.
  std::vector<bool> statuses;
  auto token = BallBehaviour::ActiveStatusChanged().Subscribe([&](BallBehaviour&, bool active) {
    statuses.push_back(active);
  });
  BallBehaviour* ball = goal.MakeBall({0, 1, 0});
  ball->Hide();
  EXPECT_FALSE(ball->GetGameObject().ActiveSelf());
  EXPECT_EQ(Pool::CountSpawned(templates.ballDestroy), 0) << "never launched";

  ball->Show();
  // One true from making the ball and one from Show; the Hide between them reports nothing.
  EXPECT_EQ(statuses, (std::vector<bool>{true, true}));
  ball->Launch(Straight({0, 1, 0}, {0, 1, -20}), false);
  Step(10);
  // Taken before hiding, to compare with the place of the effect.
  const Vector3 where = ball->GetTransform().Position();
  ball->Hide();
  std::vector<engine::GameObject*> effects = Pool::GetSpawned(templates.ballDestroy);
  ASSERT_EQ(effects.size(), 1u);
  ExpectNear(effects.front()->GetTransform().Position(), where);
  // Hiding also stops the ball, so a later showing does not start with leftover speed.
  ExpectNear(ball->GetBody()->Velocity(), Vector3(0.0f));

  ball->Show();
  EXPECT_FALSE(ball->GetBody()->UseGravity());
  ExpectNear(ball->GetBody()->AngularVelocity(), Vector3(0.0f));
  ball->Hide();
  // Still the one effect from the first flight: Show also clears the launched state, so hiding an
  // unlaunched ball plays nothing.
  EXPECT_EQ(Pool::CountSpawned(templates.ballDestroy), 1) << "shown again, not launched again";

  engine::Object::Destroy(&ball->GetGameObject());
  Step();
  // Three times true, for making the ball and two showings; false comes just when the object is
  // destroyed, not on hiding.
  EXPECT_EQ(statuses, (std::vector<bool>{true, true, true, false}));
}

TEST_F(BallBehaviourTest, EachShowingMakesAFreshTrailThatLightsAtLaunchAndFollowsTheBall) {
  BallBehaviour* ball = goal.MakeBall({0, 1, 0});
  Step();
  engine::GameObject* first = TrailCopy();
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(first->ActiveSelf()) << "dark until the kick";
  // The ball keeps a trail object of its own, which stays inactive here; the one that lights up is
  // the copy at the scene's root.
  ASSERT_NE(ball->GetBallTrail(), nullptr);
  EXPECT_FALSE(ball->GetBallTrail()->ActiveSelf());

  ball->Launch(Straight({0, 1, 0}, {0, 1, -20}), false);
  EXPECT_TRUE(first->ActiveSelf());
  Step(20);
  // The copy may lag behind by one step, which is 0.4 m at 20 m/s.
  ExpectNear(first->GetTransform().Position(), ball->GetTransform().Position(), 0.5f);
  EXPECT_GT(first->GetComponent<engine::TrailRenderer>()->PositionCount(), 10u);

  ball->Hide();
  Step();
  EXPECT_EQ(TrailCopy(), nullptr) << "destroyed with the hiding";
  // The first flight ended near z = -8, so the ball is put back to start the second at the same
  // place.
  ball->GetTransform().SetPosition({0, 1, 0});
  ball->Show();
  ball->Launch(Straight({0, 1, 0}, {0, 1, -20}), false);
  Step(2);
  engine::GameObject* second = TrailCopy();
  ASSERT_NE(second, nullptr);
  const auto* trail = second->GetComponent<engine::TrailRenderer>();
  // Two steps bring the ball to about z = -0.8, so a point beyond -1 could come just from the
  // first flight, which reached about -8.
  for (size_t i = 0; i < trail->PositionCount(); ++i) EXPECT_GT(trail->GetPosition(i).z, -1.0f);
}

TEST_F(BallBehaviourTest, TrailColoursGoToTheBallNamedAndShowOnItsNextTrail) {
  BallBehaviour* ball = goal.MakeBall({0, 1, 0});
  BallBehaviour* other = goal.MakeBall({2, 1, 0});
  auto ribbon = std::make_shared<engine::Material>();
  ribbon->name = "ShooterRibbon";
  auto line = std::make_shared<engine::Material>();
  line->name = "ShooterTrail";
  // Names another ball, so this one must leave its trail as it is.
  ball->SetTrailsColor(ribbon, line, other);
  EXPECT_NE(ball->GetBallTrail()->GetComponent<engine::TrailRenderer>()->SharedMaterial(), line);

  ball->SetTrailsColor(ribbon, line, ball);
  const auto* kept = ball->GetBallTrail()->GetComponent<BallTrailBehaviour>();
  // The materials go to the ball's own trail first, and the copy made at the next showing takes
  // them from there.
  EXPECT_EQ(kept->Trail->SharedMaterial(), line);
  EXPECT_EQ(kept->RibbonTrail->SharedMaterial(), ribbon);

  // Hides the other ball as well, so that the lookup by name below finds the copy of this ball.
  other->Hide();
  ball->Hide();
  Step();
  ball->Show();
  ball->Launch(Straight({0, 1, 0}, {0, 1, -20}), false);
  const auto* copy = TrailCopy()->GetComponent<BallTrailBehaviour>();
  EXPECT_EQ(copy->Trail->SharedMaterial(), line);
  EXPECT_EQ(copy->RibbonTrail->SharedMaterial(), ribbon);
  EXPECT_TRUE(copy->Trail->Enabled());
  // The ribbon gets its material like the line does, but its renderer stays disabled.
  EXPECT_FALSE(copy->RibbonTrail->Enabled()) << "the ribbon trail never shows";
}

// The match of the authored content's first field, every shooter of its first stage with its ball shown.
class BallOnAuthoredFieldTest : public ::testing::Test {
 protected:
  // The match has to be prepared before the field is asked for and its first stage is used.
  BallOnAuthoredFieldTest() {
    content.scene->PrepareForMatch(content.Team("Human", 0, 1, 0), content.Team("Bot1", 1, 1, 1),
                                   content.Team("Bot2", 2, 2, 0));
    field = content.scene->GameField();
    ShootingStageBehaviour* stage = field->Stages().front();
    // Gives the shooters of the stage their balls; the test below asks for those of a bot and of
    // the human.
    for (int index = 0; index < stage->GetShooterCount(); ++index) stage->InitializeShooter(index);
    Qelvane::Plugins::QelLog::QelLog::IsDebugModeOn = true;
  }

  // Kicks the ball straight at a post standing 2.5 m ahead of it; true when it bounced.
  bool KickAtAPost(BallBehaviour& ball) {
    ball.Show();
    // Shown a while before the kick, as in play: its resting contact with the ground has begun.
    content.run.sim.StepFrames(5, kStep);
    // Read after the five frames of rest, so post and path are laid out from where the ball really
    // stands.
    const Vector3 spot = ball.GetTransform().Position();
    engine::GameObject* post = engine::GameObject::Create("TestPost");
    // The tag is what marks this plain box as a post.
    post->SetTag("Post");
    post->GetTransform().SetPosition(spot + Vector3(0, 0, 2.5f));
    // The box is 2 wide and 4 high, so a ball starting in front of it cannot slip past; it is 0.2
    // thick.
    post->AddComponent<engine::BoxCollider>(engine::BoxColliderDesc{.size = {2, 4, 0.2f}});
    int bounced = 0;
    auto token = ball.Bounced().Subscribe([&](BallBehaviour&) { ++bounced; });
    // The path leads 5 m ahead and has its middle at the post, so the hit comes while the ball is
    // still on its curve.
    ball.Launch(ShootPath(spot, spot + Vector3(0, 0, 2.5f), spot + Vector3(0, 0, 5)), false);
    content.run.sim.StepFrames(30, kStep);
    // The post goes away before the next kick, so each call meets just its own.
    engine::Object::Destroy(post);
    // Callers assert this result, so a vibration count of zero cannot come from a ball that missed
    // the post.
    return bounced == 1;
  }

  testing_support::LogRecorder recorder;
  testing_support::ContentScene content;
  Game::Scripts::Behaviours::Field::GameFieldBehaviour* field = nullptr;
};

TEST_F(BallOnAuthoredFieldTest, OnlyTheHumansBallVibratesOnAPostAndOnlyWhileTheSettingIsOn) {
  PlayerBehaviour* bot = field->BotPlayers().front();
  ASSERT_NE(bot->Ball(), nullptr);
  ASSERT_TRUE(KickAtAPost(*bot->Ball()));
  // The ball did bounce, so the missing line is due to the ball belonging to a bot.
  EXPECT_EQ(recorder.Count(LogType::Warning, "Vibrated Start. Intensity: Hard"), 0);

  BallBehaviour* human = field->Player()->Ball();
  ASSERT_NE(human, nullptr);
  ASSERT_TRUE(KickAtAPost(*human));
  EXPECT_EQ(recorder.Count(LogType::Warning, "Vibrated Start. Intensity: Hard"), 1);

  Game::Scripts::Models::PlayerData::SetVibration(false);
  // Puts the ball away after the first kick; KickAtAPost shows it again, which resets it for a
  // second launch.
  human->Hide();
  ASSERT_TRUE(KickAtAPost(*human));
  // The recorder is not cleared between kicks, so the one line is still that of the human's first
  // kick.
  EXPECT_EQ(recorder.Count(LogType::Warning, "Vibrated Start. Intensity: Hard"), 1);
}

}  // namespace
