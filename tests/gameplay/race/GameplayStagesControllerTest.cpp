/*
 * Plays whole turns of the race with three shooters and checks how the controller moves them from
 * stage to stage. A goal sends the scorer running to its placement in the next stage, a miss jogs
 * it back, and the turn ends when all three are done, which makes them ready and shows their
 * balls. The first goal in the final stage ends the match and drops the record of who stands
 * where. Most tests kick off, shoot at set targets, step time until the expected event and compare
 * the trace of events, whose order is part of what is checked.
 */
#include "gameplay/race/GameplayStagesController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "core/config/GameConfig.h"
#include "engine/camera/CameraBrain.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "gameplay/ball/BallBehaviour.h"
#include "gameplay/field/CelebrationStageBehaviour.h"
#include "gameplay/field/FinalStageBehaviour.h"
#include "gameplay/field/GameFieldBehaviour.h"
#include "gameplay/field/PreparationStageBehaviour.h"
#include "gameplay/field/ShootingStageBehaviour.h"
#include "gameplay/players/PlayerBehaviour.h"
#include "tests/gameplay/race/RaceTest.h"

namespace {

using Game::Scripts::Models::GameConfig;

/// The race with a camera brain in the scene, so that runs set a real blend time.
class GameplayStagesControllerTest : public testing_support::RaceTest {
 protected:
  // The brain starts with a blend time of 1 s, so a test can tell when a run has replaced it.
  GameplayStagesControllerTest() {
    engine::GameObject* main = engine::GameObject::Create("Main");
    main->AddComponent<engine::Camera>();
    brain = main->AddComponent<engine::CameraBrain>(1.0f);
  }

  ShootingStageBehaviour* Stage(int index) const { return field->Stages()[static_cast<size_t>(index)]; }
  // Gives null once the placement has handed its ball back, so callers that dereference it need a
  // placement that still has one.
  BallBehaviour* BallOf(int stage, int index) const { return Stage(stage)->GetShooterPlacement(index)->GetBall(); }

  engine::CameraBrain* brain = nullptr;
};

TEST_F(GameplayStagesControllerTest, TheKickOffPlacesEveryShooterAndEndsTheFirstTurnBeforeReadyToPlay) {
  PrepareMatch();
  GameplayStagesController::StartMatch();
  EXPECT_TRUE(Stage(0)->StageCamera()->ActiveSelf()) << "the first stage's camera is on before the walk-in";
  EXPECT_FALSE(field->PreparationStage()->StageCamera()->ActiveSelf());
  // Half of the walk-in: the camera has already switched, but no shooter may have been reported
  // yet.
  content.run.sim.StepSeconds(field->PreparationStage()->PreparationTime * 0.5);
  EXPECT_TRUE(trace.empty());

  content.run.sim.StepSeconds(field->PreparationStage()->PreparationTime * 0.5 + 0.1);
  // Entries come in placement order, and the turn ends before the match is reported ready. That
  // first end of turn has no shots before it; the three arrivals alone cause it.
  EXPECT_EQ(trace, (std::vector<std::string>{"entered LeftBot Stage1", "entered Player Stage1",
                                             "entered RightBot Stage1", "end of turn", "ready"}));
  for (int i = 0; i < 3; ++i) {
    PlayerBehaviour& shooter = Shooter(i);
    EXPECT_TRUE(shooter.IsReadyToShoot()) << i;
    EXPECT_EQ(GameplayStagesController::GetShooterCurrentPlacement(shooter), Stage(0)->GetShooterPlacement(i));
    EXPECT_EQ(shooter.Ball(), BallOf(0, i));
    EXPECT_TRUE(BallOf(0, i)->GetGameObject().ActiveSelf()) << "the first end of turn shows the balls";
    EXPECT_FALSE(BallOf(1, i)->GetGameObject().ActiveSelf());
    EXPECT_EQ(shooter.GetTransform().Position(), Stage(0)->GetShooterPlacement(i)->GetPlayerPosition()->Position());
  }
  EXPECT_EQ(GameplayStagesController::GetPlayer(), field->Player());
}

TEST_F(GameplayStagesControllerTest, TheShotsPerTurnAreTheFirstStagesPlacementCountWhateverLaterStagesHold) {
  PrepareMatch();
  // A fourth placement in the second stage, for a shooter who never plays.
  engine::GameObject* extra = engine::GameObject::Create("ExtraShooter");
  // The second stage now has four placements and the first still three. If the controller counted
  // the later stage or the largest one, the gate would wait for a fourth shooter and no turn would
  // end.
  Stage(1)->ShooterPlacements.emplace_back(extra->AddComponent<PlayerBehaviour>(), &extra->GetTransform(),
                                           &extra->GetTransform());
  GameplayStagesController::StartMatch();
  content.run.sim.StepSeconds(field->PreparationStage()->PreparationTime + 0.1);
  EXPECT_EQ(trace, (std::vector<std::string>{"entered LeftBot Stage1", "entered Player Stage1",
                                             "entered RightBot Stage1", "end of turn", "ready"}))
      << "three entries end the first turn";
  trace.clear();
  for (int i = 0; i < 3; ++i) Shooter(i).Shoot(kWide[i]);
  ASSERT_TRUE(StepUntil([&] { return Count("end of turn") == 1; }, 6.0)) << "three misses end the next one";
  EXPECT_EQ(trace.back(), "end of turn");
  // The order in which three misses finish is not fixed by the rules, so the retries are counted
  // together.
  EXPECT_EQ(Count("retrying LeftBot Stage1") + Count("retrying Player Stage1") + Count("retrying RightBot Stage1"), 3u);
}

TEST_F(GameplayStagesControllerTest, AGoalRunsTheScorerOnAMissJogsItBackAndTheGateWaitsForAllThree) {
  KickOff();
  trace.clear();
  PlayerBehaviour& human = Shooter(1);
  float finishedAt = 0.0f, enteredAt = 0.0f, runDuration = 0.0f, blendAtFinish = 0.0f;
  // This event comes as the run starts, so the scorer's position is still the start of the run.
  // The expected duration is worked out here from that position, and the blend time is read at the
  // same moment.
  auto timing = GameplayStagesController::ShooterStageFinished().Subscribe([&](const ShooterStageModel& model, bool) {
    finishedAt = engine::Time::TimeSinceStart();
    runDuration = PlayerBehaviour::RunDuration(model.GetPlayer()->GetTransform().Position(),
                                               Stage(1)->GetShooterPlacement(1)->GetPlayerPosition()->Position());
    blendAtFinish = brain->DefaultBlendSeconds();
  });
  auto arrival = GameplayStagesController::ShooterEnteredStage().Subscribe(
      [&](const ShooterStageModel&, bool) { enteredAt = engine::Time::TimeSinceStart(); });

  human.Shoot(kInGoal[1]);
  ASSERT_TRUE(StepUntil([&] { return Count("entered Player Stage2") == 1; }, 5.0));
  EXPECT_EQ(trace, (std::vector<std::string>{"finished Player Stage1", "entered Player Stage2"}));
  EXPECT_GT(runDuration, 0.1f);
  EXPECT_FLOAT_EQ(blendAtFinish, runDuration) << "the camera glides as long as the run";
  // Start and arrival are both noticed on frame steps, so the measured run may differ from the
  // computed one by up to two frames.
  EXPECT_NEAR(enteredAt - finishedAt, runDuration, 2.0 * testing_support::SimulatedEngine::kFrameSeconds);
  EXPECT_FALSE(Stage(0)->StageCamera()->ActiveSelf());
  EXPECT_TRUE(Stage(1)->StageCamera()->ActiveSelf());
  EXPECT_EQ(GameplayStagesController::GetShooterCurrentPlacement(human), Stage(1)->GetShooterPlacement(1));
  EXPECT_EQ(BallOf(0, 1), nullptr) << "the placement left behind gave its ball back";
  EXPECT_EQ(human.Ball(), BallOf(1, 1));
  EXPECT_FALSE(BallOf(1, 1)->GetGameObject().ActiveSelf()) << "shown only at the end of the turn";
  EXPECT_FALSE(human.IsReadyToShoot());

  Shooter(0).Shoot(kWide[0]);
  // Kept as a pointer while the shot is under way, so that the check below follows this very ball,
  // whatever the placement does after the miss.
  BallBehaviour* leftBall = BallOf(0, 0);
  ASSERT_TRUE(StepUntil([&] { return Count("retrying LeftBot Stage1") == 1; }, 5.0));
  EXPECT_FALSE(leftBall->GetGameObject().ActiveSelf()) << "a missed ball is hidden at once";
  EXPECT_EQ(Count("end of turn"), 0u) << "the right bot has not shot";
  // The human arrived long ago but has to wait: shooters become ready together at the end of the
  // turn, not one by one on arrival.
  EXPECT_FALSE(human.IsReadyToShoot());
  EXPECT_FALSE(Shooter(0).IsReadyToShoot());
  EXPECT_EQ(Shooter(0).GetTransform().Position(), Stage(0)->GetShooterPlacement(0)->GetPlayerPosition()->Position());

  // The third and last result of the turn, which opens the gate for all three.
  Shooter(2).Shoot(kWide[2]);
  ASSERT_TRUE(StepUntil([&] { return Count("end of turn") == 1; }, 5.0));
  EXPECT_EQ(trace, (std::vector<std::string>{"finished Player Stage1", "entered Player Stage2",
                                             "retrying LeftBot Stage1", "retrying RightBot Stage1", "end of turn"}));
  EXPECT_TRUE(Stage(1)->StageCamera()->ActiveSelf()) << "bots move without camera changes";
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Shooter(i).IsReadyToShoot()) << i;
  EXPECT_TRUE(BallOf(1, 1)->GetGameObject().ActiveSelf());
  EXPECT_TRUE(BallOf(0, 0)->GetGameObject().ActiveSelf());
  EXPECT_TRUE(BallOf(0, 2)->GetGameObject().ActiveSelf());
}

TEST_F(GameplayStagesControllerTest, AScorerAlreadyOnItsNextSpotEntersBeforeItsStageIsReportedFinished) {
  KickOff();
  trace.clear();
  PlayerBehaviour& bot = Shooter(2);
  bot.Shoot(kInGoal[2]);
  content.run.sim.StepSeconds(0.5);  // the shot's step forward is over, the ball in flight
  // Moves the next spot to where the bot now stands. Its run then has no length, and the arrival
  // is handled inside the call that starts the run, before the finished stage is reported. The
  // usual order, finished then entered, is therefore reversed.
  Stage(1)->GetShooterPlacement(2)->GetPlayerPosition()->SetPosition(bot.GetTransform().Position());
  // Set to a value other than 0, so that the 0 found later must have been written by the run:
  // distance 0 over 15 is 0 s.
  brain->SetDefaultBlendSeconds(1.0f);
  ASSERT_TRUE(StepUntil([&] { return trace.size() == 2; }, 5.0));
  EXPECT_EQ(trace, (std::vector<std::string>{"entered RightBot Stage2", "finished RightBot Stage1"}));
  EXPECT_FLOAT_EQ(brain->DefaultBlendSeconds(), 0.0f) << "even a bot's run sets the blend time";
  EXPECT_TRUE(Stage(0)->StageCamera()->ActiveSelf());
}

TEST_F(GameplayStagesControllerTest, ARenewedPlacementHandsItsNewBallOnlyToTheShooterWhosePlacementItIs) {
  KickOff();
  PlayerBehaviour& human = Shooter(1);
  // Initialising a placement again gives it a new ball. The human is not on this second stage
  // placement, so its own ball must stay the one from the first stage.
  Stage(1)->GetShooterPlacement(1)->Initialize(nullptr);
  EXPECT_EQ(human.Ball(), BallOf(0, 1)) << "a placement the shooter is not on keeps its new ball";
  // This is the human's current placement, so here the new ball must be passed on to the shooter.
  // The bots' balls are checked afterwards to make sure that nobody else was given one.
  Stage(0)->GetShooterPlacement(1)->Initialize(nullptr);
  ASSERT_NE(BallOf(0, 1), nullptr);
  EXPECT_EQ(human.Ball(), BallOf(0, 1)) << "its own current placement hands it the new ball";
  EXPECT_EQ(Shooter(0).Ball(), BallOf(0, 0));
  EXPECT_EQ(Shooter(2).Ball(), BallOf(0, 2));
}

TEST_F(GameplayStagesControllerTest, AGoalsBallIsHiddenAfterTheDelayInRealTime) {
  GameConfig::Instance().GoalBallHideDelay = 0.2f;
  KickOff();
  PlayerBehaviour& human = Shooter(1);
  BallBehaviour* ball = BallOf(0, 1);
  bool scored = false;
  auto goal = ShootingStageBehaviour::Scored().Subscribe(
      [&](int, ShooterStageModel&, ShootingStageBehaviour&) { scored = true; });
  human.Shoot(kInGoal[1]);
  ASSERT_TRUE(StepUntil([&] { return scored; }, 5.0));
  const engine::Vector3 runningFrom = human.GetTransform().Position();
  // Stops scaled time, so the run stands still while real time goes on.
  engine::Time::SetTimeScale(0.0f);
  // Together with the next step this brackets the 0.2 s delay: after 0.1 s the ball still shows,
  // after 0.25 s it is hidden.
  content.run.sim.StepSeconds(0.1);
  EXPECT_TRUE(ball->GetGameObject().ActiveSelf());
  content.run.sim.StepSeconds(0.15);
  EXPECT_FALSE(ball->GetGameObject().ActiveSelf()) << "hidden on real time, while the paused run stands still";
  EXPECT_EQ(human.GetTransform().Position(), runningFrom);
  EXPECT_EQ(BallOf(0, 1), ball) << "the scorer has not arrived yet";
  // The run needs scaled time again to reach the next stage.
  engine::Time::SetTimeScale(1.0f);
  ASSERT_TRUE(StepUntil([&] { return Count("entered Player Stage2") == 1; }, 2.0));
}

TEST_F(GameplayStagesControllerTest, TheFirstGoalInTheFinalStageWinsOnceAndLaterGoalsAreIgnored) {
  KickOff();
  // Four turns of goals take the three shooters from stage 0 to stage 4, the final one. The macro
  // is needed because a fatal assertion inside a helper leaves just the helper; without it the
  // test would go on from a wrong state.
  for (int turn = 0; turn < 4; ++turn) ASSERT_NO_FATAL_FAILURE(EveryoneScores());
  for (int i = 0; i < 3; ++i)
    ASSERT_EQ(GameplayStagesController::GetShooterCurrentPlacement(Shooter(i)), Stage(4)->GetShooterPlacement(i));
  ASSERT_NE(GameplayStagesController::FinalStage(), nullptr);
  trace.clear();

  Shooter(0).Shoot(kInGoal[0]);
  // The gap between the two shots leaves the right bot's ball in flight when the left bot's goal
  // wins.
  content.run.sim.StepFrames(15);
  Shooter(2).Shoot(kInGoal[2]);
  // Taken before the win, so the late ball can still be followed after the shooters have lost
  // their placements.
  BallBehaviour* lateBall = BallOf(4, 2);
  ASSERT_TRUE(StepUntil([&] { return !trace.empty(); }, 5.0));
  EXPECT_EQ(trace, (std::vector<std::string>{"finished LeftBot FinalStage last"})) << "a bot's win finishes at once";
  for (int i = 0; i < 3; ++i) EXPECT_EQ(GameplayStagesController::GetShooterCurrentPlacement(Shooter(i)), nullptr);
  EXPECT_FALSE(Stage(4)->StageCamera()->ActiveSelf());
  EXPECT_TRUE(field->CelebrationStage()->StageCamera()->ActiveSelf());
  EXPECT_FALSE(lateBall->IsShootFinished()) << "the right bot's ball is still in flight";

  ASSERT_TRUE(StepUntil([&] { return lateBall->IsShootFinished(); }, 5.0));
  // Allows time for any late reaction to the second goal, which must leave the trace as it is.
  content.run.sim.StepSeconds(3.0);
  EXPECT_EQ(trace, (std::vector<std::string>{"finished LeftBot FinalStage last"})) << "the late goal is ignored";
  int launches = 0;
  // Counts launches of any ball, so a count of 0 shows that the loser's shot never reached the
  // kick.
  auto launched = BallBehaviour::Launched().Subscribe([&](BallBehaviour&) { ++launches; });
  Shooter(1).Shoot(kInGoal[1]);
  content.run.sim.StepSeconds(1.0);
  EXPECT_EQ(launches, 0) << "the loser is in its game-over state";

  // Disposing must take the balls back from each placement of each stage, including those no
  // shooter has reached.
  GameplayStagesController::Dispose();
  for (ShootingStageBehaviour* stage : field->Stages())
    for (int i = 0; i < stage->GetShooterCount(); ++i) EXPECT_EQ(stage->GetShooterPlacement(i)->GetBall(), nullptr);
}

TEST_F(GameplayStagesControllerTest, AScorerArrivingAfterTheWinIsPlacedAndReportedButNotRecorded) {
  KickOff();
  for (int turn = 0; turn < 3; ++turn) ASSERT_NO_FATAL_FAILURE(EveryoneScores());
  // The right bot stays a stage behind.
  const size_t turns = Count("end of turn");
  Shooter(0).Shoot(kInGoal[0]);
  Shooter(1).Shoot(kInGoal[1]);
  // A miss keeps the right bot on stage 3 while the other two go on to stage 4. The turn still
  // ends, since a miss counts towards the gate as well.
  Shooter(2).Shoot(kWide[2]);
  ASSERT_TRUE(StepUntil([&] { return Count("end of turn") > turns; }, 6.0));
  ASSERT_EQ(GameplayStagesController::GetShooterCurrentPlacement(Shooter(1)), Stage(4)->GetShooterPlacement(1));
  ASSERT_EQ(GameplayStagesController::GetShooterCurrentPlacement(Shooter(2)), Stage(3)->GetShooterPlacement(2));
  trace.clear();

  // Its goal sends it on a long run to the final stage; the human's win, held for the ball camera, falls during it.
  engine::Transform& spot = *Stage(4)->GetShooterPlacement(2)->GetPlayerPosition();
  // The extra 30 m add up to about 2 s to the run at 15 m a second, which leaves room for the
  // human's winning goal.
  spot.SetPosition(spot.Position() + engine::Vector3(30.0f, 0.0f, 0.0f));
  bool wonBeforeArrival = false;
  // Samples the state at the moment of arrival. A null placement for the left bot, which has stood
  // on the final stage since the last turn, can be used as the sign that the win has already
  // cleared the record.
  auto arrival = GameplayStagesController::ShooterEnteredStage().Subscribe([&](const ShooterStageModel& model, bool) {
    if (model.GetPlayer() == &Shooter(2))
      wonBeforeArrival = GameplayStagesController::GetShooterCurrentPlacement(Shooter(0)) == nullptr;
  });
  Shooter(2).Shoot(kInGoal[2]);
  ASSERT_TRUE(StepUntil([&] { return Count("finished RightBot Stage4") == 1; }, 5.0));
  // Shot after the right bot's run has begun, so that the win falls between the start of that run
  // and its arrival.
  Shooter(1).Shoot(kInGoal[1]);
  ASSERT_TRUE(StepUntil([&] { return Count("entered RightBot FinalStage") == 1; }, 6.0));
  EXPECT_TRUE(wonBeforeArrival) << "the winning goal dropped the placement map during the run";
  EXPECT_EQ(GameplayStagesController::GetShooterCurrentPlacement(Shooter(2)), nullptr) << "not recorded";
  EXPECT_EQ(Shooter(2).Ball(), BallOf(4, 2)) << "placed on its new spot with its ball";
  ASSERT_TRUE(StepUntil([&] { return Count("finished Player FinalStage last") == 1; }, 12.0));
  // The human's goal comes before the bot's arrival, but its finish is reported after it, because
  // that report is held back while the ball camera plays.
  EXPECT_EQ(trace, (std::vector<std::string>{"finished RightBot Stage4", "entered RightBot FinalStage",
                                             "finished Player FinalStage last"}));
}

}  // namespace
