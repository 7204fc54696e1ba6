/*
 * Runs a keeper through whole reactions on a simulated clock and checks what can be seen from
 * outside: animator bools, position, whether it is free, the human's shot count, and the saved and
 * missed events. A test first sets the world or hard mode, then sends a kick or a guarding order
 * through the fixture's keeper and steps the engine, so the frame counts are the timing checks.
 * The setup decides whether a shot can be saved, and the guarding test picks its seed, so the
 * outcomes do not hang on luck.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "core/config/GameConfig.h"
#include "core/models/PlayerData.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/TweenManager.h"
#include "flow/SceneController.h"
#include "gameplay/ball/BallBehaviour.h"
#include "gameplay/keeper/GoalKeeperBehaviour.h"
#include "gameplay/players/PlayerBehaviour.h"
#include "tests/support/GoalScene.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/PlayerDataRun.h"

namespace {

using engine::Vector3;
using Game::Scripts::Models::PlayerData;
using Game::Zintar::Scripts::Behaviours::BallBehaviour;
using Game::Zintar::Scripts::Behaviours::GoalKeeperBehaviour;
using Game::Zintar::Scripts::Behaviours::PlayerBehaviour;

// Fifty frames make one second, so Step(25) stands for 0.5 s in the traces below.
constexpr double kStep = 0.02;

// The keeper sets these bools by name and the tests read them back with Bool(). Idle is the sole
// state and has no transitions here, so a raised bool shows up as a value and not as a change of
// state.
std::shared_ptr<const engine::AnimatorController> KeeperController() {
  auto controller = std::make_shared<engine::AnimatorController>();
  for (const char *name :
       {"LeftJump", "RightJump", "StayDown", "StayNormal", "StayUp", "SidestepLeft", "SidestepRight", "Run"}) {
    engine::AnimatorParameter parameter;
    parameter.name = name;
    parameter.type = engine::AnimatorParameterType::Bool;
    controller->parameters.push_back(parameter);
  }
  engine::AnimatorState idle;
  idle.name = "Idle";
  controller->states.push_back(idle);
  return controller;
}

// A brought-up game with a keeper at the goal's middle, its hand markers, one
// human shooter in its list and a test ball; a scene controller without a
// field, so no ball counts as the human's current ball.
class GoalKeeperBehaviourTest : public ::testing::Test {
 protected:
  // The keeper's object stays inactive until its animator, player list and three markers are set,
  // so whatever runs on activation finds them filled in. Keep SetActive(true) after all of those
  // assignments.
  GoalKeeperBehaviourTest() {
    run.BringUp();
    engine::GameObject::Create("SceneController")->AddComponent<Game::Scripts::Controllers::SceneController>();
    shooter = engine::GameObject::Create("Shooter")->AddComponent<PlayerBehaviour>();
    engine::GameObject *keeperObject = engine::GameObject::Create("Keeper");
    keeperObject->SetActive(false);
    // With the keeper at x 0, the x of a kick's target is also its sideways distance from the
    // keeper.
    keeperObject->GetTransform().SetPosition({0.0f, -16.3f, 20.0f});
    animator = keeperObject->AddComponent<engine::Animator>(KeeperController());
    keeper = keeperObject->AddComponent<GoalKeeperBehaviour>();
    keeper->KeeperAnimator = animator;
    keeper->Players.emplace_back(shooter);
    keeper->LeftHandBallKeepTransform = &Marker("LeftHand", {-1.0f, -10.0f, 20.5f}, *keeperObject);
    keeper->RightHandBallKeepTransform = &Marker("RightHand", {1.0f, -10.0f, 20.5f}, *keeperObject);
    keeper->StayStageHandsMiddlePoint = &Marker("HandsMiddle", {0.0f, -12.0f, 20.5f}, *keeperObject);
    keeperObject->SetActive(true);
    ball = goal.MakeBall({0.0f, 0.2f, 0.0f});
  }

  static engine::Transform &Marker(const char *name, const Vector3 &position, engine::GameObject &parent) {
    engine::GameObject *marker = engine::GameObject::Create(name, &parent);
    marker->GetTransform().SetPosition(position);
    return marker->GetTransform();
  }

  void Step(int frames = 1) { run.sim.StepFrames(frames, kStep); }
  bool Bool(const char *name) const { return animator->GetBool(name); }
  // Sends the fixture's own ball and shooter; a test that needs a second ball has to call
  // OnBallKicked itself.
  void Kick(const Vector3 &target, float travelTime) { keeper->OnBallKicked(*shooter, *ball, target, travelTime); }

  // Declared before the engine: its shutdown still reaches them.
  testing_support::BallTemplates templates;
  testing_support::LogRecorder recorder;
  testing_support::PlayerDataRun run;
  // Built from the engine inside run, so it has to be declared after run. Members are destroyed in
  // reverse order, so the tweens and the physics world go before the engine they refer to.
  engine::tween::TweenManager tweens{run.sim.engine};
  engine::PhysicsWorld world{run.sim.engine};
  testing_support::GoalScene goal{templates};
  PlayerBehaviour *shooter = nullptr;
  engine::Animator *animator = nullptr;
  GoalKeeperBehaviour *keeper = nullptr;
  BallBehaviour *ball = nullptr;
};

TEST_F(GoalKeeperBehaviourTest, FailedDiveStartsBeforeTheBallArrivesAndEndsBackInTheMiddle) {
  // In world 1 a human's shot is never saved and never counted, which makes the failed dive
  // certain and keeps GoalFromPlayer at 0.
  PlayerData::SetWorld(1);
  Kick({5.0f, -8.0f, 20.0f}, 1.0f);
  EXPECT_FALSE(keeper->IsFree());
  EXPECT_EQ(keeper->GoalFromPlayer(), 0);

  // The dive's parameter rises 0.45 s before the ball arrives.
  Step(25);
  // For a travel time of 1 s the dive is due at 1 - 0.45 = 0.55 s. This look is at 0.5 s and the
  // next one at 0.6 s.
  EXPECT_FALSE(Bool("LeftJump"));
  Step(5);
  EXPECT_TRUE(Bool("LeftJump"));

  // A second ball while busy is ignored.
  Kick({-5.0f, -8.0f, 20.0f}, 1.0f);
  // Had the second ball been taken, RightJump would have risen 0.55 s after its kick, well within
  // these 1.2 s.
  Step(60);
  EXPECT_FALSE(Bool("RightJump"));

  // Jump 0.5 s, landing 0.43 s, rest 0.3 s, then the sidestep back of at most 1
  // s.
  Step(100);
  // 190 frames, or 3.8 s, have passed since the first kick, against at most 0.55 + 0.5 + 0.43 +
  // 0.3 + 1 = 2.78 s for the whole reaction.
  EXPECT_TRUE(keeper->IsFree());
  EXPECT_FALSE(Bool("LeftJump"));
  EXPECT_FALSE(Bool("SidestepRight"));
  EXPECT_NEAR(keeper->GetTransform().Position().x, 0.0f, 1e-3f);
  EXPECT_NEAR(keeper->GetTransform().Position().y, -16.3f, 1e-3f);
}

TEST_F(GoalKeeperBehaviourTest, ShortTravelStartsTheDiveAtOnce) {
  PlayerData::SetWorld(1);
  // The travel time is shorter than the 0.45 s lead, so the wait would come out as -0.15 s; the
  // dive has to begin straight away instead.
  Kick({-5.0f, -8.0f, 20.0f}, 0.3f);
  Step(2);
  EXPECT_TRUE(Bool("RightJump"));
}

TEST_F(GoalKeeperBehaviourTest, OverTheBarAndFarWideGetNoReaction) {
  // The world matters here: at a distance of 20 a human's shot still draws a dive in world 1, but
  // none in world 2.
  PlayerData::SetWorld(2);
  Kick({0.0f, -2.4f, 20.0f}, 1.0f);
  EXPECT_TRUE(keeper->IsFree());
  Kick({-20.0f, -8.0f, 20.0f}, 1.0f);
  EXPECT_TRUE(keeper->IsFree());
  EXPECT_EQ(keeper->GoalFromPlayer(), 0);
}

TEST_F(GoalKeeperBehaviourTest, CountedHumanCentralBallIsCaughtStandingAndMissed) {
  PlayerData::SetWorld(2);
  int misses = 0;
  int saves = 0;
  // The counters are captured by reference, so they are declared before the subscriptions and
  // outlive them.
  auto missed = BallBehaviour::Missed().Subscribe([&misses](BallBehaviour &) { ++misses; });
  auto saved = GoalKeeperBehaviour::Saved().Subscribe([&saves](BallBehaviour &) { ++saves; });
  // A wide first shot is a failed dive that uses up the first-shot chance.
  Kick({19.0f, -8.0f, 20.0f}, 0.5f);
  EXPECT_EQ(keeper->GoalFromPlayer(), 1);
  // Three seconds cover the wait of 0.05 s and a full failed dive with its way back, at most 2.28
  // s together. The keeper must be free again, or it would ignore the next kick.
  Step(150);
  ASSERT_TRUE(keeper->IsFree());
  EXPECT_EQ(saves, 0) << "a failed dive saves nothing";

  // The count is now 1, so a ball this close to the middle is a certain standing catch; at a count
  // of 0 it would be one only at the first-shot chance.
  Kick({0.2f, -8.0f, 20.0f}, 1.0f);
  EXPECT_FALSE(keeper->IsFree());
  // The standing catch starts much later than a dive: its bool is still down at 0.88 s and up at
  // 0.92 s, shortly before the ball arrives at 1 s.
  Step(44);
  EXPECT_FALSE(Bool("StayNormal"));
  Step(2);
  EXPECT_TRUE(Bool("StayNormal"));
  Step(60);
  EXPECT_EQ(misses, 1);
  EXPECT_EQ(saves, 1);
  EXPECT_TRUE(keeper->IsFree());
  EXPECT_FALSE(Bool("StayNormal"));
  // A standing catch leaves the count alone; the 1 comes from the wide first shot.
  EXPECT_EQ(keeper->GoalFromPlayer(), 1);
}

TEST_F(GoalKeeperBehaviourTest, SavedBallIsDeclaredMissedAfterTheLandingUnlessItBounced) {
  PlayerData::SetWorld(2);
  // Hard mode makes the save certain, so the test can expect both reports without seeding the
  // random source.
  Game::Scripts::Models::GameConfig::Instance().HardGoalKeeperMode = true;
  std::vector<std::string> reports;
  auto missed = BallBehaviour::Missed().Subscribe([&reports](BallBehaviour &) { reports.push_back("missed"); });
  auto saved = GoalKeeperBehaviour::Saved().Subscribe([&reports](BallBehaviour &) { reports.push_back("saved"); });
  Kick({5.0f, -8.0f, 20.0f}, 0.5f);
  // Jump 0.05 s late and 0.5 s long, then the 0.43 s landing.
  Step(45);
  // The landing ends at 0.05 + 0.5 + 0.43 = 0.98 s. Nothing may be reported at 0.9 s, and by 1.1 s
  // both reports must be in, the save first.
  EXPECT_TRUE(reports.empty());
  Step(10);
  EXPECT_EQ(reports, (std::vector<std::string>{"saved", "missed"}));
  Step(80);
  ASSERT_TRUE(keeper->IsFree());

  // A ball that bounces during the save is left alone.
  BallBehaviour *second = goal.MakeBall({1.0f, 0.2f, 0.0f});
  keeper->OnBallKicked(*shooter, *second, {-5.0f, -8.0f, 20.0f}, 0.5f);
  // The bounce comes before any frame is stepped, so it is known well before the landing that
  // would otherwise report the ball.
  keeper->OnBallBounced(*second);
  Step(135);
  EXPECT_EQ(reports.size(), 2u) << "neither saved nor missed by the keeper";
  EXPECT_TRUE(keeper->IsFree());
}

/// A seed whose first dice is above or at most 0.3, as asked.
uint64_t SeedWhoseFirstDice(bool above) {
  // Tries seeds in turn until one fits, with no upper limit. The result is useful only because
  // Random(seed) and InitState(seed) on the global source begin with the same value.
  for (uint64_t seed = 1;; ++seed)
    if ((engine::Random(seed).Value() > 0.3f) == above) return seed;
}

TEST_F(GoalKeeperBehaviourTest, AGuardingLeapHopsOntoTheTargetSlidesToTwiceItsXAndHoldsLeftJumpForTwoSeconds) {
  engine::Transform &target = Marker("Guard", {3.0f, -8.0f, 20.0f}, *engine::GameObject::Create("Spots"));
  // Seed immediately before ProtectPosition: another draw from the global source in between would
  // use up the chosen dice.
  engine::Random::Global().InitState(SeedWhoseFirstDice(true));
  keeper->ProtectPosition(target, false);
  Step(4);
  EXPECT_EQ(keeper->GetTransform().Position(), Vector3(0.0f, -16.3f, 20.0f)) << "waits 0.1 s";
  Step(40);
  EXPECT_GT(keeper->GetTransform().Position().x, 1.5f) << "most of the way onto the target at 0.88 s";
  EXPECT_FALSE(Bool("LeftJump"));
  Step(2);
  EXPECT_TRUE(Bool("LeftJump")) << "raised as the hop lands, at 0.9 s";
  Step(40);
  EXPECT_LT(glm::distance(keeper->GetTransform().Position(), Vector3(6.0f, -0.37f, 20.0f)), 1e-3f);
  // LeftJump rose at 0.9 s and is due to fall at 2.9 s. This step ends at frame 141, or 2.82 s,
  // and the next at frame 147, or 2.94 s.
  Step(55);
  EXPECT_TRUE(Bool("LeftJump"));
  Step(6);
  EXPECT_FALSE(Bool("LeftJump")) << "lowered 2 s after it rose";
  EXPECT_TRUE(keeper->IsFree()) << "a guarding leap never takes the keeper off the kicks";

  // The leap left the keeper at x 6, so it is put back by hand for the exact comparison below.
  keeper->GetTransform().SetPosition({0.0f, -16.3f, 20.0f});
  engine::Random::Global().InitState(SeedWhoseFirstDice(false));
  keeper->ProtectPosition(target, true);
  Step(150);
  EXPECT_EQ(keeper->GetTransform().Position(), Vector3(0.0f, -16.3f, 20.0f)) << "three tries in ten stay put";
  EXPECT_FALSE(Bool("LeftJump"));
}

}  // namespace
