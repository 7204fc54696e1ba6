/*
 * Drives shooters through running, jogging, shooting, dancing and celebrating in a simulated scene
 * built from the game's content. Most tests first prepare a match, which puts the human on its
 * spot in the first stage, then call the shooter and step simulated time until its callbacks,
 * events or final position can be checked. Shots are followed through events: the animator enters
 * the kick state, the clip's contact event launches the ball, and the shooter then reports the
 * kick. Several tests repeat a call, or make it at a moment when it must be refused, and check
 * that nothing changes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "content/BodyTemplate.h"
#include "content/ContentLibrary.h"
#include "engine/animation/AnimationEventReceiver.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/render/ParticleSystem.h"
#include "flow/SceneController.h"
#include "flow/SetController.h"
#include "gameplay/ball/BallBehaviour.h"
#include "gameplay/field/GameFieldBehaviour.h"
#include "gameplay/field/ShootingStageBehaviour.h"
#include "gameplay/players/PlayerBehaviour.h"
#include "gameplay/players/PlayerBodyBehaviour.h"
#include "gameplay/players/StateEvents.h"
#include "tests/support/ContentScene.h"
#include "tests/support/LogRecorder.h"

namespace {

using Game::Scripts::Controllers::SetController;
using Game::Zintar::Scripts::Behaviours::BallBehaviour;
using Game::Zintar::Scripts::Behaviours::PlayerBehaviour;
using Game::Zintar::Scripts::Behaviours::ShootingStageBehaviour;
using Game::Zintar::Scripts::StateMachineBehaviours::StateEvents;
using Game::Zintar::Scripts::StateMachineBehaviours::States;

/// Writes "KickBall" into the trace when the kick clip's event fires; it sits before the body's own relay.
class KickProbe : public engine::Component, public engine::AnimationEventReceiver {
 public:
  // The handler keeps a reference to the caller's vector, so the vector must outlive the
  // component.
  explicit KickProbe(std::vector<std::string>& trace) {
    RegisterAnimationEvent("KickBall", [&trace] { trace.push_back("KickBall"); });
  }
};

/// A match prepared on the first field of the content, with the human on its first-stage spot, its ball shown.
class PlayerBehaviourTest : public ::testing::Test {
 protected:
  // Must run before a test uses Human() or firstStage, since both rely on the field set here. A
  // null body keeps the one from the content's team record; another template replaces it before
  // the match is prepared. Just the human is put on its spot, so a test that needs a bot's ball
  // has to place that bot itself.
  void PrepareMatch(std::shared_ptr<const engine::Template> humanBody = nullptr) {
    Game::Scripts::Models::TeamData human = content.Team("Human", 0, 1, 0);
    if (humanBody) human.PlayerBodyPrefab = std::move(humanBody);
    content.scene->PrepareForMatch(human, content.Team("Bot1", 1, 1, 1), content.Team("Bot2", 2, 2, 0));
    field = content.scene->GameField();
    firstStage = field->Stages().front();
    firstStage->InitializeShooter(firstStage->GetPlayerPlacementIndex());
    Human().Ball()->Show();
  }

  // Dereferences the field, which is null until PrepareMatch has run.
  PlayerBehaviour& Human() const { return *field->Player(); }

  // Declared before the content so that it is destroyed after it: a probe in the scene may hold a
  // reference to this vector.
  std::vector<std::string> trace;
  testing_support::LogRecorder recorder;
  testing_support::ContentScene content;
  Game::Scripts::Behaviours::Field::GameFieldBehaviour* field = nullptr;
  ShootingStageBehaviour* firstStage = nullptr;
};

TEST_F(PlayerBehaviourTest, RunsCoverFifteenAndJogsFiveUnitsASecond) {
  struct Case {
    engine::Vector3 from, to;
    float run, jog;
  };
  // Durations are distance over 15 for a run and over 5 for a jog. The third pair differs by 3 in
  // x and 4 in y, so it is 5 apart and takes 1/3 s and 1 s, which shows that height counts too.
  // Equal points must give exactly 0.
  const std::vector<Case> cases = {
      {{0, 0, 0}, {0, 0, 30}, 2.0f, 6.0f},
      {{0, 0, 0}, {0, 0, 10}, 2.0f / 3.0f, 2.0f},
      {{1, 2, 3}, {4, 6, 3}, 1.0f / 3.0f, 1.0f},
      {{5, 5, 5}, {5, 5, 5}, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(PlayerBehaviour::RunDuration(c.from, c.to), c.run);
    EXPECT_FLOAT_EQ(PlayerBehaviour::JogDuration(c.from, c.to), c.jog);
  }

  auto* shooter = engine::GameObject::Create("Runner")->AddComponent<PlayerBehaviour>();
  engine::GameObject* spot = engine::GameObject::Create("Spot");
  spot->GetTransform().SetPosition({0, 0, 30});
  bool arrived = false;
  shooter->MovePlayerFacingForward(spot->GetTransform(),
                                   PlayerBehaviour::RunDuration(shooter->GetTransform().Position(), {0, 0, 30}),
                                   [&] { arrived = true; });
  // The two steps bracket the expected 2 s: 1.9 s is still short of it, and 2.05 s is just past
  // it.
  content.run.sim.StepSeconds(1.9);
  EXPECT_FALSE(arrived);
  content.run.sim.StepSeconds(0.15);
  EXPECT_TRUE(arrived) << "a run of 30 m takes 2 s";
  EXPECT_FLOAT_EQ(shooter->GetTransform().Position().z, 30.0f);
}

TEST_F(PlayerBehaviourTest, AShotPlaysTheKickWhoseContactFrameLaunchesTheBallAndReportsThePathsEnd) {
  const auto& library = Game::Zintar::Content::ContentLibrary::Instance();
  auto probeBody = std::make_shared<const engine::Template>("ProbeBody", [&](engine::GameObject& root) {
    // The probe is added before the body's own components, so its entry is written before the
    // launch that the same clip event causes. The other way round, the expected trace would have
    // the two swapped.
    root.AddComponent<KickProbe>(trace);
    Game::Zintar::Content::BuildShooterBody(root, {.Name = "Probe"}, library.ShooterController());
  });
  PrepareMatch(probeBody);
  PlayerBehaviour& human = Human();
  BallBehaviour* ball = human.Ball();
  engine::Vector3 kickedEnd{0.0f};
  // The event is shared by all animators, so the handler compares the address and keeps just the
  // human's kick.
  auto entered = StateEvents::StateEnter().Subscribe([&](engine::Animator& animator, States state) {
    if (state == States::PenaltyKick && &animator == human.Animator()) trace.push_back("shoot");
  });
  // A launch of some other ball gets its own text, which makes the comparison of the trace fail
  // instead of passing unnoticed.
  auto launched = BallBehaviour::Launched().Subscribe([&](BallBehaviour& launchedBall) {
    trace.push_back(&launchedBall == ball ? "launch" : "launch of another ball");
  });
  auto kicked = human.Kicked().Subscribe(
      [&](PlayerBehaviour& shooter, BallBehaviour& kickedBall, const engine::Vector3& end, float travelTime) {
        trace.push_back("Kicked");
        EXPECT_EQ(&shooter, &human);
        EXPECT_EQ(&kickedBall, ball);
        EXPECT_FLOAT_EQ(travelTime, kickedBall.TravelTime());
        kickedEnd = end;
      });
  int targeted = 0;
  auto onTarget = PlayerBehaviour::TargetedShoot().Subscribe([&](BallBehaviour&) { ++targeted; });

  int bursts = 0;
  // A burst is counted when its particle system stops, so the second simulated below also has to
  // cover the burst's whole length.
  auto burst = human.Body()->BallHitParticle->Stopped().Subscribe([&](engine::ParticleSystem&) { ++bursts; });

  human.ReadyToShoot();
  const engine::Vector3 aim{5.0f, 20.0f, 60.0f};  // far above the highest shot: the path ends lower
  human.Shoot(aim);
  EXPECT_FALSE(human.IsReadyToShoot());
  // Comes while the first shot is still under way and must be dropped. If it were accepted, the
  // trace could gain entries and the end of the path would have x = 0 instead of the first aim's
  // 5.
  human.Shoot({0.0f, -10.0f, 60.0f});
  content.run.sim.StepSeconds(1.0);

  EXPECT_EQ(trace, (std::vector<std::string>{"shoot", "KickBall", "launch", "Kicked"}));
  EXPECT_EQ(kickedEnd, human.Path().End());
  // The target's height is limited to 25 above the path's start. The aim's 20 is cut by this
  // because the start lies lower than -5.
  EXPECT_NEAR(kickedEnd.y, human.Path().Start().y + 25.0f, 1e-4f) << "the end is the clamped target";
  EXPECT_FLOAT_EQ(kickedEnd.x, aim.x);
  EXPECT_EQ(targeted, 0) << "an end over the bar is off target";
  EXPECT_EQ(bursts, 1) << "the kick burst played once";
}

TEST_F(PlayerBehaviourTest, AnyShootersShotEndingInTheOnTargetBoxRaisesTargetedShoot) {
  PrepareMatch();
  PlayerBehaviour& bot = *field->BotPlayers().front();
  // Preparing the match places just the human, so the first bot is put on its placement here
  // before its ball is used.
  firstStage->InitializeShooter(0);
  bot.Ball()->Show();
  std::vector<BallBehaviour*> targeted;
  // The event is static and carries the ball, so one subscription hears any shooter, and the
  // recorded pointer tells whose shot it was.
  auto onTarget = PlayerBehaviour::TargetedShoot().Subscribe([&](BallBehaviour& ball) { targeted.push_back(&ball); });
  bot.ReadyToShoot();
  bot.Shoot({-10.0f, -8.0f, 60.0f});
  content.run.sim.StepSeconds(0.8);
  EXPECT_EQ(targeted, (std::vector<BallBehaviour*>{bot.Ball()}));
}

TEST_F(PlayerBehaviourTest, TheHumanFollowsThePlayersSetOnceHoweverOftenItIsInitialisedAndStopsWhenDisabled) {
  PrepareMatch();
  PlayerBehaviour& human = Human();
  engine::Transform* spot = firstStage->GetPlayerPlacement()->GetPlayerPosition();
  for (int i = 0; i < 3; ++i) human.Initialize(spot);
  // Unsubscribing returns whether a handler was removed, so it serves as a probe here. The first
  // call must find the subscription and the second must find none, which means that three
  // initialisations left a single copy.
  EXPECT_TRUE(SetController::PlayerSetChanged().Unsubscribe(&human, &PlayerBehaviour::OnPlayerSetChange));
  EXPECT_FALSE(SetController::PlayerSetChanged().Unsubscribe(&human, &PlayerBehaviour::OnPlayerSetChange))
      << "a second copy was subscribed";

  // The probe above took the subscription away, so it has to be set up again before the check on
  // disabling can mean anything.
  human.Initialize(spot);
  PlayerBehaviour& bot = *field->BotPlayers().front();
  bot.Initialize(spot);
  EXPECT_FALSE(SetController::PlayerSetChanged().Unsubscribe(&bot, &PlayerBehaviour::OnPlayerSetChange))
      << "only the field's human follows the player's set";
  // Deactivating the object must remove the handler itself, so the probe finds nothing left to
  // remove.
  human.GetGameObject().SetActive(false);
  EXPECT_FALSE(SetController::PlayerSetChanged().Unsubscribe(&human, &PlayerBehaviour::OnPlayerSetChange));
}

TEST_F(PlayerBehaviourTest, WithoutAFinalStageTheTurnTowardsItsCameraIsANoOp) {
  // No match is prepared here, so this shooter belongs to no field and has no stages to take a
  // camera from. Celebrating must then log an error and leave the body's rotation exactly as it
  // was.
  auto* shooter = engine::GameObject::Create("Lonely")->AddComponent<PlayerBehaviour>();
  shooter->SetData(content.Team("Lonely", 0, 1, 0), true);
  const engine::Quaternion facing = shooter->Body()->GetTransform().Rotation();
  shooter->Celebrate();
  content.run.sim.StepSeconds(0.5);
  EXPECT_EQ(shooter->Body()->GetTransform().Rotation(), facing);
  EXPECT_TRUE(recorder.Contains(engine::LogType::Error, "has no final stage camera to turn towards"));
}

TEST_F(PlayerBehaviourTest, AtTheEndTheShootersTurnTowardsTheFinalStagesCameraAndStopWhereTheyAre) {
  PrepareMatch();
  PlayerBehaviour& human = Human();
  engine::Transform& next = *field->Stages()[1]->GetPlayerPlacement()->GetPlayerPosition();
  bool arrived = false;
  human.MovePlayerFacingForward(next, 1.0f, [&] { arrived = true; });
  // Half of the one second run, so the shooter is between two spots when the celebration stops it.
  content.run.sim.StepSeconds(0.5);
  human.Celebrate();
  const engine::Vector3 stopped = human.GetTransform().Position();
  content.run.sim.StepSeconds(1.0);
  EXPECT_FALSE(arrived) << "the run was abandoned";
  EXPECT_EQ(human.GetTransform().Position(), stopped);

  // The turn is about the vertical axis, so the height difference to the camera is removed before
  // the directions are compared.
  engine::Vector3 toCamera = field->Stages().back()->StageCamera()->GetTransform().Position() - stopped;
  toCamera.y = 0.0f;
  const engine::Vector3 facing = human.Body()->GetTransform().Forward();
  // A dot product of unit vectors above 0.999 allows an error of about 2.5 degrees.
  EXPECT_GT(glm::dot(glm::normalize(toCamera), glm::normalize(engine::Vector3(facing.x, 0.0f, facing.z))), 0.999f);

  human.MovePlayerFacingForward(next, 0.1f, [&] { arrived = true; });
  // The shooter can still be marked ready after the match, but the shot must be refused before it
  // clears that mark. An accepted shot sets IsReadyToShoot to false, so a value that stays true
  // proves the refusal.
  human.ReadyToShoot();
  human.Shoot({0.0f, -10.0f, 60.0f});
  content.run.sim.StepSeconds(0.5);
  EXPECT_FALSE(arrived) << "no moves after the match";
  EXPECT_TRUE(human.IsReadyToShoot()) << "no shot after the match";
}

TEST_F(PlayerBehaviourTest, AShooterOnItsTargetArrivesAtOnceAndAJogWaitsForNoRunningForwardRun) {
  PrepareMatch();
  PlayerBehaviour& human = Human();
  engine::Transform& here = *firstStage->GetPlayerPlacement()->GetPlayerPosition();
  bool arrived = false;
  // The shooter already stands on this spot, so the callback runs inside the call and no time is
  // stepped, even though a duration of one second is given.
  human.MovePlayerFacingForward(here, 1.0f, [&] { arrived = true; });
  EXPECT_TRUE(arrived) << "before the call returns";

  engine::Transform& next = *field->Stages()[1]->GetPlayerPlacement()->GetPlayerPosition();
  human.MovePlayerFacingForward(next, 0.5f, nullptr);
  bool jogged = false;
  human.MovePlayerBackwards(here, 0.5f, [&] { jogged = true; });
  // Long enough for the 0.5 s run and a 0.5 s jog after it. The flag staying false therefore shows
  // that the jog was dropped, not queued until the run was over.
  content.run.sim.StepSeconds(1.5);
  EXPECT_FALSE(jogged) << "refused while the run played";
  EXPECT_EQ(human.GetTransform().Position(), next.Position());
  // The same request is accepted now that no forward run is playing.
  human.MovePlayerBackwards(here, 0.5f, [&] { jogged = true; });
  content.run.sim.StepSeconds(0.6);
  EXPECT_TRUE(jogged);
  EXPECT_EQ(human.GetTransform().Position(), here.Position());
}

TEST_F(PlayerBehaviourTest, TheDanceEndsWithTheShooterBackOnItsSpot) {
  PrepareMatch();
  PlayerBehaviour& human = Human();
  std::vector<States> exits;
  // State exits are reported for all animators, so just those of the human's are collected.
  auto exit = StateEvents::StateExit().Subscribe([&](engine::Animator& animator, States state) {
    if (&animator == human.Animator()) exits.push_back(state);
  });
  human.MacarenaDance();
  // A second call during the dance must not start another one; the count of one exit below depends
  // on it.
  human.MacarenaDance();
  // Moves the shooter off its spot during the dance, so that the return at the end can be seen.
  human.GetTransform().SetPosition({3.0f, -16.3f, 3.0f});
  content.run.sim.StepSeconds(5.0);
  EXPECT_EQ(std::count(exits.begin(), exits.end(), States::Macarena), 1);
  EXPECT_EQ(human.GetTransform().Position(), firstStage->GetPlayerPlacement()->GetPlayerPosition()->Position());

  human.MacarenaDance();
  // Deactivation cuts the dance short without an exit being recorded. The count therefore goes
  // from 1 to 2 for the dance that follows, and a leftover "dancing" mark would keep it at 1.
  human.GetGameObject().SetActive(false);
  human.GetGameObject().SetActive(true);
  human.MacarenaDance();
  content.run.sim.StepSeconds(5.0);
  EXPECT_EQ(std::count(exits.begin(), exits.end(), States::Macarena), 2) << "a dance cut short by a deactivation "
                                                                            "does not block the next one";
}

TEST_F(PlayerBehaviourTest, SettingTheShooterBackPutsItOnItsLastSpotFacingThatSpotsWay) {
  auto* shooter = engine::GameObject::Create("Loose")->AddComponent<PlayerBehaviour>();
  shooter->GetTransform().SetPosition({4.0f, 0.0f, 4.0f});
  // This shooter has never been given a spot, so the call has nothing to restore and must leave
  // the position alone.
  shooter->SetToLastPlayerTransform();
  EXPECT_EQ(shooter->GetTransform().Position(), engine::Vector3(4.0f, 0.0f, 4.0f)) << "no spot yet: stays put";

  PrepareMatch();
  PlayerBehaviour& human = Human();
  engine::Transform& spot = *firstStage->GetPlayerPlacement()->GetPlayerPosition();
  human.GetTransform().SetPosition({3.0f, -16.3f, 3.0f});
  // Position and facing are held by different objects: the shooter's own transform carries the
  // position, and its body's transform carries the rotation. Both are disturbed so that both have
  // to be restored.
  human.Body()->GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
  human.SetToLastPlayerTransform();
  EXPECT_EQ(human.GetTransform().Position(), spot.Position());
  EXPECT_LT(glm::distance(human.Body()->GetTransform().EulerAngles(), spot.EulerAngles()), 1e-3f);
}

}  // namespace
