/*
 * Drives an Animator through simulated frames and checks which state it is in, what its callbacks
 * wrote and in what order. A test builds an AnimatorController from the small helpers, spawns an
 * object with a log-writing receiver and the animator, then alternates parameter changes with
 * frame steps. The default state is entered on the first frame and not at spawning, so one frame
 * goes by before state time starts to count. Behaviours and events share the fixture's log, which
 * lets a single comparison check their relative order.
 */
#include "engine/animation/Animator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationEventReceiver.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using engine::AnimationEvent;
using engine::Animator;
using engine::AnimatorCondition;
using engine::AnimatorConditionMode;
using engine::AnimatorController;
using engine::AnimatorParameterType;
using engine::AnimatorState;
using engine::AnimatorTransition;
using engine::GameObject;
using engine::Vector3;
using Log = std::vector<std::string>;

// Twenty frames make a second, so at speed 1 each frame moves a 1 s state on by 0.05 of its
// length.
constexpr double kFrame = 0.05;

// Writes "State.Enter" and "State.Exit" into a shared log.
class StateLog final : public engine::StateMachineBehaviour {
 public:
  StateLog(std::string state, Log& log) : state_(std::move(state)), log_(log) {}
  void OnStateEnter(Animator&, const engine::AnimatorStateInfo& info) override {
    EXPECT_TRUE(info.IsName(state_));
    log_.push_back(state_ + ".Enter");
  }
  void OnStateExit(Animator&, const engine::AnimatorStateInfo& info) override {
    // Still has to name the state being left, although a transition has entered its destination by
    // then.
    EXPECT_TRUE(info.IsName(state_));
    log_.push_back(state_ + ".Exit");
  }

 private:
  std::string state_;
  Log& log_;
};

// Answers the events "A", "B" and "KickBall" by writing their names into a shared log.
class EventLog final : public engine::Component, public engine::AnimationEventReceiver {
 public:
  explicit EventLog(Log& log) {
    // The name is captured as a pointer, which stays good after the loop because it points at a
    // string literal. The log is captured by reference and has to outlive the component.
    for (const char* name : {"A", "B", "KickBall"}) RegisterAnimationEvent(name, [&log, name] { log.push_back(name); });
  }
};

AnimatorState MakeState(std::string name, float length, bool loop, Log* log = nullptr) {
  AnimatorState state;
  state.name = name;
  state.length = length;
  state.loop = loop;
  // A behaviour is given as a factory that runs after this function has returned, so it captures
  // the name and the log pointer by value.
  if (log != nullptr) state.behaviours.push_back([log, name] { return std::make_unique<StateLog>(name, *log); });
  return state;
}

AnimatorTransition To(std::string destination, std::vector<AnimatorCondition> conditions = {}) {
  AnimatorTransition transition;
  transition.destination = std::move(destination);
  transition.conditions = std::move(conditions);
  return transition;
}

AnimatorCondition Trigger(std::string name) { return {std::move(name), AnimatorConditionMode::If, 0.0f}; }

class AnimatorTest : public ::testing::Test {
 protected:
  Log log;  // outlives the engine
  testing_support::SimulatedEngine sim;

  // Takes the controller by value and hands the animator a shared const copy, so later changes to
  // a test's own controller do not reach it.
  Animator* Spawn(AnimatorController controller) {
    object = GameObject::Create("Shooter");
    events = object->AddComponent<EventLog>(log);
    return object->AddComponent<Animator>(std::make_shared<const AnimatorController>(std::move(controller)));
  }
  void Frames(int n) { sim.StepFrames(n, kFrame); }
  // Empty as long as no state has been entered, which is the case right after Spawn.
  std::string Current(const Animator* animator) const { return std::string(animator->GetCurrentStateInfo().name); }

  GameObject* object = nullptr;
  EventLog* events = nullptr;
};

TEST_F(AnimatorTest, ATriggerStaysSetUntilATransitionThatTestsItIsTaken) {
  AnimatorController controller;
  controller.parameters = {{"shoot", AnimatorParameterType::Trigger}, {"celebrate", AnimatorParameterType::Trigger}};
  controller.states = {MakeState("Idle", 1.0f, true), MakeState("Kick", 0.5f, false), MakeState("Celebrate", 1.0f, true)};
  controller.states[0].transitions = {To("Kick", {Trigger("shoot")})};
  controller.states[1].transitions = {To("Celebrate", {Trigger("celebrate")})};
  Animator* animator = Spawn(controller);
  Frames(1);
  EXPECT_EQ(Current(animator), "Idle");

  animator->SetTrigger("celebrate");
  Frames(3);
  EXPECT_EQ(Current(animator), "Idle");
  EXPECT_TRUE(animator->GetBool("celebrate")) << "no transition from Idle tests it, so it waits";

  animator->SetTrigger("shoot");
  Frames(1);
  EXPECT_EQ(Current(animator), "Kick");
  EXPECT_FALSE(animator->GetBool("shoot")) << "used up by the transition";
  // The trigger celebrate was set all along, yet Kick's transition waits for the frame after Kick
  // was entered: one update takes one transition here.
  Frames(1);
  EXPECT_EQ(Current(animator), "Celebrate");
  EXPECT_FALSE(animator->GetBool("celebrate"));
}

TEST_F(AnimatorTest, ExitTimeTransitionsWaitForTheNormalisedTimeOrTheNextPassOfALoop) {
  AnimatorController controller;
  controller.parameters = {{"stop", AnimatorParameterType::Bool}};
  controller.states = {MakeState("Kick", 0.4f, false), MakeState("Run", 1.0f, true), MakeState("Stop", 1.0f, true)};
  AnimatorTransition afterKick = To("Run");
  afterKick.hasExitTime = true;
  afterKick.exitTime = 0.75f;  // 0.3 s into the kick
  controller.states[0].transitions = {afterKick};
  AnimatorTransition stop = To("Stop", {{"stop", AnimatorConditionMode::If, 0.0f}});
  // Both demands must hold: the bool is true and the playhead reaches 0.5 of a pass, which in this
  // looping state falls due at 0.5, 1.5, 2.5 and so on.
  stop.hasExitTime = true;
  stop.exitTime = 0.5f;
  controller.states[1].transitions = {stop};
  Animator* animator = Spawn(controller);

  Frames(6);  // entered on the first frame, then 0.25 s of the kick
  EXPECT_EQ(Current(animator), "Kick");
  Frames(1);  // 0.3 s
  EXPECT_EQ(Current(animator), "Run");

  // Run starts at 0 in the frame that leaves Kick, so 14 frames of 0.05 s bring it to 0.7, past
  // the exit time of 0.5.
  Frames(14);  // 0.7 of the first pass of Run
  animator->SetBool("stop", true);
  Frames(2);
  EXPECT_EQ(Current(animator), "Run") << "this pass's exit time has gone by";
  Frames(12);  // 1.4
  EXPECT_EQ(Current(animator), "Run");
  // Two frames would land on 1.5 itself, where rounding in the summed steps could fall just short;
  // the third reaches 1.55.
  Frames(3);  // past 1.5
  EXPECT_EQ(Current(animator), "Stop");
}

TEST_F(AnimatorTest, EventsFireOncePerPassAtTheirTimeEvenWhenAFrameJumpsPastThem) {
  AnimatorController controller;
  controller.states = {MakeState("Loop", 1.0f, true)};
  // Listed with the later one first, while the log below expects A before B: time decides, not the
  // order in the list.
  controller.states[0].events = {AnimationEvent{0.75f, "B"}, AnimationEvent{0.25f, "A"}};
  Animator* animator = Spawn(controller);
  Frames(1);  // enters the state
  Frames(20);  // one second at 0.05 s per frame
  EXPECT_EQ(log, (Log{"A", "B"}));

  log.clear();
  animator->SetSpeed(5.0f);
  // 0.3 s at speed 5 is 1.5 s. Starting near 1.0, the first frame covers up to 2.5 and fires A at
  // 1.25, B at 1.75 and A at 2.25; the second goes on to 4.0 with B, A, B. Four frames make 6
  // passes and 12 entries.
  sim.StepFrames(4, 0.3);  // each frame plays 1.5 passes
  EXPECT_EQ(log, (Log{"A", "B", "A", "B", "A", "B", "A", "B", "A", "B", "A", "B"}));

  log.clear();
  animator->SetSpeed(0.0f);
  Frames(20);
  EXPECT_TRUE(log.empty()) << "a held animator fires nothing";
}

TEST_F(AnimatorTest, TransitionsRunEnterBeforeExitThenTheFramesEvents) {
  AnimatorController controller;
  controller.parameters = {{"go", AnimatorParameterType::Trigger}, {"jump", AnimatorParameterType::Trigger}};
  controller.states = {MakeState("A", 1.0f, true, &log), MakeState("B", 1.0f, true, &log),
                       MakeState("C", 0.5f, false, &log), MakeState("D", 1.0f, true, &log)};
  AnimatorTransition blend = To("B", {Trigger("go")});
  blend.duration = 0.2f;
  controller.states[0].transitions = {blend};
  controller.states[1].transitions = {To("C", {Trigger("jump")})};
  AnimatorTransition atKick = To("D");
  atKick.hasExitTime = true;
  atKick.exitTime = 0.5f;
  controller.states[2].transitions = {atKick};
  // Sits at the same normalised time as the exit, 0.5 of a 0.5 s state or 0.25 s, which takes five
  // frames.
  controller.states[2].events = {AnimationEvent{0.5f, "KickBall"}};
  Animator* animator = Spawn(controller);

  Frames(1);
  EXPECT_EQ(log, (Log{"A.Enter"}));
  animator->SetTrigger("go");
  Frames(1);
  EXPECT_EQ(log, (Log{"A.Enter", "B.Enter"})) << "the destination is entered as the blend starts";
  EXPECT_TRUE(animator->IsInTransition());
  EXPECT_EQ(animator->GetNextStateInfo().name, "B");
  Frames(3);
  EXPECT_EQ(log.size(), 2u);
  Frames(1);  // 0.2 s of blending
  EXPECT_EQ(log, (Log{"A.Enter", "B.Enter", "A.Exit"}));
  EXPECT_FALSE(animator->IsInTransition());

  log.clear();
  animator->SetTrigger("jump");
  Frames(1);
  EXPECT_EQ(log, (Log{"C.Enter", "B.Exit"})) << "an instant transition: enter, then exit, in one frame";
  log.clear();
  Frames(5);  // C reaches 0.5: its event and its exit-time transition fall in the same frame
  // C's event still fires although C has been left in this frame; events are sent after the
  // transition's enter and exit calls.
  EXPECT_EQ(log, (Log{"D.Enter", "C.Exit", "KickBall"}));
}

TEST_F(AnimatorTest, RootMotionMovesTheTransformAlongItsFacingOnlyWhileTheFlagIsOn) {
  AnimatorController controller;
  controller.states = {MakeState("Run", 1.0f, true)};
  controller.states[0].rootMotionVelocity = Vector3(0.0f, 0.0f, 2.0f);
  Animator* animator = Spawn(controller);
  object->GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});  // facing +x
  Frames(21);
  EXPECT_EQ(object->GetTransform().Position(), Vector3(0.0f));

  animator->SetApplyRootMotion(true);
  // 20 x 0.05 s x 2 units per second gives 2 units along local z, which the 90 degree yaw turns
  // into world +x.
  Frames(20);  // one second
  const Vector3 moved = object->GetTransform().Position();
  EXPECT_NEAR(moved.x, 2.0f, 1e-4f);
  EXPECT_NEAR(moved.z, 0.0f, 1e-4f);
}

TEST_F(AnimatorTest, DeactivatingTheObjectStartsItOverAndDisablingTheComponentPausesIt) {
  AnimatorController controller;
  controller.parameters = {{"speed", AnimatorParameterType::Float, 0.5f}, {"go", AnimatorParameterType::Trigger}};
  controller.states = {MakeState("Idle", 1.0f, true, &log), MakeState("Run", 1.0f, true, &log)};
  controller.states[0].transitions = {To("Run", {Trigger("go")})};
  Animator* animator = Spawn(controller);
  Frames(1);
  animator->SetTrigger("go");
  animator->SetFloat("speed", 3.0f);
  Frames(5);
  EXPECT_EQ(Current(animator), "Run");

  animator->SetEnabled(false);
  const float held = animator->GetCurrentStateInfo().normalizedTime;
  Frames(5);
  animator->SetEnabled(true);
  EXPECT_EQ(animator->GetCurrentStateInfo().normalizedTime, held);
  EXPECT_EQ(Current(animator), "Run");

  log.clear();
  // No frame runs between off and on, so the parameters must already be reset by these calls and
  // not by an update.
  object->SetActive(false);
  object->SetActive(true);
  EXPECT_EQ(animator->GetFloat("speed"), 0.5f) << "parameters are back at their defaults";
  Frames(1);
  EXPECT_EQ(Current(animator), "Idle");
  EXPECT_EQ(log, (Log{"Idle.Enter"})) << "the default state is entered again; nothing exits";
}

// A transition's conditions are read again after every change of a parameter, the start-over's return to the
// defaults included, and not merely when one is set.
TEST_F(AnimatorTest, ConditionsFollowEveryChangeOfTheirParameters) {
  AnimatorController controller;
  controller.parameters = {{"blocked", AnimatorParameterType::Bool, 0.0f, 0, true},
                           {"speed", AnimatorParameterType::Float, 2.0f}};
  controller.states = {MakeState("Idle", 1.0f, true), MakeState("Run", 1.0f, true)};
  controller.states[0].transitions = {To("Run", {{"blocked", AnimatorConditionMode::IfNot, 0.0f},
                                                 {"speed", AnimatorConditionMode::Greater, 1.0f}})};
  controller.states[1].transitions = {To("Idle", {{"speed", AnimatorConditionMode::Less, 1.0f}})};
  Animator* animator = Spawn(controller);
  Frames(2);
  EXPECT_EQ(Current(animator), "Idle") << "still blocked";

  animator->SetBool("blocked", false);
  Frames(1);
  EXPECT_EQ(Current(animator), "Run");
  // Only the values standing at the update count: the 0.5 in between would satisfy Less 1, but no
  // update sees it.
  animator->SetFloat("speed", 0.5f);
  animator->SetFloat("speed", 2.0f);
  Frames(1);
  EXPECT_EQ(Current(animator), "Run") << "set and set back between two updates";
  animator->SetFloat("speed", 0.5f);
  Frames(1);
  EXPECT_EQ(Current(animator), "Idle");

  animator->SetFloat("speed", 2.0f);
  Frames(1);
  EXPECT_EQ(Current(animator), "Run");
  object->SetActive(false);
  object->SetActive(true);
  // The first frame enters Idle, the second tests its transition. The speed is back at 2 and
  // passes, so only blocked, true again by default, keeps Run from being entered.
  Frames(2);
  EXPECT_EQ(Current(animator), "Idle") << "blocked again by its default";
}

// Deactivates an object when its state is entered.
class Deactivator final : public engine::StateMachineBehaviour {
 public:
  // Holds a reference to the caller's pointer, which may be filled in after the behaviour's
  // factory is set up but must be before the state is entered.
  explicit Deactivator(GameObject*& target) : target_(target) {}
  void OnStateEnter(Animator&, const engine::AnimatorStateInfo&) override { target_->SetActive(false); }

 private:
  GameObject*& target_;
};

TEST_F(AnimatorTest, AnAnimatorSwitchedOffByAnotherOnesCallbackInTheSameFrameStaysStill) {
  GameObject* second = nullptr;
  AnimatorController first;
  first.states = {MakeState("Switch", 1.0f, true)};
  first.states[0].behaviours.push_back([&second] { return std::make_unique<Deactivator>(second); });
  // The test relies on this animator updating ahead of the second one; in the other order
  // Idle.Enter would be in the log before the deactivation.
  Spawn(first);
  AnimatorController other;
  other.states = {MakeState("Idle", 1.0f, true, &log)};
  second = GameObject::Create("Second");
  Animator* animator = second->AddComponent<Animator>(std::make_shared<const AnimatorController>(other));
  Frames(1);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(animator->GetCurrentStateInfo().name.empty()) << "it never started";
}

TEST_F(AnimatorTest, PlayJumpsToAStateAndBadNamesAndMissingReceiversAreLoggedOnce) {
  testing_support::LogRecorder logs;
  AnimatorController controller;
  controller.parameters = {{"run", AnimatorParameterType::Bool}};
  controller.states = {MakeState("Idle", 1.0f, true, &log), MakeState("Normal", 2.0f, true, &log)};
  controller.states[1].events = {AnimationEvent{0.6f, "Wave"}};
  Animator* animator = Spawn(controller);
  Frames(1);
  animator->Play("Normal", 0.5f);
  Frames(1);
  EXPECT_EQ(Current(animator), "Normal");
  // Play exits the old state before it enters the new one, the reverse of a transition.
  EXPECT_EQ(log, (Log{"Idle.Enter", "Idle.Exit", "Normal.Enter"}));
  Frames(40);  // Wave comes round twice, and nobody answers it
  EXPECT_EQ(logs.Count(engine::LogType::Error, "'Wave'"), 1);

  animator->Play("Nowhere");
  animator->SetBool("jump", true);
  animator->SetBool("jump", true);
  // The parameter run is declared as a Bool, so the call is refused and the value stays false, as
  // checked at the end.
  animator->SetInteger("run", 1);
  EXPECT_FALSE(animator->GetBool("jump"));
  EXPECT_EQ(logs.Count(engine::LogType::Error, "'Nowhere'"), 1);
  EXPECT_EQ(logs.Count(engine::LogType::Error, "SetBool names parameter id"), 1);
  EXPECT_EQ(logs.Count(engine::LogType::Error, "SetInteger names parameter id"), 1) << "run is a bool";
  EXPECT_FALSE(animator->GetBool("run"));
}

TEST_F(AnimatorTest, AControllerWithBadReferencesDropsWhatItCannotPlay) {
  // Stands before Spawn, because bad references are logged when the animator is added; the check
  // below runs before any frame.
  testing_support::LogRecorder logs;
  AnimatorController controller;
  controller.name = "Keeper";
  controller.defaultState = "Missing";
  // The first dive is kept, a Bool, and the Int of the same name is dropped; the SetBool at the
  // end depends on that.
  controller.parameters = {{"dive", AnimatorParameterType::Bool}, {"dive", AnimatorParameterType::Int}};
  controller.states = {MakeState("Stand", 0.0f, true), MakeState("Dive", 1.0f, false), MakeState("Stand", 1.0f, true)};
  // Of three transitions one survives: Nowhere is no state, Greater does not fit a Bool, and the
  // last tests dive with If.
  controller.states[0].transitions = {To("Nowhere"), To("Dive", {{"dive", AnimatorConditionMode::Greater, 1.0f}}),
                                      To("Dive", {{"dive", AnimatorConditionMode::If, 0.0f}})};
  Animator* animator = Spawn(controller);
  for (const char* expected : {"default state 'Missing'", "parameter 'dive' is unnamed or named twice",
                               "state 'Stand' is unnamed or named twice", "plays as 1 s long", "leads to no state",
                               "tests parameter 'dive'"})
    EXPECT_TRUE(logs.Contains(engine::LogType::Error, expected)) << expected;
  Frames(1);
  EXPECT_EQ(Current(animator), "Stand");
  animator->SetBool("dive", true);
  Frames(1);
  EXPECT_EQ(Current(animator), "Dive") << "the valid transition still works";
}

}  // namespace
