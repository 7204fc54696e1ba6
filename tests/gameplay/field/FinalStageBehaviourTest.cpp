/*
 * Brings the human to the final stage and checks how a winning shot is held back until the cameras
 * have done their work. The expected path is: the ball camera follows the shot, the first contact
 * after the goal starts a switch back to the celebration view, and the blend back finishes the
 * win. A deadline finishes it when no blend is reported. Goals, camera changes, blend reports and
 * race events go into one trace, so most tests compare the whole order of events. Further tests
 * cover misses, disposal and a bot's win.
 */
#include "gameplay/field/FinalStageBehaviour.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "gameplay/ball/BallBehaviour.h"
#include "gameplay/cameras/CameraBlendHelper.h"
#include "gameplay/field/CelebrationStageBehaviour.h"
#include "gameplay/field/GameFieldBehaviour.h"
#include "gameplay/field/ShootingStageBehaviour.h"
#include "gameplay/players/PlayerBehaviour.h"
#include "tests/gameplay/race/RaceTest.h"
#include "tests/support/LogRecorder.h"

namespace {

using engine::Ref;
using engine::VirtualCamera;
using Game::Zintar::Scripts::Behaviours::FinalStageBehaviour;
using Game::Zintar::Scripts::Utility::CameraBlendHelper;

// Both the final stage and the celebration have a camera called "Camera", so the parent's name is
// needed to tell them apart. The camera's object must have a parent; an empty reference gives
// "none".
std::string NameOf(const Ref<VirtualCamera>& camera) {
  if (!camera) return "none";
  const engine::GameObject& object = camera->GetGameObject();
  return object.Parent()->Name() + "/" + object.Name();
}

/// The race with the human brought to the final stage (the bots shoot wide every turn), the trace extended by the goals
/// ("scored <shooter>"), the brain's camera changes ("camera <stage>/<camera>") and the blend reports ("completing
/// from <camera>", "completed from <camera>", each written once in a row).
class FinalStageBehaviourTest : public testing_support::RaceTest {
 protected:
  // The subscriptions are kept in members so that they listen for as long as the fixture lives.
  // Those on the blend helper are made here even for tests that never add a scene brain.
  FinalStageBehaviourTest() {
    scored = ShootingStageBehaviour::Scored().Subscribe([this](int, ShooterStageModel& model, ShootingStageBehaviour&) {
      Write("scored " + model.GetPlayer()->GetGameObject().Name());
    });
    completing = CameraBlendHelper::BlendCompleting().Subscribe(
        [this](Ref<VirtualCamera>, Ref<VirtualCamera> previous) { Write("completing from " + NameOf(previous)); });
    completed = CameraBlendHelper::BlendCompleted().Subscribe(
        [this](Ref<VirtualCamera>, Ref<VirtualCamera> previous) { Write("completed from " + NameOf(previous)); });
  }

  /// The scene's camera object: a camera, the brain and the blend watcher.
  void AddSceneBrain() {
    engine::GameObject* main = engine::GameObject::Create("Main");
    main->AddComponent<engine::Camera>();
    brain = main->AddComponent<engine::CameraBrain>(1.0f);
    main->AddComponent<CameraBlendHelper>(brain);
    activated = brain->CameraActivated().Subscribe(
        [this](Ref<VirtualCamera> incoming, Ref<VirtualCamera>) { Write("camera " + NameOf(incoming)); });
  }

  void Write(const std::string& line) {
    // Only an immediate repeat is dropped from the trace, but the time is written on every call.
    // For a report that comes several times in a row, times therefore holds the last one while the
    // trace holds a single line.
    if (trace.empty() || trace.back() != line) trace.push_back(line);
    times[line] = engine::Time::TimeSinceStart();
  }

  /// Kicks off and plays four turns in which the human scores and the bots shoot wide.
  void HumanReachesTheFinalStage() {
    KickOff();
    // Each goal moves the human on by one stage, so four goals lead to the final one, while the
    // bots stay behind and cannot win first.
    for (int turn = 0; turn < 4; ++turn) {
      const size_t before = Count("end of turn");
      Shooter(1).Shoot(kInGoal[1]);
      Shooter(0).Shoot(kWide[0]);
      Shooter(2).Shoot(kWide[2]);
      ASSERT_TRUE(StepUntil([&] { return Count("end of turn") > before; }, 6.0));
    }
    finalStage = GameplayStagesController::FinalStage();
    ASSERT_NE(finalStage, nullptr);
    ASSERT_EQ(GameplayStagesController::GetShooterCurrentPlacement(Shooter(1)), finalStage->GetPlayerPlacement());
    ballCamera = finalStage->BallFollowCamera.Get();
    ASSERT_NE(ballCamera, nullptr);
    // The trace starts empty from here, so expected lists begin with the final shot. The times map
    // is not cleared.
    trace.clear();
  }

  // The trace line carries the shooter, the stage and the mark of the last stage, so a bot's win
  // does not count.
  bool Won() const { return Count("finished Player FinalStage last") > 0; }

  testing_support::LogRecorder recorder;
  std::map<std::string, float> times;
  engine::CameraBrain* brain = nullptr;
  FinalStageBehaviour* finalStage = nullptr;
  VirtualCamera* ballCamera = nullptr;
  engine::Subscription scored;
  engine::Subscription completing;
  engine::Subscription completed;
  engine::Subscription activated;
};

TEST_F(FinalStageBehaviourTest, TheHumansWinningShotOnTargetFollowsTheBallBlendsBackAndThenFinishesOnce) {
  AddSceneBrain();
  ASSERT_NO_FATAL_FAILURE(HumanReachesTheFinalStage());
  EXPECT_FALSE(ballCamera->Enabled());
  EXPECT_EQ(ballCamera->Follow().Get(), &finalStage->GetPlayerPlacement()->GetBall()->GetTransform());
  BallBehaviour* ball = finalStage->GetPlayerPlacement()->GetBall();
  // Zero stands for "no contact yet", so later contacts do not overwrite the time of the first.
  float firstContact = 0.0f;
  // Declared outside the launch handler because the subscription has to outlive that call.
  engine::Subscription contact;
  // Contacts are listened for only from the launch on, so the ball touching something while it
  // waits is not taken for the contact after the shot.
  auto launched = BallBehaviour::Launched().Subscribe([&](BallBehaviour& kicked) {
    if (&kicked != ball) return;
    contact = ball->Collided().Subscribe([&](BallBehaviour&) {
      if (firstContact == 0.0f) firstContact = engine::Time::TimeSinceStart();
    });
  });

  Shooter(1).Shoot(kInGoal[1]);
  ASSERT_TRUE(StepUntil([&] { return Won(); }, 6.0));
  // The win is finished by the "completing" report of the blend that leaves the ball camera, hence
  // its place just before that blend's "completed" line. The earlier pair belongs to the blend
  // towards the ball camera and must not finish anything.
  EXPECT_EQ(trace,
            (std::vector<std::string>{"camera FinalStage/BallCamera", "scored Player",
                                      "completing from FinalStage/Camera", "completed from FinalStage/Camera",
                                      "camera Celebration/Camera", "completing from FinalStage/BallCamera",
                                      "finished Player FinalStage last", "completed from FinalStage/BallCamera"}));
  EXPECT_GT(firstContact, times["scored Player"]) << "the ball touched the net after the goal";
  // The switch back is timed from the first contact, not from the goal; the tolerance allows for
  // the size of the time steps.
  EXPECT_NEAR(times["camera Celebration/Camera"] - firstContact, FinalStageBehaviour::kSwitchBackSeconds, 0.04);
  EXPECT_FALSE(ballCamera->Enabled());
  EXPECT_FALSE(finalStage->InProgress());
  for (const auto& confetti : field->CelebrationStage()->CelebrationParticles) EXPECT_TRUE(confetti->IsPlaying());

  // Stepping past the deadline shows that it no longer acts once the win is finished: there is no
  // second finish and no error.
  content.run.sim.StepSeconds(FinalStageBehaviour::kFinishingStepDeadlineSeconds + 1.0);
  EXPECT_EQ(Count("finished Player FinalStage last"), 1u);
  EXPECT_TRUE(recorder.Messages(engine::LogType::Error).empty());
}

TEST_F(FinalStageBehaviourTest, ABallCameraSwitchedOffByAnArrivalMidFlightFinishesTheWinAtTheSwitchBack) {
  AddSceneBrain();
  ASSERT_NO_FATAL_FAILURE(HumanReachesTheFinalStage());
  Shooter(1).Shoot(kInGoal[1]);
  ASSERT_TRUE(StepUntil([&] { return ballCamera->Enabled(); }, 3.0));
  // A bot arriving in the final stage readies it again while the human's ball is in the air.
  finalStage->Setup();
  // Setup turns the ball camera off but leaves the shot in progress, so the win is still owed.
  // With that camera already off, no blend away from it can be waited for.
  EXPECT_FALSE(ballCamera->Enabled());
  EXPECT_TRUE(finalStage->InProgress());
  ASSERT_TRUE(StepUntil([&] { return Won(); }, 3.0)) << "the win does not wait for the deadline";
  // A finish sooner than the deadline after the goal shows that the switch back brought it about.
  EXPECT_LT(times["finished Player FinalStage last"] - times["scored Player"],
            FinalStageBehaviour::kFinishingStepDeadlineSeconds);
  EXPECT_EQ(Count("finished Player FinalStage last"), 1u);
  EXPECT_TRUE(recorder.Messages(engine::LogType::Error).empty());
}

TEST_F(FinalStageBehaviourTest, ABlendBackThatReportsNoCompletingStillFinishesTheWinOnceAtItsEnd) {
  AddSceneBrain();
  ASSERT_NO_FATAL_FAILURE(HumanReachesTheFinalStage());
  // The celebration view rides on the ball camera's spot: the blend back has no measurable progress.
  auto* celebrationCamera = field->CelebrationStage()->StageCamera()->GetComponent<VirtualCamera>();
  celebrationCamera->SetFollow(ballCamera->Follow());
  celebrationCamera->SetFollowOffset(ballCamera->FollowOffset());

  Shooter(1).Shoot(kInGoal[1]);
  ASSERT_TRUE(StepUntil([&] { return Won(); }, 6.0));
  // Compared with a normal win, the "completing from FinalStage/BallCamera" line is absent and the
  // finish comes after "completed". The end of the blend is thus the second chance to finish,
  // ahead of the deadline.
  EXPECT_EQ(trace, (std::vector<std::string>{"camera FinalStage/BallCamera", "scored Player",
                                             "completing from FinalStage/Camera", "completed from FinalStage/Camera",
                                             "camera Celebration/Camera", "completed from FinalStage/BallCamera",
                                             "finished Player FinalStage last"}));
  content.run.sim.StepSeconds(FinalStageBehaviour::kFinishingStepDeadlineSeconds + 1.0);
  EXPECT_EQ(Count("finished Player FinalStage last"), 1u);
  EXPECT_TRUE(recorder.Messages(engine::LogType::Error).empty());
}

TEST_F(FinalStageBehaviourTest, WithNoBlendReportedAtAllTheWinFinishesOnceAfterTheDeadline) {
  // No scene brain is added, so nothing reports a blend and only the deadline can finish the win.
  ASSERT_NO_FATAL_FAILURE(HumanReachesTheFinalStage());
  Shooter(1).Shoot(kInGoal[1]);
  ASSERT_TRUE(StepUntil([&] { return Count("scored Player") > 0; }, 4.0));
  // The waiting time is measured on the real-time clock, from the step at which the goal is first
  // seen in the trace.
  const double scoredAt = engine::Time::RealtimeSinceStartup();
  ASSERT_TRUE(StepUntil([&] { return Won(); }, FinalStageBehaviour::kFinishingStepDeadlineSeconds + 0.5));
  EXPECT_NEAR(engine::Time::RealtimeSinceStartup() - scoredAt, FinalStageBehaviour::kFinishingStepDeadlineSeconds,
              0.05);
  // Reaching the deadline is reported as an error exactly once; the other ways to finish a win log
  // none.
  EXPECT_EQ(recorder.Count(engine::LogType::Error, "no blend back from the ball camera"), 1);
  content.run.sim.StepSeconds(FinalStageBehaviour::kFinishingStepDeadlineSeconds + 1.0);
  EXPECT_EQ(trace, (std::vector<std::string>{"scored Player", "finished Player FinalStage last"}));
}

TEST_F(FinalStageBehaviourTest, AHeldWinDroppedByTheRacesDisposeNeverFinishes) {
  ASSERT_NO_FATAL_FAILURE(HumanReachesTheFinalStage());
  Shooter(1).Shoot(kInGoal[1]);
  // At this point the goal has counted but the win is still held. Without a scene brain only the
  // deadline is left to finish it.
  ASSERT_TRUE(StepUntil([&] { return Count("scored Player") > 0; }, 4.0));
  GameplayStagesController::Dispose();
  EXPECT_FALSE(finalStage->InProgress());
  EXPECT_FALSE(ballCamera->Enabled());
  // Running past the deadline proves that Dispose cancelled it too, since a live one would have
  // finished the win and logged an error.
  content.run.sim.StepSeconds(FinalStageBehaviour::kFinishingStepDeadlineSeconds + 1.0);
  EXPECT_FALSE(Won());
  EXPECT_TRUE(recorder.Messages(engine::LogType::Error).empty());
}

TEST_F(FinalStageBehaviourTest, TheHumansShotOnTargetThatIsMissedIsFollowedUntilTheHumanIsBackForARetry) {
  AddSceneBrain();
  ASSERT_NO_FATAL_FAILURE(HumanReachesTheFinalStage());
  BallBehaviour* ball = finalStage->GetPlayerPlacement()->GetBall();
  int launches = 0;
  auto launched = BallBehaviour::Launched().Subscribe([&](BallBehaviour&) { ++launches; });
  Shooter(1).Shoot(kInGoal[1]);
  // The miss has to be declared after the launch, because the camera follows the ball from that
  // moment.
  ASSERT_TRUE(StepUntil([&] { return launches > 0; }, 2.0));
  EXPECT_TRUE(finalStage->InProgress());
  EXPECT_TRUE(ballCamera->Enabled());
  ball->Miss();  // decided before it touches anything, as a keeper's catch does
  ASSERT_TRUE(StepUntil([&] { return Count("retrying Player FinalStage last") > 0; }, 3.0));
  EXPECT_FALSE(finalStage->InProgress());
  EXPECT_FALSE(ballCamera->Enabled());
  // A deadline left over from the missed shot would show up within this time as a win.
  content.run.sim.StepSeconds(FinalStageBehaviour::kFinishingStepDeadlineSeconds + 1.0);
  EXPECT_EQ(trace.front(), "camera FinalStage/BallCamera");
  // The stage's own camera comes back once, and the celebration view is not used for a miss.
  EXPECT_EQ(Count("camera FinalStage/Camera"), 1u) << "back to the stage's view";
  EXPECT_EQ(Count("end of turn"), 0u) << "the bots have not shot in this turn";
  EXPECT_FALSE(Won());
}

TEST_F(FinalStageBehaviourTest, AfterAMissedShotOnTargetTheNextIsFollowedAfreshAndItsLaterContactsChangeNothing) {
  AddSceneBrain();
  ASSERT_NO_FATAL_FAILURE(HumanReachesTheFinalStage());
  int launches = 0;
  auto launched = BallBehaviour::Launched().Subscribe([&](BallBehaviour&) { ++launches; });
  Shooter(1).Shoot(kInGoal[1]);
  ASSERT_TRUE(StepUntil([&] { return launches > 0; }, 2.0));
  // The miss ends the first followed shot before any goal, so whatever it left behind would
  // disturb the second shot.
  finalStage->GetPlayerPlacement()->GetBall()->Miss();
  ASSERT_TRUE(StepUntil([&] { return Count("retrying Player FinalStage last") > 0; }, 3.0));
  // The turn ends only when the bots have shot as well, and the human's next shot belongs to the
  // turn after it.
  Shooter(0).Shoot(kWide[0]);
  Shooter(2).Shoot(kWide[2]);
  ASSERT_TRUE(StepUntil([&] { return Count("end of turn") > 0; }, 6.0));
  trace.clear();

  // Read again after the turn's end, so that the camera and contact checks use the ball the
  // placement holds now.
  BallBehaviour* ball = finalStage->GetPlayerPlacement()->GetBall();
  EXPECT_EQ(ballCamera->Follow().Get(), &ball->GetTransform()) << "the camera follows the ball of this shot";
  int contacts = 0;
  int celebrationSwitches = 0;
  auto touched = ball->Collided().Subscribe([&](BallBehaviour&) { ++contacts; });
  auto switched = brain->CameraActivated().Subscribe([&](Ref<VirtualCamera> incoming, Ref<VirtualCamera>) {
    // The comparison adds one for each activation of the celebration view and zero for any other
    // camera.
    celebrationSwitches += NameOf(incoming) == "Celebration/Camera";
  });
  Shooter(1).Shoot(kInGoal[1]);
  ASSERT_TRUE(StepUntil([&] { return Won(); }, 6.0));
  content.run.sim.StepSeconds(FinalStageBehaviour::kFinishingStepDeadlineSeconds + 1.0);
  // Without a second contact, the check for a single switch would prove nothing.
  EXPECT_GE(contacts, 2) << "the ball touched the net and then more";
  EXPECT_EQ(celebrationSwitches, 1) << "only the first contact switches back";
  EXPECT_EQ(trace,
            (std::vector<std::string>{"camera FinalStage/BallCamera", "scored Player",
                                      "completing from FinalStage/Camera", "completed from FinalStage/Camera",
                                      "camera Celebration/Camera", "completing from FinalStage/BallCamera",
                                      "finished Player FinalStage last", "completed from FinalStage/BallCamera"}));
  EXPECT_TRUE(recorder.Messages(engine::LogType::Error).empty());
}

TEST_F(FinalStageBehaviourTest, ABotsWinningShotOnTargetLeavesTheCameraAloneAndFinishesAtOnce) {
  AddSceneBrain();
  KickOff();
  // Here the bots have to score as well, so that a bot stands in the final stage and can win from
  // it.
  for (int turn = 0; turn < 4; ++turn) ASSERT_NO_FATAL_FAILURE(EveryoneScores());
  finalStage = GameplayStagesController::FinalStage();
  ASSERT_NE(finalStage, nullptr);
  content.run.sim.StepSeconds(1.5);  // the blend to the final stage's view is over
  trace.clear();
  Shooter(0).Shoot(kInGoal[0]);
  ASSERT_TRUE(StepUntil([&] { return Count("finished LeftBot FinalStage last") > 0; }, 4.0));
  // The brain reports the change to the celebration view a frame after the finish, so one more
  // frame is needed to see it in the trace.
  content.run.sim.StepFrames(1);
  EXPECT_EQ(trace, (std::vector<std::string>{"scored LeftBot", "finished LeftBot FinalStage last",
                                             "camera Celebration/Camera"}));
  // A bot's winning shot is never held, so nothing is left in progress, and the celebration
  // confetti is kept for the human.
  EXPECT_FALSE(finalStage->InProgress());
  for (const auto& confetti : field->CelebrationStage()->CelebrationParticles) EXPECT_FALSE(confetti->IsPlaying());
}

}  // namespace
