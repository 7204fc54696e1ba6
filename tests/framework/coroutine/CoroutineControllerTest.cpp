/*
 * Pins the timing and key rules of `CoroutineController` on a simulated engine, where the frame of
 * each callback is exact. A routine started with a key is registered until it ends; the tests
 * follow the key, the callback given at the start and the shared `CoroutineFinished` event through
 * a natural end, a stop, an override, an exception and the loss of the owner. `Mark` and
 * `Shooter::Warmup` write to a common log, `Mark` with the frame number added. A frame lasts a
 * sixtieth of a second, so a wait of 0.5 seconds takes 30 frames.
 */
#include "framework/coroutine/CoroutineController.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "framework/coroutine/CoroutineExtensions.h"
#include "framework/coroutine/CoroutineWorker.h"
#include "framework/log/QelLog.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using engine::LogType;
using engine::Routine;
using Qelvane::Plugins::QelCoroutine::CoroutineController;
using Qelvane::Plugins::QelCoroutine::CoroutineWorker;
using Qelvane::Plugins::QelCoroutine::QelCoroutine;
namespace EnumeratorExtensions = Qelvane::Plugins::QelCoroutine::EnumeratorExtensions;
using Strings = std::vector<std::string>;

// Gives the routine a named class to come from: the generated key is the class name followed by
// the function name, "ShooterWarmup". It also serves as the owning component in the
// destroyed-owner test.
struct Shooter : engine::Component {
  static Routine Warmup(int frames, Strings* log);
};

// Yields once per frame and logs afterwards, so a count of 0 would log on the first resume without
// waiting. It holds just a pointer to the list, which therefore has to outlive the routine.
Routine Shooter::Warmup(int frames, Strings* log) {
  for (int i = 0; i < frames; ++i) co_yield engine::NextFrame{};
  log->push_back("warmup done");
}

class CoroutineControllerTest : public ::testing::Test {
 protected:
  // The switch is static and so shared between tests; with it off nothing is logged and the
  // expectations on error text would fail. The destructor turns it off again before the members
  // are destroyed.
  CoroutineControllerTest() { Qelvane::Plugins::QelLog::QelLog::IsDebugModeOn = true; }
  ~CoroutineControllerTest() override { Qelvane::Plugins::QelLog::QelLog::IsDebugModeOn = false; }

  int Frame() const { return static_cast<int>(engine::Time::FrameCount()); }
  // The name is captured by value, and the frame is read when the action runs, not when it is
  // created.
  std::function<void()> Mark(std::string name) {
    return [this, name] { log.push_back(name + "@" + std::to_string(Frame())); };
  }

  // Declared before `sim` and so destroyed after it, since routines and actions held by the engine
  // may still point here.
  Strings log;
  testing_support::LogRecorder recorder;
  testing_support::SimulatedEngine sim;
};

TEST_F(CoroutineControllerTest, AKeyedWaitFiresOneFrameAfterTheSameWaitWithoutAKey) {
  // Both waits take 30 frames; the key adds one more, giving 31. Other keyed timed waits below
  // carry the same extra frame: one second ends at 61, not 60.
  CoroutineController::DoAfterGivenTime(0.5f, Mark("untracked"), std::nullopt, false, true);
  CoroutineController::DoAfterGivenTime(0.5f, Mark("keyed"), "shot", false, true);
  sim.StepFrames(40);
  EXPECT_EQ(log, (Strings{"untracked@30", "keyed@31"}));
  EXPECT_FALSE(CoroutineController::IsCoroutineRunning("shot"));
  EXPECT_TRUE(CoroutineController::Coroutines().empty());
}

TEST_F(CoroutineControllerTest, ScaledAndRealTimeWaitsFollowTheirClocks) {
  // At scale 0 the scaled clock stands still, so that wait can't end, while the real-time one ends
  // at frame 15 (0.25 times 60).
  engine::Time::SetTimeScale(0.0f);
  CoroutineController::DoAfterGivenTime(0.25f, Mark("scaled"), std::nullopt, false, false);
  CoroutineController::DoAfterGivenTime(0.25f, Mark("real"), std::nullopt, false, true);
  sim.StepFrames(30);
  EXPECT_EQ(log, Strings{"real@15"});
}

TEST_F(CoroutineControllerTest, ASecondStartUnderARegisteredKeyIsRefusedAndTheFirstRunsOn) {
  std::vector<bool> finished;
  CoroutineController::StartCoroutine(Shooter::Warmup(3, &log), "warmup", false, [&](bool s) { finished.push_back(s); });
  // Had this start been accepted, its shorter routine would have logged as well and `finished`
  // would hold two values.
  CoroutineController::StartCoroutine(Shooter::Warmup(1, &log), "warmup", false, [&](bool s) { finished.push_back(s); });
  // The doubled backslash expects a literal backslash and an n in the message, not a line break.
  EXPECT_TRUE(recorder.Contains(LogType::Error,
                                "[CoroutineController] : Coroutine ALREADY exists! Key: warmup\\nHint: You can override it "
                                "or if you want multiple instances then give this coroutine a key!"));
  sim.StepFrames(5);
  EXPECT_EQ(log, Strings{"warmup done"});
  EXPECT_EQ(finished, std::vector<bool>{false}) << "the refused start never reports";
}

TEST_F(CoroutineControllerTest, OverrideStopsTheOldRoutineFirstAndItReportsStoppedWhenItResumes) {
  std::vector<std::string> events;
  // The empty handle ties the handler to no owner, and `Release` gives up the token without
  // unsubscribing, so the handler outlasts this statement.
  CoroutineController::CoroutineFinished().Subscribe(
      engine::Handle{}, [&](QelCoroutine& c, bool stopped) { events.push_back(c.Key + (stopped ? ":stopped" : ":ended")); })
      .Release();
  CoroutineController::DoAfterGivenTime(1.0f, Mark("old"), "aim", false, true);
  sim.StepFrames(2);
  // Started at frame 2, this wait ends at 2 + 60 + 1 = 63. The old one would have been due at 61,
  // but its action never runs and it raises no second event.
  CoroutineController::DoAfterGivenTime(1.0f, Mark("new"), "aim", true, true);
  EXPECT_EQ(events, Strings{"aim:stopped"}) << "the stop is reported at once";
  EXPECT_TRUE(CoroutineController::IsCoroutineRunning("aim"));
  sim.StepFrames(70);
  EXPECT_EQ(log, Strings{"new@63"});
  EXPECT_EQ(events, (Strings{"aim:stopped", "aim:ended"}));
}

TEST_F(CoroutineControllerTest, AtANaturalEndTheCallbackComesFirstThenTheKeyIsReleasedThenTheEvent) {
  Strings order;
  CoroutineController::CoroutineFinished()
      .Subscribe(engine::Handle{},
                 [&](QelCoroutine&, bool) {
                   order.push_back(std::string("event, registered=") +
                                   (CoroutineController::Coroutines().contains("k") ? "yes" : "no"));
                 })
      .Release();
  // During the callback the key is still in the map although it no longer counts as running; when
  // the event fires it is gone. Code that needs the key to be free has to listen to the event.
  CoroutineController::StartCoroutine(Shooter::Warmup(1, &log), "k", false, [&](bool stopped) {
    order.push_back(std::string("callback(") + (stopped ? "true" : "false") + "), registered=" +
                    (CoroutineController::Coroutines().contains("k") ? "yes" : "no") +
                    ", running=" + (CoroutineController::IsCoroutineRunning("k") ? "yes" : "no"));
  });
  sim.StepFrames(3);
  EXPECT_EQ(order, (Strings{"callback(false), registered=yes, running=no", "event, registered=no"}));
}

TEST_F(CoroutineControllerTest, StoppingAKeyedActionPreventsItAndItsCallbackComesWhenTheWaitWouldHaveEnded) {
  std::vector<int> callbackFrames;
  auto wait = [](float seconds) -> Routine { co_yield engine::WaitForSecondsRealtime{seconds}; };
  // The sign carries the flag: a stopped routine gives its frame, a natural end the negative of
  // it. So 31 says both that the routine was stopped and that it reported at 30 + 1.
  CoroutineController::StartCoroutine(wait(0.5f), "killme", false,
                                      [&](bool stopped) { callbackFrames.push_back(stopped ? Frame() : -Frame()); });
  sim.StepFrames(10);
  EXPECT_TRUE(CoroutineController::IsCoroutineRunning("killme"));
  // The key stops counting as running at once, at frame 10, while the callback still waits out the
  // remaining time. Don't rely on the callback for an immediate reaction to a stop.
  CoroutineController::StopCoroutine("killme");
  EXPECT_FALSE(CoroutineController::IsCoroutineRunning("killme"));
  sim.StepFrames(40);
  EXPECT_EQ(callbackFrames, std::vector<int>{31});
}

TEST_F(CoroutineControllerTest, StoppingAnUnknownKeyLogsAndChangesNothing) {
  CoroutineController::StopCoroutine("ghost");
  EXPECT_TRUE(recorder.Contains(LogType::Error, "[CoroutineController] : Coroutine does NOT exist! Key: ghost"));
  EXPECT_FALSE(CoroutineController::IsCoroutineRunning("ghost"));
}

TEST_F(CoroutineControllerTest, ANullRoutineIsRegisteredUnderTheEmptyKeyAndEndsOneFrameLater) {
  std::vector<int> ended;
  // An empty routine has no name to build a key from, so it is registered under the empty string.
  // A stop would show as -1 here; the 1 is the frame of a normal end.
  CoroutineController::StartCoroutine(Routine(), false, [&](bool stopped) { ended.push_back(stopped ? -1 : Frame()); });
  EXPECT_TRUE(CoroutineController::Coroutines().contains(""));
  sim.StepFrames(2);
  EXPECT_EQ(ended, std::vector<int>{1});
}

TEST_F(CoroutineControllerTest, TheSameRoutineFromTwoPlacesSharesOneGeneratedKey) {
  // Arguments play no part in the key, so counts of 0, 1 and 5 all give the same one. Two runs
  // side by side need explicit keys.
  EXPECT_EQ(CoroutineController::GenerateKey(Shooter::Warmup(1, &log)), "ShooterWarmup");
  CoroutineController::StartCoroutine(Shooter::Warmup(5, &log));
  CoroutineController::StartCoroutine(Shooter::Warmup(5, &log));
  EXPECT_EQ(recorder.Count(LogType::Error, "Coroutine ALREADY exists! Key: ShooterWarmup"), 1);
  CoroutineController::StartCoroutine(Shooter::Warmup(5, &log), true);
  // This routine serves to derive the key and isn't the one that was started.
  EXPECT_TRUE(CoroutineController::IsCoroutineRunning(Shooter::Warmup(0, &log)));
  // The explicit key decides what is stopped, so the routine passed along can be empty.
  EnumeratorExtensions::StopCoroutine(Routine(), "ShooterWarmup");
  EXPECT_FALSE(CoroutineController::IsCoroutineRunning("ShooterWarmup"));
}

TEST_F(CoroutineControllerTest, KeyedFixedUpdateAndConditionWaitsFollowTheDuplicateRule) {
  // A refused action is dropped, not queued behind the first, so neither "second" mark appears
  // even after the first has ended.
  CoroutineController::DoAfterFixedUpdate(Mark("first fixed"), "fixed", true);
  CoroutineController::DoAfterFixedUpdate(Mark("second fixed"), "fixed", true);
  bool open = false;
  CoroutineController::DoAfterCondition([&] { return open; }, Mark("first condition"), "condition");
  CoroutineController::DoAfterCondition([&] { return open; }, Mark("second condition"), "condition");
  EXPECT_EQ(recorder.Count(LogType::Error, "Coroutine ALREADY exists! Key: fixed\\nHint: You can override it"), 1);
  EXPECT_EQ(recorder.Count(LogType::Error, "Coroutine ALREADY exists! Key: condition\\nHint: You can override it"), 1);
  sim.StepFrames(5);
  // Opened after frame 5, so the check in frame 6 is the first to pass.
  open = true;
  sim.StepFrames(2);
  EXPECT_EQ(log, (Strings{"first fixed@3", "first condition@6"}));
  EXPECT_TRUE(CoroutineController::Coroutines().empty()) << "every key was released";
}

TEST_F(CoroutineControllerTest, AFixedUpdateWaitLastsOnePhysicsStepNotUntilAStep) {
  // The wait takes its length from this value: 0.1 seconds are 6 frames, hence frame 6. It has no
  // key and so no extra frame.
  engine::Time::SetFixedDeltaTime(0.1f);
  CoroutineController::DoAfterFixedUpdate(Mark("after one step's length"), std::nullopt, true);
  sim.StepFrames(10);
  EXPECT_EQ(log, Strings{"after one step's length@6"});
}

TEST_F(CoroutineControllerTest, AThrowingStepIsLoggedEndsAsStoppedAndReleasesItsKey) {
  // Yielding first puts the exception in a later frame, after `StartCoroutine` has returned.
  auto failing = []() -> Routine {
    co_yield engine::NextFrame{};
    throw std::runtime_error("no ball");
  };
  std::vector<bool> finished;
  Strings events;
  CoroutineController::CoroutineFinished()
      .Subscribe(engine::Handle{}, [&](QelCoroutine& c, bool stopped) { events.push_back(c.Key + (stopped ? ":stopped" : ":ended")); })
      .Release();
  CoroutineController::StartCoroutine(failing(), "kick", false, [&](bool stopped) { finished.push_back(stopped); });
  sim.StepFrames(4);
  // The exception doesn't escape `StepFrames`. Its text follows the key in the log, and both the
  // callback and the event see the run as stopped.
  EXPECT_TRUE(recorder.Contains(LogType::Error, "Coroutine failed and was stopped! Key: kick (no ball)"));
  EXPECT_EQ(finished, std::vector<bool>{true});
  EXPECT_EQ(events, Strings{"kick:stopped"});
  EXPECT_FALSE(CoroutineController::Coroutines().contains("kick"));
  // A key left behind would get this start refused.
  CoroutineController::StartCoroutine(Shooter::Warmup(1, &log), "kick");
  EXPECT_TRUE(CoroutineController::IsCoroutineRunning("kick")) << "the key can be used again";
}

TEST_F(CoroutineControllerTest, AFailureInsideANestedRoutineAlsoEndsAsStopped) {
  auto inner = []() -> Routine {
    co_yield engine::NextFrame{};
    throw std::runtime_error("nested");
  };
  // The coroutine reads `inner` from the closure object, not from a copy in its own frame, so
  // `outer` has to stay alive until the routine is done. Calling an unnamed lambda here would
  // leave it reading a destroyed capture.
  auto outer = [inner]() -> Routine { co_yield inner(); };
  std::vector<bool> finished;
  CoroutineController::StartCoroutine(outer(), "outer", false, [&](bool stopped) { finished.push_back(stopped); });
  sim.StepFrames(4);
  EXPECT_EQ(finished, std::vector<bool>{true});
  EXPECT_FALSE(CoroutineController::Coroutines().contains("outer"));
}

TEST_F(CoroutineControllerTest, WorkBoundToADestroyedOwnerNeverRunsEvenWhenItsSlotIsReused) {
  auto* owner = engine::GameObject::Create("keeper")->AddComponent<Shooter>();
  const engine::Handle handle = owner->GetHandle();
  std::vector<bool> callbacks;
  CoroutineController::DoAfterGivenTime(handle, 0.1f, Mark("untracked"), std::nullopt, false, true);
  CoroutineController::DoAfterGivenTime(handle, 0.1f, Mark("keyed"), "save", false, true);
  CoroutineController::DoAfterCondition(handle, [] { return true; }, Mark("condition"));
  CoroutineController::StartCoroutine(handle, Shooter::Warmup(3, &log), "warmup", false,
                                      [&](bool stopped) { callbacks.push_back(stopped); });
  // All four would be due within the 21 frames stepped below: the condition on its first check,
  // `Warmup` after 3 yields and the 0.1-second waits after 6 frames, or 7 with a key. Empty lists
  // therefore mean that the work was dropped, not that it is still pending.
  engine::Object::Destroy(&owner->GetGameObject());
  sim.StepFrames(1);
  // New objects take the freed slots; the old handle must still read as gone.
  engine::GameObject::Create("reuse")->AddComponent<Shooter>();
  sim.StepFrames(20);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(callbacks.empty()) << "the callback belongs to the owner too";
  EXPECT_TRUE(CoroutineController::Coroutines().empty()) << "keys of a gone owner are released";
}

TEST_F(CoroutineControllerTest, TheWorkerIsOneHiddenObjectKeptAcrossSceneLoadsThatMirrorsTheKeys) {
  CoroutineController::DoAfterGivenTime(1.0f, Mark("a"), "a", false, true);
  CoroutineWorker& worker = CoroutineWorker::Instance();
  EXPECT_EQ(worker.GetGameObject().Name(), "_CoroutineWorker");
  EXPECT_TRUE(worker.GetGameObject().IsKeptAcrossSceneLoads());
  // The list follows the registry both ways: the key shows up on the start and is gone after the
  // end.
  EXPECT_EQ(worker.ActiveCoroutines(), Strings{"a"});
  sim.engine.GetScene().Unload();
  sim.StepFrames(70);
  EXPECT_EQ(log, Strings{"a@61"}) << "a scene unload does not stop registry routines";
  EXPECT_TRUE(worker.ActiveCoroutines().empty());
  EXPECT_EQ(&CoroutineWorker::Instance(), &worker);
}

}  // namespace
