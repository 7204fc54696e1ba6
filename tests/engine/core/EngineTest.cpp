/*
 * Pins down what one engine frame does and in which order: hooks, component callbacks, routines,
 * deferred destruction and the clocks. Hooks and components append names to a shared log, the test
 * steps a simulated engine by whole frames, and the log is then compared with an expected list.
 * Several tests first step a frame and clear the log, so that OnCreate, OnEnable and OnStart don't
 * mix with the frame under test. Small component types with different sets of overrides show which
 * callbacks reach which type.
 */
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"
#include "tests/support/ProbeComponent.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using engine::FramePhase;
using engine::GameObject;
using testing_support::ProbeComponent;

class EngineTest : public ::testing::Test {
 protected:
  std::vector<std::string> log;  // outlives the engine, whose shutdown still reports to it
  testing_support::SimulatedEngine sim;
};

// Never finishes by itself. It waits first and logs after, so an entry in the log means that a
// wait has ended. It keeps a reference to the log, which must outlive the routine, but takes the
// name by value so that the coroutine frame has its own copy. The wait is a plain function
// pointer, so only lambdas without captures can be passed.
engine::Routine RecordEach(std::vector<std::string>& log, std::string name, engine::YieldInstruction (*wait)()) {
  for (;;) {
    co_yield wait();
    log.push_back(name);
  }
}

// A step runs the hooks present when it began: one added or removed by a hook takes effect from the next frame.
TEST_F(EngineTest, HooksAddedOrRemovedByAHookTakeEffectFromTheNextFrame) {
  // Holds the id of the hook to remove, and 0 once that is done, so the swap happens just once.
  // Frame 1 still logs first, second although the swap is made during it; frame 2 logs first,
  // third.
  engine::Engine::HookId second = 0;
  sim.engine.AddHook(FramePhase::Input, [&] {
    log.push_back("first");
    if (second == 0) return;
    sim.engine.RemoveHook(second);
    second = 0;
    sim.engine.AddHook(FramePhase::Input, [&] { log.push_back("third"); });
  });
  // The first hook captured this variable by reference, so it reads the id assigned here when it
  // runs, not the 0 from when it was added.
  second = sim.engine.AddHook(FramePhase::Input, [&] { log.push_back("second"); });
  sim.StepFrames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "first", "third"}));
}

TEST_F(EngineTest, OneFrameRunsItsStepsInTheFixedOrder) {
  const std::pair<FramePhase, const char*> phases[] = {
      {FramePhase::Input, "Input"},           {FramePhase::FixedUpdateTweens, "FixedTweens"},
      {FramePhase::Physics, "Physics"},       {FramePhase::Contacts, "Contacts"},
      {FramePhase::Tweens, "Tweens"},         {FramePhase::Animation, "Animation"},
      {FramePhase::LateTweens, "LateTweens"}, {FramePhase::CameraBrain, "CameraBrain"},
      {FramePhase::Render, "Render"},         {FramePhase::PreferenceFlush, "PreferenceFlush"},
  };
  for (auto [phase, name] : phases) sim.engine.AddHook(phase, [this, name = std::string(name)] { log.push_back(name); });

  GameObject* object = GameObject::Create("probe");
  auto* probe = object->AddComponent<ProbeComponent>("p", log);
  auto* doomed = object->AddComponent<ProbeComponent>("doomed", log);
  probe->StartRoutine(RecordEach(log, "FixedWait", [] { return engine::YieldInstruction(engine::WaitForFixedUpdate{}); }));
  probe->StartRoutine(RecordEach(log, "FrameWait", [] { return engine::YieldInstruction(engine::NextFrame{}); }));
  probe->StartRoutine(RecordEach(log, "EndOfFrameWait", [] { return engine::YieldInstruction(engine::WaitForEndOfFrame{}); }));
  sim.StepFrames(1, 0.02);  // settles OnStart and one first frame
  // Set only after the settling frame, so that the destroy is asked for in the middle of the
  // measured one.
  probe->onUpdate = [doomed] { engine::Object::Destroy(doomed); };
  log.clear();

  sim.StepFrames(1, 0.02);  // exactly one fixed step

  // Fixed waits resume after Contacts, frame waits between OnUpdate and Tweens, and end-of-frame
  // waits after Render. The doomed component still gets its OnUpdate and OnLateUpdate; its
  // OnDisable and OnDestroy come after the end-of-frame waits and before PreferenceFlush.
  const std::vector<std::string> expected = {
      "Input", "p.OnFixedUpdate", "doomed.OnFixedUpdate", "FixedTweens", "Physics", "Contacts", "FixedWait",
      "p.OnUpdate", "doomed.OnUpdate", "FrameWait", "Tweens", "Animation", "p.OnLateUpdate", "doomed.OnLateUpdate",
      "LateTweens", "CameraBrain", "Render", "EndOfFrameWait", "doomed.OnDisable", "doomed.OnDestroy",
      "PreferenceFlush"};
  EXPECT_EQ(log, expected);
}

// Components that override only some per-frame callbacks, directly, through a base or publicly.
class Updates : public engine::Component {
 public:
  Updates(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}

 protected:
  void OnUpdate() override { log_.push_back(name_ + ".OnUpdate"); }

  std::string name_;
  std::vector<std::string>& log_;
};

// Declares no callback of its own, so the engine has to notice the override that it inherits.
class InheritsUpdates final : public Updates {
 public:
  using Updates::Updates;
};

// Makes its overrides public, where Updates keeps its own protected: access must not affect
// whether an override is noticed.
class StepsPublicly final : public engine::Component {
 public:
  StepsPublicly(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
  void OnFixedUpdate() override { log_.push_back(name_ + ".OnFixedUpdate"); }
  void OnLateUpdate() override { log_.push_back(name_ + ".OnLateUpdate"); }

 private:
  std::string name_;
  std::vector<std::string>& log_;
};

class Idle final : public engine::Component {};

// Each callback walks only the components whose type overrides it, still in creation order, across destroys and
// additions.
TEST_F(EngineTest, EachPerFrameCallbackReachesTheComponentsThatOverrideItInCreationOrder) {
  GameObject* object = GameObject::Create("object");
  object->AddComponent<Updates>("a", log);
  object->AddComponent<Idle>();
  auto* b = object->AddComponent<StepsPublicly>("b", log);
  auto* c = object->AddComponent<InheritsUpdates>("c", log);
  object->AddComponent<ProbeComponent>("d", log);
  sim.StepFrames(1, 0.02);
  log.clear();

  sim.StepFrames(1, 0.02);
  EXPECT_EQ(log, (std::vector<std::string>{"b.OnFixedUpdate", "d.OnFixedUpdate", "a.OnUpdate", "c.OnUpdate",
                                           "d.OnUpdate", "b.OnLateUpdate", "d.OnLateUpdate"}));

  engine::Object::Destroy(b);
  // Lets b go at the end of this frame, before e is added. The new component must then come after
  // d and not take the place that b had.
  sim.StepFrames(1, 0.02);
  object->AddComponent<StepsPublicly>("e", log);
  engine::Object::Destroy(c);
  sim.StepFrames(1, 0.02);
  log.clear();

  sim.StepFrames(1, 0.02);
  EXPECT_EQ(log, (std::vector<std::string>{"d.OnFixedUpdate", "e.OnFixedUpdate", "a.OnUpdate", "d.OnUpdate",
                                           "d.OnLateUpdate", "e.OnLateUpdate"}));
}

// Empty overrides still count as overrides, so this type fills entries in the lists without
// writing to the log.
class Busy final : public engine::Component {
  void OnUpdate() override {}
  void OnFixedUpdate() override {}
  void OnLateUpdate() override {}
};

// An update that switches a later component off or on is seen by the same walk: the one switched off is passed over,
// the one switched back on still runs; also while destroyed components still leave gaps in the lists, and with the
// three probes at the end of one run of 64 list entries and the start of the next.
TEST_F(EngineTest, AComponentSwitchedDuringTheWalkIsSeenByTheSameWalk) {
  GameObject* object = GameObject::Create("object");
  std::vector<Busy*> doomed;
  // The 62 fillers take entries 0 to 61, so first and second land on 62 and 63, the end of the
  // first run, and third on 64, the start of the next.
  for (int i = 0; i < 62; ++i) doomed.push_back(object->AddComponent<Busy>());
  auto* first = object->AddComponent<ProbeComponent>("first", log);
  auto* second = object->AddComponent<ProbeComponent>("second", log);
  auto* third = object->AddComponent<ProbeComponent>("third", log);
  sim.StepFrames(1, 0.02);
  engine::Object::Destroy(doomed[0]);
  engine::Object::Destroy(doomed[7]);
  sim.StepFrames(1, 0.02);
  // second is switched off for good, while third flips on each call: off in the first measured
  // frame, on again in the next.
  first->onUpdate = [&] {
    second->SetEnabled(false);
    third->SetEnabled(!third->Enabled());
  };
  log.clear();

  sim.StepFrames(1, 0.02);
  EXPECT_EQ(log, (std::vector<std::string>{"first.OnFixedUpdate", "second.OnFixedUpdate", "third.OnFixedUpdate",
                                           "first.OnUpdate", "second.OnDisable", "third.OnDisable",
                                           "first.OnLateUpdate"}));
  log.clear();

  sim.StepFrames(1, 0.02);
  // second is off already, so switching it off again logs nothing. third missed the fixed step,
  // which ran while it was off, but its OnUpdate and OnLateUpdate follow in the same frame.
  EXPECT_EQ(log, (std::vector<std::string>{"first.OnFixedUpdate", "first.OnUpdate", "third.OnEnable",
                                           "third.OnUpdate", "first.OnLateUpdate", "third.OnLateUpdate"}));
}

TEST_F(EngineTest, FixedStepsFollowScaledTime) {
  int steps = 0;
  sim.engine.AddHook(FramePhase::Physics, [&] { ++steps; });
  sim.StepFrames(60);  // one second at 60 frames per second
  // One second divided by the fixed step of 0.02 gives 50 steps. At time scale 0.5 the last 60
  // frames add half a second, or 25 more, for 75.
  EXPECT_EQ(steps, 50);

  engine::Time::SetTimeScale(0.0f);
  const float scaledBefore = engine::Time::TimeSinceStart();
  sim.StepFrames(60);
  EXPECT_EQ(steps, 50) << "time scale 0 freezes physics";
  EXPECT_EQ(engine::Time::TimeSinceStart(), scaledBefore);
  EXPECT_NEAR(engine::Time::UnscaledTime(), 2.0f, 1e-4f);
  EXPECT_NEAR(engine::Time::RealtimeSinceStartup(), 2.0f, 1e-4f);

  engine::Time::SetTimeScale(0.5f);
  sim.StepFrames(60);
  EXPECT_EQ(steps, 75);
}

TEST_F(EngineTest, DeltaTimeInsideAFixedStepIsTheFixedStep) {
  // Stays at -1 if the hook never runs. Three frames of 1/60 s add up to 0.05 s, enough for fixed
  // steps of 0.02 s, whereas one frame alone would be too short.
  float seenDelta = -1.0f;
  sim.engine.AddHook(FramePhase::Physics, [&] { seenDelta = engine::Time::DeltaTime(); });
  sim.StepFrames(3);
  EXPECT_FLOAT_EQ(seenDelta, 0.02f);
  EXPECT_NEAR(engine::Time::DeltaTime(), 1.0f / 60.0f, 1e-6f);
}

TEST_F(EngineTest, ALongFrameIsClampedForScaledTimeButNotForRealTime) {
  sim.StepFrames(1, 2.0);
  EXPECT_NEAR(engine::Time::DeltaTime(), 1.0f / 3.0f, 1e-6f);
  EXPECT_NEAR(engine::Time::UnscaledDeltaTime(), 2.0f, 1e-6f);
  EXPECT_NEAR(engine::Time::RealtimeSinceStartup(), 2.0f, 1e-6f);
}

TEST_F(EngineTest, PauseAndQuitReachActiveComponentsThenFlushPreferences) {
  GameObject* active = GameObject::Create("active");
  active->AddComponent<ProbeComponent>("a", log);
  GameObject* inactive = GameObject::Create("inactive");
  inactive->SetActive(false);
  inactive->AddComponent<ProbeComponent>("i", log);
  sim.engine.AddHook(FramePhase::PreferenceFlush, [this] { log.push_back("PreferenceFlush"); });
  log.clear();

  sim.engine.DispatchPause(true);
  sim.engine.DispatchFocus(false);
  sim.engine.DispatchQuit();

  // Pausing and quitting run the flush hook outside a frame; losing focus does not.
  EXPECT_EQ(log, (std::vector<std::string>{"a.OnPause(true)", "PreferenceFlush", "a.OnFocus(false)", "a.OnQuit",
                                           "PreferenceFlush"}));
}

TEST_F(EngineTest, AFailingCallbackIsLoggedAndTheFrameGoesOn) {
  GameObject* object = GameObject::Create("object");
  auto* failing = object->AddComponent<ProbeComponent>("failing", log);
  object->AddComponent<ProbeComponent>("next", log);
  failing->onUpdate = [] { throw std::runtime_error("boom"); };
  sim.StepFrames(1);
  log.clear();
  sim.StepFrames(1);
  // next was created later and so is called after the throw: its OnUpdate shows that the walk went
  // on, its OnLateUpdate that later steps still ran.
  EXPECT_NE(std::find(log.begin(), log.end(), "next.OnUpdate"), log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), "next.OnLateUpdate"), log.end());
}

TEST(EngineShutdownTest, DestroysEverythingWithItsCallbacks) {
  std::vector<std::string> shutdownLog;
  {
    // A local engine instead of the fixture's makes shutdown happen inside the test, at the
    // closing brace, while the log outside that scope still lives.
    testing_support::SimulatedEngine local;
    GameObject* root = GameObject::Create("root");
    root->AddComponent<ProbeComponent>("root", shutdownLog);
    GameObject::Create("child", root)->AddComponent<ProbeComponent>("child", shutdownLog);
    shutdownLog.clear();
  }
  EXPECT_EQ(shutdownLog, (std::vector<std::string>{"child.OnDisable", "root.OnDisable", "child.OnDestroy",
                                                   "root.OnDestroy"}));
}

}  // namespace
