/*
 * Checks when a bot shoots and what it aims at, in two settings. The first fixture builds a single
 * bot by hand and calls its controller directly, stepping frames of 0.02 s so that waits can be
 * counted in frames. The second uses the prepared field with its two bots and lets the match
 * events drive the controllers, with the human's shots setting the pace. In both, IsReadyToShoot
 * turning false is the sign that a shot was taken, and Path().End() tells where it went.
 */
#include <gtest/gtest.h>

#include <functional>

#include <glm/geometric.hpp>
#include <vector>

#include "core/models/PlayerData.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "gameplay/obstacles/ObstacleContainer.h"
#include "flow/GameController.h"
#include "flow/MatchController.h"
#include "gameplay/field/PreparationStageBehaviour.h"
#include "gameplay/keeper/GoalKeeperBehaviour.h"
#include "gameplay/race/GameplayStagesController.h"
#include "gameplay/race/TurnController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/TweenManager.h"
#include "flow/SceneController.h"
#include "gameplay/ball/BallBehaviour.h"
#include "gameplay/bots/BotPlayerController.h"
#include "gameplay/players/PlayerBehaviour.h"
#include "gameplay/shot/ShootingAreaBehaviour.h"
#include "tests/support/GoalScene.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/PlayerDataRun.h"
#include "tests/support/PreparedFieldTest.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using Game::Zintar::Scripts::Behaviours::PlayerBehaviour;
using Game::Zintar::Scripts::Behaviours::ShootingAreaBehaviour;
using Game::Zintar::Scripts::Controllers::BotPlayerController;

constexpr double kStep = 0.02;

// A brought-up game with the test goal and its shooting area, a ready bot shooter with a ball, and its controller
// with no aim points at all.
class BotPlayerControllerTest : public ::testing::Test {
 protected:
  // The order matters: the game is brought up first, then the scene controller and the shooting
  // area, then a bot that already holds a ball and is ready, and last the controller that gets
  // this bot. The closing step runs one frame, so the tests begin with a controller that has
  // started.
  BotPlayerControllerTest() {
    run.BringUp();
    GameObject::Create("SceneController")->AddComponent<Game::Scripts::Controllers::SceneController>();
    auto* area = GameObject::Create("ShootingArea")->AddComponent<ShootingAreaBehaviour>();
    area->LookNormal = &Marker("LookNormal", {0.0f, 1.0f, 20.0f});
    area->Min = &Marker("Min", {-3.6f, 0.0f, 20.0f});
    area->Max = &Marker("Max", {3.6f, 2.4f, 20.0f});
    area->TargetAreaMin = &Marker("TargetAreaMin", {-3.0f, 0.5f, 19.5f});
    area->TargetAreaMax = &Marker("TargetAreaMax", {3.0f, 2.0f, 20.5f});
    bot = GameObject::Create("Bot")->AddComponent<PlayerBehaviour>();
    bot->SetBall(goal.MakeBall({0.0f, 0.2f, 0.0f}));
    bot->ReadyToShoot();
    controller = GameObject::Create("BotController")->AddComponent<BotPlayerController>();
    controller->BotPlayer = bot;
    Step();
  }

  static engine::Transform& Marker(const char* name, const Vector3& position) {
    GameObject* marker = GameObject::Create(name);
    marker->GetTransform().SetPosition(position);
    return marker->GetTransform();
  }

  // 50 frames make one second here, so Step(10) is 0.2 s and Step(80) is 1.6 s.
  void Step(int frames = 1) { run.sim.StepFrames(frames, kStep); }

  // Declared before the engine: its shutdown still reaches them.
  testing_support::BallTemplates templates;
  testing_support::LogRecorder recorder;
  testing_support::PlayerDataRun run;
  engine::tween::TweenManager tweens{run.sim.engine};
  engine::PhysicsWorld world{run.sim.engine};
  testing_support::GoalScene goal{templates};
  PlayerBehaviour* bot = nullptr;
  BotPlayerController* controller = nullptr;
};

// The fixture fills no target list, so the aim comes from the shooting area: halfway between Min
// and Max is x = 0, y = (0 + 2.4) / 2 = 1.2, z = 20. The missing targets are logged as an error,
// yet the shot still goes off.
TEST_F(BotPlayerControllerTest, EmptyTargetListsFallBackToTheGoalCentre) {
  controller->ShootAtRandomTarget();
  EXPECT_FALSE(bot->IsReadyToShoot()) << "the bot still shoots";
  const Vector3 end = bot->Path().End();
  EXPECT_NEAR(end.x, 0.0f, 1e-3f);
  EXPECT_NEAR(end.y, 1.2f, 1e-3f);
  EXPECT_NEAR(end.z, 20.0f, 1e-3f);
  EXPECT_TRUE(recorder.Contains(engine::LogType::Error, "shooting at the goal's centre"));
}

TEST_F(BotPlayerControllerTest, WithoutAnObstacleTheWalkHoldsOutThenPost) {
  // Entries are in ascending order of chance; the obstacle entry is absent because the scene has
  // no obstacle.
  const auto& actions = controller->ProbabilityActions();
  ASSERT_EQ(actions.size(), 2u);
  EXPECT_EQ(actions[0].Chance, 15.0f);
  EXPECT_EQ(actions[1].Chance, 30.0f);
}

TEST_F(BotPlayerControllerTest, TheTurnsShotComesAfterTheRandomWaitAndOnlyOnce) {
  controller->StartShootingRoutine();
  // A second start while the first wait runs must not bring the shot forward.
  controller->StartShootingRoutine();
  // 24 frames are 0.48 s, just short of the shortest wait. With the next 52 the total is 1.52 s,
  // by which time the shot must have gone.
  Step(24);
  EXPECT_TRUE(bot->IsReadyToShoot()) << "no shot before 0.5 s";
  Step(52);
  EXPECT_FALSE(bot->IsReadyToShoot());
}

// Deactivating the object stops the wait; disabling the component alone does not, so the controller stops it.
TEST_F(BotPlayerControllerTest, ADisableDuringTheWaitDropsTheShotAndALaterWaitStillShoots) {
  for (const bool deactivateObject : {true, false}) {
    SCOPED_TRACE(deactivateObject ? "object deactivated" : "component disabled");
    controller->StartShootingRoutine();
    // 0.2 s lies inside the wait whatever its random length. The 80 frames that follow outlast it,
    // so a wait that survived the disable would show as a shot.
    Step(10);
    if (deactivateObject) controller->GetGameObject().SetActive(false);
    else controller->SetEnabled(false);
    Step(80);
    EXPECT_TRUE(bot->IsReadyToShoot()) << "no shot while disabled";
    if (deactivateObject) controller->GetGameObject().SetActive(true);
    else controller->SetEnabled(true);
    controller->StartShootingRoutine();
    Step(80);
    EXPECT_FALSE(bot->IsReadyToShoot()) << "the new wait ends in a shot";
    // The shot used up the ball and the readiness; both are restored for the second round.
    bot->SetBall(goal.MakeBall({0.0f, 0.2f, 0.0f}));
    bot->ReadyToShoot();
  }
}

TEST_F(BotPlayerControllerTest, AfterItsGoalTheBotShootsJustAfterTheTurnEnds) {
  // The goal is reported with the bot's own ball and before the end of the turn, which then starts
  // the short wait instead of the random one. No shot has come after 4 frames (0.08 s), but it has
  // after 7 (0.14 s), well under the usual 0.5 s minimum.
  controller->OnGoal(*bot->Ball());
  controller->OnEndOfTurn();
  Step(4);
  EXPECT_TRUE(bot->IsReadyToShoot());
  Step(3);
  EXPECT_FALSE(bot->IsReadyToShoot());
}

class BotPlayerControllerFieldTest : public testing_support::PreparedFieldTest {
 protected:
  // The running flag is not part of the fixture, so it would carry over into the next test if it
  // stayed set.
  ~BotPlayerControllerFieldTest() override { Game::Scripts::Controllers::MatchController::SetMatchRunning(false); }

  /// Steps frames until done holds or seconds of the clock have passed; whether done holds.
  bool StepUntil(const std::function<bool()>& done, double seconds) {
    // The condition is tested before the first frame and again after each one, so a caller may
    // also act inside it. The time limit turns an event that never comes into a failed assertion
    // instead of an endless loop.
    for (double waited = 0.0; !done(); waited += testing_support::SimulatedEngine::kFrameSeconds) {
      if (waited > seconds) return false;
      content.run.sim.StepFrames(1);
    }
    return true;
  }

  std::vector<BotPlayerController*> Controllers() const {
    std::vector<BotPlayerController*> controllers;
    field->GetGameObject().GetComponentsInChildren(controllers);
    return controllers;
  }
};

TEST_F(BotPlayerControllerFieldTest, EveryBotShooterOfTheFieldHasItsControllerWithTheFieldsAimPoints) {
  PrepareMatch();
  const std::vector<BotPlayerController*> controllers = Controllers();
  ASSERT_EQ(controllers.size(), 2u);
  // Controllers found in the hierarchy come in the same order as the field's bots, so the pairs
  // can be compared by index.
  EXPECT_EQ(controllers[0]->BotPlayer.Get(), field->BotPlayers()[0]);
  EXPECT_EQ(controllers[1]->BotPlayer.Get(), field->BotPlayers()[1]);
  for (BotPlayerController* controller : controllers) {
    EXPECT_EQ(controller->InGoalTargets.size(), 7u);
    EXPECT_EQ(controller->PostTargets.size(), 4u);
    EXPECT_EQ(controller->OutTargets.size(), 4u);
    EXPECT_EQ(controller->InGoalTargets.front()->Position(), Vector3(0.0f, -10.0f, 60.0f));
  }
}

TEST_F(BotPlayerControllerFieldTest, InAWholeMatchTheBotsWaitForTheHumansFirstKickAndThenShootOnceEveryTurn) {
  using Game::Scripts::Controllers::MatchController;
  using Game::Scripts::Models::MatchStatistics;
  // Set before PrepareMatch, so that the preparation already sees it.
  BotsPlay = true;
  PrepareMatch();
  int turns = 0;
  bool ready = false;
  std::vector<MatchStatistics> ended;
  // Each token is declared after the locals its handler writes to, so it is destroyed before them.
  auto turnToken = Game::Zintar::Scripts::Controllers::TurnController::EndOfTurn().Subscribe([&] { ++turns; });
  auto readyToken =
      Game::Zintar::Scripts::Controllers::GameplayStagesController::ReadyToPlay().Subscribe([&] { ready = true; });
  auto endedToken = MatchController::MatchEnded().Subscribe([&](const MatchStatistics& s) { ended.push_back(s); });
  // For each bot, the number of turns that had ended at each of its kicks. With firstTurn 0, one
  // kick a turn gives 0, 1, 2 and so on; a skipped or doubled kick breaks the sequence.
  std::vector<std::vector<int>> botKickTurns(2);
  std::vector<engine::Subscription> kickTokens;
  for (size_t i = 0; i < 2; ++i)
    kickTokens.push_back(field->BotPlayers()[i]->Kicked().Subscribe(
        [&, i](PlayerBehaviour&, Game::Zintar::Scripts::Behaviours::BallBehaviour&, const Vector3&, float) {
          botKickTurns[i].push_back(turns);
        }));

  content.run.Hub().StartGame();
  ASSERT_TRUE(StepUntil([&] { return ready; }, field->PreparationStage()->PreparationTime + 1.0));
  // Off the pitch, so that the human's shots always score and the match has an end.
  field->PreparationStage()->GoalKeeper->GetGameObject().SetActive(false);
  // Four seconds are longer than the random wait, so a bot that did not hold back for the human
  // would have kicked by now.
  content.run.sim.StepSeconds(4.0);
  EXPECT_TRUE(botKickTurns[0].empty() && botKickTurns[1].empty()) << "no bot shoots before the human";

  const int firstTurn = turns;
  PlayerBehaviour& human = *field->Player();
  // The condition doubles as the human player: on every check it shoots if it can, until the end
  // of the match has been reported.
  ASSERT_TRUE(StepUntil(
      [&] {
        if (human.IsReadyToShoot()) human.Shoot({0.0f, -11.0f, 60.0f});
        return !ended.empty();
      },
      90.0));
  for (const std::vector<int>& kicks : botKickTurns) {
    ASSERT_FALSE(kicks.empty());
    EXPECT_EQ(kicks.front(), firstTurn);
    for (size_t k = 0; k < kicks.size(); ++k) EXPECT_EQ(kicks[k], firstTurn + static_cast<int>(k)) << "one a turn";
    // At least one kick for each turn that ended. One more is allowed, since a bot may already
    // have kicked in a turn that had not ended yet.
    EXPECT_GE(kicks.size(), static_cast<size_t>(turns - firstTurn));
  }
  int cleared = 0;
  // The clears are spread over the entries, so their sum is held against the number of stages.
  for (const auto& entry : ended.front().Scores) cleared += entry.Score;
  EXPECT_GE(cleared, static_cast<int>(field->Stages().size()));
}

TEST_F(BotPlayerControllerFieldTest, ADisabledControllerNoLongerFollowsTheRace) {
  BotsPlay = true;
  PrepareMatch();
  bool ready = false;
  auto readyToken =
      Game::Zintar::Scripts::Controllers::GameplayStagesController::ReadyToPlay().Subscribe([&] { ready = true; });
  std::vector<int> kicks(2);
  std::vector<engine::Subscription> kickTokens;
  for (size_t i = 0; i < 2; ++i)
    kickTokens.push_back(field->BotPlayers()[i]->Kicked().Subscribe(
        [&, i](PlayerBehaviour&, Game::Zintar::Scripts::Behaviours::BallBehaviour&, const Vector3&, float) {
          ++kicks[i];
        }));
  content.run.Hub().StartGame();
  ASSERT_TRUE(StepUntil([&] { return ready; }, field->PreparationStage()->PreparationTime + 1.0));
  // Picked by its bot and not by its place in the list. It happens after the field is ready, so
  // the controller has already been following the race when it is switched off.
  for (BotPlayerController* controller : Controllers())
    if (controller->BotPlayer.Get() == field->BotPlayers()[1]) controller->SetEnabled(false);
  field->Player()->Shoot({0.0f, -11.0f, 60.0f});
  content.run.sim.StepSeconds(3.0);
  // The first bot's kick proves that the human's shot did start the bots; without it the second
  // bot's zero would mean little.
  EXPECT_EQ(kicks, (std::vector<int>{1, 0}));
}

TEST_F(BotPlayerControllerFieldTest, AnObstacleShotWhoseAimMissesTheGoalMovesOnToAGoalTarget) {
  Game::Scripts::Models::PlayerData::SetLevel(2);  // obstacles stand on the field from the second level on
  PrepareMatch();
  engine::GameObject* obstacle = Game::Scripts::Controllers::SceneController::Instance()->Obstacle();
  ASSERT_NE(obstacle, nullptr);
  auto* container = obstacle->GetComponentInChildren<Game::Zintar::Scripts::Behaviours::ObstacleContainer>();
  ASSERT_NE(container, nullptr);
  ASSERT_GT(container->ObstacleCount(), 0);
  Game::Zintar::Scripts::Controllers::GameplayStagesController::StartMatch();
  content.run.sim.StepSeconds(field->PreparationStage()->PreparationTime + 0.1);
  BotPlayerController* controller = Controllers().front();
  PlayerBehaviour& bot = *controller->BotPlayer.Get();
  // BotsPlay is left unset in this test, and the controller is enabled by hand, so that the shot
  // below can be called for directly.
  controller->SetEnabled(true);
  content.run.sim.StepFrames(1);  // its start builds the walk with the obstacle
  ASSERT_EQ(controller->ProbabilityActions().size(), 3u);
  ASSERT_TRUE(bot.IsReadyToShoot());

  // Every piece far off to the side, so a line through any of them misses the goal.
  for (const engine::Ref<engine::Collider>& piece : container->Obstacles)
    piece->GetTransform().SetPosition(piece->GetTransform().Position() + Vector3(500.0f, 0.0f, 0.0f));
  // A roll inside the obstacle's share of the walk (out 15, post 30, obstacle 45).
  for (uint64_t seed = 1;; ++seed) {
    // A separate generator tries the seed first. The global one, given the same seed, then starts
    // with the same roll, so the walk is certain to land on the obstacle. This holds only while
    // the controller's roll is the first draw after InitState, so no frame may be stepped in
    // between.
    engine::Random probe(seed);
    const float roll = probe.Range(0.0f, 100.0f);
    if (roll >= 45.0f && roll < 90.0f) {
      engine::Random::Global().InitState(seed);
      break;
    }
  }
  controller->ShootAtRandomTarget();
  EXPECT_FALSE(bot.IsReadyToShoot()) << "the walk moved on and the bot shot";
  // Which of the targets is picked is left to chance, so the path's end may match any one of them
  // within a millimetre.
  bool atAGoalTarget = false;
  for (const engine::Ref<engine::Transform>& target : controller->InGoalTargets)
    atAGoalTarget |= glm::distance(target->Position(), bot.Path().End()) < 1e-3f;
  EXPECT_TRUE(atAGoalTarget) << "aimed at one of the goal targets";
}

}  // namespace
