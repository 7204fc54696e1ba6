/*
 * Checks the root controller's contract: actions queued until it is initialised, and engine
 * lifecycle calls turned into static events. The first tests use a small subclass whose state can
 * be set directly, while the later ones bring up the real game to check saving and first-frame
 * timing. Because the events are static, several roots share them, and tests rely on this to show
 * that one root's changes leave another's queue alone. Pause and focus events need at least one
 * physics step to have passed.
 */
#include "core/GameBaseController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/models/PlayerData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/localization/GlobalTextParameters.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/PlayerDataRun.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using engine::GameObject;
using Qelvane::Controllers::GameBaseController;

// Opens the inherited setter to the tests, so they can declare a root initialised without a
// bring-up.
class Root : public GameBaseController {
 public:
  void Declare(bool value) { SetIsInitialized(value); }
};

class GameBaseControllerTest : public ::testing::Test {
 protected:
  // Declared first so that it outlives the objects below, whose queued actions write into it
  // through `this`.
  std::vector<std::string> log;
  testing_support::SimulatedEngine sim;
  // Member initialisers run in declaration order: the engine must exist before the object, and the
  // object before the root component is added to it.
  GameObject* object = MakeRootObject();
  Root* root = object->AddComponent<Root>();

  // Static, as it runs while the fixture is still being constructed. The text parameters are added
  // here so that they are on the object before the root is.
  static GameObject* MakeRootObject() {
    GameObject* object = GameObject::Create("Root");
    object->AddComponent<engine::GlobalTextParameters>();
    return object;
  }
};

TEST_F(GameBaseControllerTest, QueuedActionsRunOnceInQueueOrderWhenInitialised) {
  root->DoAfterInitialized([this] { log.push_back("first"); });
  root->DoAfterInitialized([this] { log.push_back("second"); });
  EXPECT_TRUE(log.empty());
  root->Declare(true);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
  // Going to false and back raises the event with true a second time. The log staying at two
  // entries shows that the queued actions were used up by the first raise.
  root->Declare(false);
  root->Declare(true);
  EXPECT_EQ(log.size(), 2u) << "each queued action runs exactly once";
}

TEST_F(GameBaseControllerTest, AfterInitialisationAnActionRunsAtOnceAndNothingIsSubscribed) {
  std::vector<bool> raised;
  auto token = GameBaseController::Initialized().Subscribe([&](bool value) { raised.push_back(value); });
  root->Declare(true);
  // Repeating the value must not raise the event again, which is why one entry is expected after
  // two calls.
  root->Declare(true);
  EXPECT_EQ(raised, std::vector<bool>{true}) << "the same value again raises nothing";
  // The root is already initialised, so the action runs inside this call and the log can be
  // checked on the next line.
  root->DoAfterInitialized([this] { log.push_back("now"); });
  EXPECT_EQ(log, std::vector<std::string>{"now"});
  EXPECT_TRUE(root->IsInitialized());
}

TEST_F(GameBaseControllerTest, ARaiseWithFalseDoesNotConsumeAQueuedAction) {
  root->Declare(true);
  GameObject* otherObject = GameObject::Create("Other");
  auto* fresh = otherObject->AddComponent<Root>();
  // Queued although another root is initialised, since readiness is judged per root.
  fresh->DoAfterInitialized([this] { log.push_back("fresh"); });
  // Raises the shared event with false while the other root's action is waiting. The action must
  // neither run nor be lost, and the later raise with true proves the second half.
  root->Declare(false);
  EXPECT_TRUE(log.empty());
  fresh->Declare(true);
  EXPECT_EQ(log, std::vector<std::string>{"fresh"});
}

TEST_F(GameBaseControllerTest, ARootDestroyedBeforeItInitialisesTakesItsQueuedActionsWithIt) {
  GameObject* doomedObject = GameObject::Create("Doomed");
  auto* doomed = doomedObject->AddComponent<Root>();
  doomed->DoAfterInitialized([this] { log.push_back("doomed"); });
  engine::Object::Destroy(doomedObject);
  // Destruction takes effect when a frame is stepped. Without this step the doomed root could
  // still be alive when the event is raised.
  sim.StepFrames(1);
  root->DoAfterInitialized([this] { log.push_back("survivor"); });
  // Raises the same static event that the destroyed root's action was waiting for, so a
  // subscription left behind would log "doomed" here.
  root->Declare(true);
  EXPECT_EQ(log, std::vector<std::string>{"survivor"}) << "the destroyed root's actions, its own among them, are gone";
}

TEST_F(GameBaseControllerTest, PlatformLifecycleBecomesTheStaticEvents) {
  auto pause = GameBaseController::PauseStateChanged().Subscribe(
      [this](bool paused) { log.push_back(paused ? "paused" : "resumed"); });
  auto focus = GameBaseController::FocusStateChanged().Subscribe(
      [this](bool hasFocus) { log.push_back(hasFocus ? "focus" : "no focus"); });
  auto quit = GameBaseController::ApplicationQuit().Subscribe([this] { log.push_back("quit"); });
  // Gets past the first physics step, before which pause and focus changes raise nothing.
  sim.StepSeconds(0.1);
  sim.engine.DispatchPause(true);
  sim.engine.DispatchPause(false);
  sim.engine.DispatchFocus(false);
  sim.engine.DispatchQuit();
  EXPECT_EQ(log, (std::vector<std::string>{"paused", "resumed", "no focus", "quit"}));
}

TEST_F(GameBaseControllerTest, GlobalTextParametersAreFoundOnTheRootObject) {
  // Asserted because the next line dereferences the result.
  ASSERT_NE(root->GlobalTextParameters(), nullptr);
  root->GlobalTextParameters()->SetParameterValue("AppName", "Zintar");
  // Reads the value back through the object's own component, which shows that the root hands out
  // that same instance and not a copy.
  EXPECT_EQ(object->GetComponent<engine::GlobalTextParameters>()->GetParameterValue("AppName"), "Zintar");
  EXPECT_FALSE(GameBaseController::SimulateFirstSession);
  EXPECT_FALSE(GameBaseController::SimulateDeeplink);
  EXPECT_EQ(GameBaseController::SimulatePlatform, 0);
}

}  // namespace

namespace {

using Game::Scripts::Models::PlayerData;

TEST(RootLastActiveTest, APauseAndTheQuitStampTheLastActiveTimeBeforeTheirEventsSoTheirSavesCarryIt) {
  testing_support::PlayerDataRun run;
  run.BringUp();
  std::vector<int64_t> savedAtEvent;
  // Reads the player data from inside the event handler. A stamp made after the event would leave
  // an older time here, so the recorded values prove the order.
  auto stamped = [&] { savedAtEvent.push_back(PlayerData::Stats().at("LastActiveAt")->Get<engine::DateTime>().Ticks()); };
  engine::Subscription paused = GameBaseController::PauseStateChanged().Subscribe([&](bool) { stamped(); });
  engine::Subscription quit = GameBaseController::ApplicationQuit().Subscribe([&] { stamped(); });
  run.sim.StepSeconds(3.0);
  // Taken with no step before the dispatch, so the simulated clock reads the same when the pause
  // stamps its time.
  const int64_t pausedAt = engine::Time::UtcNowTicks();
  run.sim.engine.DispatchPause(true);
  EXPECT_EQ(run.store->GetLong("LastActiveAt"), pausedAt) << "saved by the pause";
  // Moves the clock on, so a stamp made by the resume would differ from the pause's time and be
  // noticed.
  run.sim.StepSeconds(2.0);
  run.sim.engine.DispatchPause(false);
  EXPECT_EQ(run.store->GetLong("LastActiveAt"), pausedAt) << "a resume stamps nothing";
  run.sim.StepSeconds(4.0);
  const int64_t quitAt = engine::Time::UtcNowTicks();
  run.sim.engine.DispatchQuit();
  EXPECT_EQ(run.store->GetLong("LastActiveAt"), quitAt) << "saved by the quit";
  // The middle entry comes from the resume, which raises the event as well but still finds the
  // time of the pause.
  EXPECT_EQ(savedAtEvent, (std::vector<int64_t>{pausedAt, pausedAt, quitAt}));
}

TEST(RootFirstFrameTest, DuringTheFirstPhysicsStepPauseAndFocusRaiseNothingWhileThePauseStampsAndTheQuitIsRaised) {
  testing_support::LogRecorder recorder;
  testing_support::PlayerDataRun run;
  std::vector<std::string> raised;
  engine::Subscription pause = GameBaseController::PauseStateChanged().Subscribe(
      [&](bool paused) { raised.push_back(paused ? "paused" : "resumed"); });
  engine::Subscription focus = GameBaseController::FocusStateChanged().Subscribe(
      [&](bool hasFocus) { raised.push_back(hasFocus ? "focus" : "no focus"); });
  engine::Subscription quit = GameBaseController::ApplicationQuit().Subscribe([&] { raised.push_back("quit"); });
  run.BringUp();
  // One frame is about 0.0167 s, short of the 0.02 s step, so the root's first frame has not
  // ended.
  run.sim.StepFrames(1);
  const int64_t pausedAt = engine::Time::UtcNowTicks();
  run.sim.engine.DispatchPause(true);
  run.sim.engine.DispatchFocus(false);
  EXPECT_TRUE(raised.empty()) << "a frame of 1/60 s is still inside the first physics step of 0.02 s";
  // The pause is held back as an event but still stamps the time, so an early pause does not lose
  // the last active moment.
  EXPECT_EQ(PlayerData::Stats().at("LastActiveAt")->Get<engine::DateTime>().Ticks(), pausedAt);
  EXPECT_FALSE(recorder.Contains(engine::LogType::Error, "First frame finished!"));
  // The quit is raised even this early, unlike pause and focus, so its listeners still get their
  // turn.
  run.sim.engine.DispatchQuit();
  EXPECT_EQ(raised, std::vector<std::string>{"quit"});
}

TEST(RootFirstFrameTest, OnePhysicsStepAfterCreationTheFirstFrameEndsAndPauseAndFocusAreRaised) {
  testing_support::LogRecorder recorder;
  testing_support::PlayerDataRun run;
  std::vector<bool> raised;
  engine::Subscription pause =
      GameBaseController::PauseStateChanged().Subscribe([&](bool paused) { raised.push_back(paused); });
  engine::Subscription focus =
      GameBaseController::FocusStateChanged().Subscribe([&](bool hasFocus) { raised.push_back(hasFocus); });
  run.BringUp();
  // Two frames make about 0.033 s, which passes one physics step of 0.02 s and ends the first
  // frame.
  run.sim.StepFrames(2);
  // The line is logged at error level, hence the type asked for. The count of 1 shows that the end
  // of the first frame is reported once.
  EXPECT_EQ(recorder.Count(engine::LogType::Error, "First frame finished!"), 1);
  run.sim.engine.DispatchPause(true);
  run.sim.engine.DispatchFocus(true);
  // One entry from the pause and one from the focus change, since both handlers write to the same
  // list.
  EXPECT_EQ(raised, (std::vector<bool>{true, true}));
}

}  // namespace
