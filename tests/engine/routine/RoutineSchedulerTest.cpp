/*
 * Runs coroutine routines on a simulated engine and pins down the frame in which their steps
 * happen. The tests start routines on the fixture's host component, step the engine a set number
 * of frames, and compare the frame numbers or messages the routines left behind with an exact
 * list. A routine starts at frame 0, so an entry of 1 means the first stepped frame. Two tests
 * also check that the scheduler holds no routine afterwards.
 */
#include "engine/routine/RoutineScheduler.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using engine::GameObject;
using engine::Routine;

struct Host : engine::Component {
  Routine Counting(std::vector<int>& ticks);
};

// The loop has no end condition, so this routine runs until it is stopped from outside. It keeps
// ticks by reference, so the vector must live as long as the routine can resume.
Routine Host::Counting(std::vector<int>& ticks) {
  for (int i = 0;; ++i) {
    ticks.push_back(static_cast<int>(engine::Time::FrameCount()));
    co_yield engine::NextFrame{};
  }
}

class RoutineTest : public ::testing::Test {
 protected:
  std::vector<int> frames;
  std::vector<std::string> log;
  // Declared after the vectors and before host, so host is created with the engine already
  // standing, and the engine is torn down while the vectors still exist.
  testing_support::SimulatedEngine sim;
  Host* host = GameObject::Create("host")->AddComponent<Host>();

  int Frame() const { return static_cast<int>(engine::Time::FrameCount()); }
};

TEST_F(RoutineTest, TheFirstStepRunsAtStartAndEachNextFrameOneFrameLater) {
  host->StartRoutine(host->Counting(frames));
  sim.StepFrames(3);
  EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(RoutineTest, KindIsTheClassNameFollowedByTheRoutineName) {
  EXPECT_EQ(host->Counting(frames).Kind(), "HostCounting");
  EXPECT_EQ(Routine().Kind(), "");
  EXPECT_EQ(Routine::KindFromFunctionName("static engine::Routine Qelvane::Plugins::QelStats::PlayerStats::Save(int)"),
            "PlayerStatsSave");
  EXPECT_EQ(Routine::KindFromFunctionName("engine::Routine Game::Tpl<T>::Go() [with T = int]"), "TplGo");
}

TEST_F(RoutineTest, ScaledWaitsStandStillAtTimeScaleZeroAndRealWaitsGoOn) {
  // The by-value parameters are stored in the coroutine, but the captured this stays in the lambda
  // object, so the lambda must be a named local that outlives the stepped frames.
  auto waiter = [this](auto wait, std::string name) -> Routine {
    co_yield wait;
    log.push_back(name + "@" + std::to_string(Frame()));
  };
  host->StartRoutine(waiter(engine::WaitForSeconds{0.5f}, "scaled"));
  host->StartRoutine(waiter(engine::WaitForSecondsRealtime{0.5f}, "real"));
  engine::Time::SetTimeScale(0.0f);
  sim.StepFrames(60);
  // A frame lasts 1/60 s, so 0.5 s of real time is over at frame 30. The scaled wait gains nothing
  // during 60 frames at scale 0, then needs 30 more: 60 + 30 = 90.
  EXPECT_EQ(log, std::vector<std::string>{"real@30"});
  engine::Time::SetTimeScale(1.0f);
  sim.StepFrames(30);
  EXPECT_EQ(log, (std::vector<std::string>{"real@30", "scaled@90"}));
}

TEST_F(RoutineTest, AConditionIsTestedOncePerFrameFromTheNextFrameOn) {
  int tests = 0;
  bool open = false;
  auto gate = [&]() -> Routine {
    co_yield engine::WaitUntil{[&] {
      ++tests;
      return open;
    }};
    log.push_back("through@" + std::to_string(Frame()));
  };
  host->StartRoutine(gate());
  EXPECT_EQ(tests, 0);
  sim.StepFrames(3);
  // One call each in frames 1, 2 and 3. Opening the gate after frame 3 lets the routine through at
  // frame 4, and frame 5 adds nothing.
  EXPECT_EQ(tests, 3);
  open = true;
  sim.StepFrames(2);
  EXPECT_EQ(log, std::vector<std::string>{"through@4"});
}

TEST_F(RoutineTest, ANestedRoutineRunsToItsEndBeforeTheParentGoesOn) {
  auto child = [&]() -> Routine {
    log.push_back("child start@" + std::to_string(Frame()));
    co_yield engine::NextFrame{};
    log.push_back("child end@" + std::to_string(Frame()));
  };
  auto parent = [&]() -> Routine {
    log.push_back("parent start@" + std::to_string(Frame()));
    co_yield child();
    log.push_back("parent end@" + std::to_string(Frame()));
  };
  host->StartRoutine(parent());
  sim.StepFrames(2);
  // The child starts within the parent's own step, and the parent resumes in the frame the child
  // ends, so nesting costs no extra frame.
  EXPECT_EQ(log, (std::vector<std::string>{"parent start@0", "child start@0", "child end@1", "parent end@1"}));
}

TEST_F(RoutineTest, RoutinesStopWhenTheirHostIsDeactivatedOrDestroyed) {
  host->StartRoutine(host->Counting(frames));
  auto* other = GameObject::Create("other")->AddComponent<Host>();
  std::vector<int> otherFrames;
  other->StartRoutine(other->Counting(otherFrames));

  host->GetGameObject().SetActive(false);
  engine::Object::Destroy(other);
  sim.StepFrames(2);
  // Reactivating tells stopped from paused: a paused routine would now add more frame numbers.
  host->GetGameObject().SetActive(true);
  sim.StepFrames(2);

  EXPECT_EQ(frames, std::vector<int>{0}) << "a deactivated host does not resume its routines";
  EXPECT_EQ(otherFrames, std::vector<int>{0});
  EXPECT_EQ(sim.engine.Routines().Count(), 0u);
}

TEST_F(RoutineTest, DisablingTheComponentAloneKeepsItsRoutinesRunning) {
  host->StartRoutine(host->Counting(frames));
  host->SetEnabled(false);
  sim.StepFrames(2);
  EXPECT_EQ(frames, (std::vector<int>{0, 1, 2}));
}

TEST_F(RoutineTest, AThrowingStepIsLoggedAtErrorLevelAndEndsTheRoutine) {
  testing_support::LogRecorder recorder;
  auto failing = [&]() -> Routine {
    co_yield engine::NextFrame{};
    throw std::runtime_error("bad step");
  };
  host->StartRoutine(failing());
  sim.StepFrames(2);
  EXPECT_TRUE(recorder.Contains(engine::LogType::Error, "bad step"));
  EXPECT_EQ(sim.engine.Routines().Count(), 0u);
}

TEST_F(RoutineTest, ANestedFailureReachesTheParentAtItsYield) {
  auto child = [&]() -> Routine {
    co_yield engine::NextFrame{};
    throw std::runtime_error("child failed");
  };
  auto parent = [&]() -> Routine {
    try {
      co_yield child();
    } catch (const std::runtime_error& error) {
      log.push_back(std::string("caught ") + error.what());
    }
  };
  host->StartRoutine(parent());
  sim.StepFrames(2);
  EXPECT_EQ(log, std::vector<std::string>{"caught child failed"});
}

TEST_F(RoutineTest, ARoutineStoppingItselfFinishesItsStepSafely) {
  engine::RoutineId id = 0;
  auto self = [&]() -> Routine {
    // StartRoutine runs the first step before it returns, so id is still 0 during that step. This
    // yield delays the stop until id holds the real value.
    co_yield engine::NextFrame{};
    host->StopRoutine(id);
    log.push_back("after stop");
    co_yield engine::NextFrame{};
    log.push_back("never");
  };
  id = host->StartRoutine(self());
  sim.StepFrames(3);
  // The stopped routine runs on to its next yield and is not resumed from there, although two more
  // frames follow.
  EXPECT_EQ(log, std::vector<std::string>{"after stop"});
}

TEST_F(RoutineTest, EndOfFrameAndFixedUpdateWaitsResumeInTheirSteps) {
  auto endOfFrame = [&]() -> Routine {
    co_yield engine::WaitForEndOfFrame{};
    log.push_back("end of frame " + std::to_string(Frame()));
  };
  auto fixed = [&]() -> Routine {
    co_yield engine::WaitForFixedUpdate{};
    log.push_back(engine::Time::InFixedStep() ? "in fixed step" : "outside");
  };
  host->StartRoutine(endOfFrame());
  host->StartRoutine(fixed());
  sim.StepFrames(1, 0.02);
  // The fixed step comes before the end of the frame, even though the end-of-frame routine was
  // started first.
  EXPECT_EQ(log, (std::vector<std::string>{"in fixed step", "end of frame 1"}));
}

}  // namespace
