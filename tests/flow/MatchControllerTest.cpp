/*
 * Plays matches on a prepared field and checks the match's states, score record, events and
 * timing, then what follows the celebration: the interstitial request and the end screens. Most
 * tests report stage clears straight to the match through Clear instead of playing the race, and
 * move time by stepping the simulated engine. The path is kick-off, goals, a half-second wait
 * after the final clear, the end, four seconds of celebration, then the ad and the queued panels.
 * Match events are static, so Listen subscribes without naming a match and its callbacks write to
 * shared logs that the tests compare.
 */
#include "flow/MatchController.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/gm/QelGm.h"
#include "core/gm/QelGmLiveTune.h"
#include "core/models/PlayerData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/json/JsonText.h"
#include "engine/json/Value.h"
#include "flow/GameController.h"
#include "flow/GameOverPanelParams.h"
#include "flow/MatchEndPanelController.h"
#include "economy/QuestController.h"
#include "economy/QuestInfo.h"
#include "economy/QuestPanelParams.h"
#include "economy/TaskBase.h"
#include "core/config/GameConfig.h"
#include "engine/core/GameObject.h"
#include "tests/support/QuestFixtures.h"
#include "engine/tween/TweenManager.h"
#include "services/QelAd.h"
#include "tests/framework/navigation/NavigationTestScene.h"
#include "services/ads/AdController.h"
#include "gameplay/field/PreparationStageBehaviour.h"
#include "gameplay/keeper/GoalKeeperBehaviour.h"
#include "gameplay/race/GameplayStagesController.h"
#include "gameplay/field/ShooterStageModel.h"
#include "gameplay/players/PlayerBehaviour.h"
#include "tests/support/AdStage.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/PreparedFieldTest.h"

namespace {

using Game::Scripts::Controllers::MatchController;
using Game::Scripts::Models::GameState;
using Game::Scripts::Models::MatchResultType;
using Game::Scripts::Models::MatchStatistics;
using Game::Scripts::Models::PlayerData;
using Game::Scripts::Models::TeamData;
using Game::Zintar::Scripts::Behaviours::PlayerBehaviour;

// A prepared match on the authored field whose events are written to a log; the race's stage clears are handed to
// the match as the race reports them.
class MatchControllerTest : public testing_support::PreparedFieldTest {
 protected:
  MatchControllerTest() {
    PrepareMatch();
    // Preparing again replaces the scene's match, so a test that calls PrepareMatch a second time
    // has to read this pointer again before using it.
    match = content.scene->Match();
    human = field->Stages().front()->GetPlayerPlacementIndex();
    // Picks a placement that is not the human's: 1 when the human stands at 0, otherwise 0.
    bot = human == 0 ? 1 : 0;
  }

  // The running flag is static and would otherwise carry over into the next test, where the
  // kick-off test expects it to be false at the beginning.
  ~MatchControllerTest() override { MatchController::SetMatchRunning(false); }

  // Subscribes to the five match events and keeps the tokens. Each call adds another set, so a
  // test that calls it in a loop gets repeated entries unless it clears the tokens between passes.
  void Listen() {
    tokens.push_back(MatchController::KickOffDone().Subscribe([this] { log.push_back("kick-off"); }));
    tokens.push_back(MatchController::MatchStarted().Subscribe([this] { log.push_back("started"); }));
    tokens.push_back(MatchController::GoalScored().Subscribe([this](PlayerBehaviour& shooter) {
      // The score is read inside the callback, so the logged number shows that the goal was
      // already counted when the event was raised.
      const int score = match->MatchStatistics().ScoreOf(shooter.Data());
      log.push_back("goal " + shooter.Data().Name + " " + std::to_string(score));
    }));
    tokens.push_back(MatchController::MatchEnded().Subscribe([this](const MatchStatistics& statistics) {
      log.push_back("ended");
      ended.push_back(statistics);
      // Both the end and the celebration append here, so for one match index 0 is the end and
      // index 1 the celebration. Real time is used because some tests freeze the game's time
      // scale.
      endedAt.push_back(engine::Time::RealtimeSinceStartupAsDouble());
    }));
    tokens.push_back(MatchController::CelebrationEnded().Subscribe([this](const MatchStatistics& statistics) {
      log.push_back("celebrated");
      celebrated.push_back(statistics);
      endedAt.push_back(engine::Time::RealtimeSinceStartupAsDouble());
    }));
  }

  // Kicks off directly, without the preparation countdown that a start through the hub goes
  // through.
  void Start() {
    match->PrepareMatch();
    match->StartMatch();
  }

  // The race's report that the shooter of this placement cleared the given stage.
  void Clear(int placement, bool last, size_t stage = 0) {
    // Calls the match's handler itself, so no ball has to fly. Whether the stage counts as final
    // comes from the flag alone and not from the stage index: Clear(human, true) ends a match from
    // stage 0.
    match->OnShootingStageFinished(*field->Stages()[stage]->GetShooterPlacement(placement), last);
  }

  TeamData TeamOf(int placement) const {
    return field->Stages().front()->GetShooterPlacement(placement)->GetPlayer()->Data();
  }

  void Step(double seconds) { content.run.sim.StepSeconds(seconds); }

  // Steps frame by frame until the condition holds, testing it before the first step, so a
  // condition that is already true costs no time. Returns false once the simulated wait has gone
  // past the limit.
  bool StepUntil(const std::function<bool()>& done, double seconds) {
    for (double waited = 0.0; !done(); waited += testing_support::SimulatedEngine::kFrameSeconds) {
      if (waited > seconds) return false;
      content.run.sim.StepFrames(1);
    }
    return true;
  }

  PlayerBehaviour& Shooter(int placement) const {
    return *field->Stages().front()->GetShooterPlacement(placement)->GetPlayer();
  }

  // Every shooter shoots into the goal, each at its own point clear of the others' paths.
  void EveryoneShootsIntoTheGoal() {
    const engine::Vector3 inGoal[] = {{-9.0f, -11.0f, 60.0f}, {0.0f, -11.0f, 60.0f}, {9.0f, -11.0f, 60.0f}};
    for (int i = 0; i < 3; ++i) Shooter(i).Shoot(inGoal[i]);
  }

  // Declared before the tokens: a raise during teardown still reaches them.
  std::vector<std::string> log;
  std::vector<MatchStatistics> ended;
  std::vector<MatchStatistics> celebrated;
  std::vector<double> endedAt;
  std::vector<engine::Subscription> tokens;
  testing_support::LogRecorder recorder;
  MatchController* match = nullptr;
  int human = 0;
  int bot = 1;
};

TEST_F(MatchControllerTest, TheRecordStartsAtZeroForTheLineupInEntryOrder) {
  const MatchStatistics statistics = match->MatchStatistics();
  ASSERT_EQ(statistics.Scores.size(), 3u);
  EXPECT_EQ(statistics.Scores[0].Team.Name, "Human");
  EXPECT_EQ(statistics.Scores[1].Team.Name, "Bot1");
  EXPECT_EQ(statistics.Scores[2].Team.Name, "Bot2");
  for (const auto& entry : statistics.Scores) EXPECT_EQ(entry.Score, 0);
  EXPECT_EQ(statistics.PlayerData, match->Player()->Data());
  EXPECT_EQ(statistics.Bot1Data, match->Bot1()->Data());
  EXPECT_EQ(statistics.Bot2Data, match->Bot2()->Data());
}

TEST_F(MatchControllerTest, KickOffSetsTheRunningFlagAndRaisesKickOffBeforeTheStart) {
  Listen();
  EXPECT_FALSE(MatchController::IsMatchRunning());
  Start();
  EXPECT_TRUE(MatchController::IsMatchRunning());
  EXPECT_EQ(match->State(), GameState::Playing);
  EXPECT_EQ(log, (std::vector<std::string>{"kick-off", "started"}));
}

TEST_F(MatchControllerTest, AStageClearIsCountedBeforeGoalScoredAndTheStateGoesPlayingGoalOver) {
  Listen();
  Start();
  Clear(human, false);
  EXPECT_EQ(match->State(), GameState::Goal);
  Clear(bot, false, 1);
  Clear(human, true, 1);
  EXPECT_EQ(match->State(), GameState::Goal) << "the end waits for the ball to hit the net";
  // The end comes half a second after the final clear, so one second is comfortably past it.
  Step(1.0);
  EXPECT_EQ(match->State(), GameState::Over);
  EXPECT_FALSE(MatchController::IsMatchRunning());

  // A report once the match is over only adds to the record.
  Clear(bot, true, 1);
  EXPECT_EQ(match->State(), GameState::Over);
  const std::string botName = TeamOf(bot).Name;
  EXPECT_EQ(log, (std::vector<std::string>{"kick-off", "started", "goal Human 1", "goal " + botName + " 1",
                                           "goal Human 2", "ended"}));
  // The late clear raised no goal event and did not end the match again, yet the bot's score went
  // from 1 to 2.
  EXPECT_EQ(match->MatchStatistics().ScoreOf(TeamOf(bot)), 2);
  EXPECT_EQ(match->MatchStatistics().MatchResult, MatchResultType::Win);
}

TEST_F(MatchControllerTest, TheMatchEndsOnceHalfASecondOfRealTimeAfterTheFinalStageEvenWithTimeFrozen) {
  Listen();
  Start();
  Clear(human, true);
  // A second final report inside the waiting period adds to the score but must not schedule
  // another end, which is why one ended entry is expected below.
  Clear(human, true);
  engine::Time::SetTimeScale(0.0f);
  // With the time scale at zero, 0.45 s is still short of the half second and the further 0.1 s
  // brings it to 0.55 s, so the wait must be running on real time.
  Step(0.45);
  EXPECT_EQ(match->State(), GameState::Goal);
  Step(0.1);
  EXPECT_EQ(match->State(), GameState::Over);
  Step(1.0);
  EXPECT_EQ(ended.size(), 1u);
  EXPECT_EQ(match->MatchStatistics().ScoreOf(TeamOf(human)), 2);
}

TEST_F(MatchControllerTest, TheEndBooksTheCountersThenRaisesMatchEndedAndFourRealSecondsLaterCelebrationEnded) {
  content.run.Hub().InitializeRequiredWinThresholds("0:4");  // two wins and this one do not complete the world
  PlayerData::SetPlayedMatchCount(7);
  PlayerData::Instance().SetTotalPlayCount(20);
  PlayerData::SetCurrentLeagueMatchCount(3);
  PlayerData::SetWinCountAtCurrentWorld(2);
  Listen();
  Start();
  Clear(human, true);
  Step(0.6);
  ASSERT_EQ(ended.size(), 1u);
  EXPECT_EQ(PlayerData::PlayedMatchCount(), 8);
  EXPECT_EQ(PlayerData::Instance().TotalPlayCount(), 21);
  EXPECT_EQ(PlayerData::CurrentLeagueMatchCount(), 4);
  // This is the win count from before the match, kept apart so that the win just booked can be
  // told from the earlier ones.
  EXPECT_EQ(match->PrevWinCount(), 2);
  EXPECT_EQ(ended.front().MatchResult, MatchResultType::Win);
  EXPECT_EQ(ended.front().LeagueScore, 3) << "leagues are on by default";

  engine::Time::SetTimeScale(0.0f);
  // The end fell about 0.5 s after the clear, so the celebration is due at about 4.5 s. The steps
  // 0.6 + 3.9 reach 4.5 s without passing it, and the next 0.2 s goes over.
  Step(3.9);
  EXPECT_TRUE(celebrated.empty());
  Step(0.2);
  ASSERT_EQ(celebrated.size(), 1u);
  EXPECT_NEAR(endedAt[1] - endedAt[0], 4.0, 0.02);
  EXPECT_EQ(celebrated.front().ScoreOf(TeamOf(human)), 1);
  EXPECT_EQ(log.back(), "celebrated");
}

TEST_F(MatchControllerTest, ABotClearingTheFinalStageLosesTheMatch) {
  Listen();
  Start();
  Clear(human, false);
  Clear(bot, false);
  Clear(bot, true, 1);
  Step(0.6);
  ASSERT_EQ(ended.size(), 1u);
  EXPECT_EQ(ended.front().MatchResult, MatchResultType::Lose);
  // A loss brings no league points, against the 3 that a win brings in the test above.
  EXPECT_EQ(ended.front().LeagueScore, 0);
}

TEST_F(MatchControllerTest, TheDurationRunsFromKickOffToTheFirstClearInWholeSecondsOfAMinute) {
  const struct {
    double beforeFirstClear;
    // Whole seconds are kept and minutes dropped: 2.5 gives 2, 0.2 gives 0, and 61.5 gives 61 - 60
    // = 1. The ten seconds stepped after the first clear must not show up in the result.
    float duration;
  } cases[] = {{2.5, 2.0f}, {0.2, 0.0f}, {61.5, 1.0f}};
  for (const auto& c : cases) {
    PrepareMatch();
    match = content.scene->Match();
    Start();
    Step(c.beforeFirstClear);
    Clear(bot, false);
    Step(10.0);
    Clear(human, true, 1);
    Step(0.6);
    EXPECT_EQ(match->State(), GameState::Over);
    EXPECT_EQ(match->MatchStatistics().MatchDuration, c.duration) << c.beforeFirstClear;
    // Runs past the four-second celebration, so that nothing of this match is still pending when
    // the next case prepares its own.
    Step(5.0);
  }
}

// The record's length counts every real second from kick-off to the end, past a minute too, while the duration
// keeps its own measure.
TEST_F(MatchControllerTest, ThePassedTimeHoldsTheWholeSecondsFromKickOffToTheEnd) {
  const struct {
    double beforeFirstClear;
    double afterFirstClear;
    float duration;
    int passed;
  } cases[] = {{3.2, 71.6, 3.0f, 75}, {0.2, 5.1, 0.0f, 5}, {1.4, 0.2, 1.0f, 2}};
  for (const auto& c : cases) {
    PrepareMatch();
    match = content.scene->Match();
    Listen();
    Start();
    Step(c.beforeFirstClear);
    Clear(bot, false);
    Step(c.afterFirstClear);
    Clear(human, true, 1);
    Step(0.6);
    ASSERT_EQ(match->State(), GameState::Over);
    EXPECT_EQ(match->MatchStatistics().PassedTime, c.passed) << c.beforeFirstClear;
    EXPECT_EQ(match->MatchStatistics().MatchDuration, c.duration) << c.beforeFirstClear;
    ASSERT_FALSE(ended.empty());
    // Listen runs once per case without dropping the earlier subscriptions, so one end may be
    // recorded several times. The newest entry belongs to the current match either way.
    EXPECT_EQ(ended.back().PassedTime, c.passed) << "the ended match hands its length on";
    Step(5.0);
  }
}

TEST_F(MatchControllerTest, PauseAndFocusStopTheGamesTimeOnlyBeforeTheFirstClear) {
  Start();
  content.run.sim.engine.DispatchPause(true);
  EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
  content.run.sim.engine.DispatchPause(false);
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
  content.run.sim.engine.DispatchFocus(false);
  EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
  content.run.sim.engine.DispatchFocus(true);
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);

  // From the first clear on, losing the application's pause or focus leaves the time scale at 1.
  Clear(bot, false);
  content.run.sim.engine.DispatchPause(true);
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
  content.run.sim.engine.DispatchFocus(false);
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(MatchControllerTest, TheRacesStageClearsReachTheMatchUntilItIsDisposed) {
  Listen();
  int raceClears = 0;
  // Counts the race's clears independently of the match, so the second round can be shown to have
  // happened even though the match no longer reacts.
  auto clears = Game::Zintar::Scripts::Controllers::GameplayStagesController::ShooterStageFinished().Subscribe(
      [&](const Game::Zintar::Scripts::Models::ShooterStageModel&, bool) { ++raceClears; });
  // Starts through the hub so that the race runs for real. Kick-off therefore waits for the
  // preparation time, and the step below goes just past it.
  content.run.Hub().StartGame();
  Step(field->PreparationStage()->PreparationTime + 0.1);
  // The keeper is taken off the field so that it cannot stop a shot and leave a stage uncleared.
  field->PreparationStage()->GoalKeeper->GetGameObject().SetActive(false);
  EveryoneShootsIntoTheGoal();
  // Five entries are kick-off, started and one goal for each of the three shooters.
  ASSERT_TRUE(StepUntil([&] { return log.size() == 5; }, 6.0));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(match->MatchStatistics().ScoreOf(TeamOf(i)), 1);
  EXPECT_EQ(match->State(), GameState::Goal);

  // After this the race carries on and raises three more clears, 3 + 3 = 6, while the log stays at
  // five entries and the scores at 1.
  match->Dispose();
  ASSERT_TRUE(StepUntil([&] { return Shooter(0).IsReadyToShoot() && Shooter(2).IsReadyToShoot(); }, 6.0));
  EveryoneShootsIntoTheGoal();
  ASSERT_TRUE(StepUntil([&] { return raceClears == 6; }, 6.0));
  EXPECT_EQ(log.size(), 5u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(match->MatchStatistics().ScoreOf(TeamOf(i)), 1);
}

TEST_F(MatchControllerTest, AMatchReplacedBeforeItsEndNeverEndsNorRaisesAnything) {
  Listen();
  Start();
  Clear(human, true);
  // Replaces the match while its half-second wait for the end is still running. The five seconds
  // stepped next would cover both that wait and the celebration, 0.5 + 4 = 4.5 s.
  PrepareMatch();
  Step(5.0);
  EXPECT_TRUE(ended.empty());
  EXPECT_TRUE(celebrated.empty());
}

TEST_F(MatchControllerTest, LiveTuningMeasuresFromTheStartAndJudgesAfterTheCelebration) {
  using Qelvane::Plugins::QelGameMaster::QelGm;
  using Qelvane::Plugins::QelGameMaster::QelGmLiveTune;
  QelGm::CreateModules();
  QelGmLiveTune& tuner = *QelGm::LiveTune();
  std::vector<int> completed;
  tokens.push_back(tuner.TuningCompleted().Subscribe(
      [&completed](int level, int, QelGmLiveTune::LiveTuneSource) { completed.push_back(level); }));
  // The game settings are a JSON text inside a JSON string, hence the escaped quotes. They switch
  // live tuning on, which is checked before the match starts.
  QelGm::CompleteHandshake(
      engine::json::Parse(R"({"playerId":3,"gameSettings":"{\"liveTuneEnabled\":true}"})").value->AsObject());
  Step(3.0);
  ASSERT_TRUE(tuner.IsLiveTuneEnabled());
  Start();
  Step(6.0);
  Clear(human, true);
  Step(0.6);
  EXPECT_TRUE(completed.empty()) << "judged only once the celebration is over";
  // Together with the 0.6 s above this makes 4.7 s after the final clear, past the 4.5 s at which
  // the celebration ends and the measurement is judged.
  Step(4.1);
  EXPECT_EQ(completed, std::vector<int>{10}) << "the match's measurement met the target at the top level";
  EXPECT_TRUE(tuner.IsTuningCompleted());
}

TEST_F(MatchControllerTest, TwoEqualOpponentsEachScoreForTheirOwnSlot) {
  const TeamData twin = content.Team("Twin", 1, 2, 1);
  // Both bots get identical team data, so a score looked up by team could not tell them apart. The
  // test reads the record by slot instead.
  content.scene->PrepareForMatch(content.Team("Human", 0, 1, 0), twin, twin);
  field = content.scene->GameField();
  match = content.scene->Match();
  Start();
  const PlayerBehaviour* second = match->Bot2();
  // Finds the placement of the second bot by comparing object addresses, since the twins' data is
  // equal. The result is a place on the field, not an index into the score record, where the
  // second bot is entry 2.
  int slot = 0;
  while (&Shooter(slot) != second) ++slot;
  Clear(slot, false);
  Clear(slot, false, 1);
  const MatchStatistics statistics = match->MatchStatistics();
  EXPECT_EQ(statistics.ScoreAt(0), 0);
  EXPECT_EQ(statistics.ScoreAt(1), 0) << "the first twin scored nothing";
  EXPECT_EQ(statistics.ScoreAt(2), 2);
}

/// A match played to its end with the human winning, the end screens counted as they are queued.
class MatchEndScreensTest : public MatchControllerTest {
 protected:
  // Interstitial requests are written to the same log as the match events, so a test can check
  // that the ad is asked for after the celebration. The cooldown is cleared so that it cannot hold
  // the request back.
  MatchEndScreensTest() {
    recoveries = content.run.Hub().GameRecoveredAfterAd().Subscribe([this] { ++recovered; });
    ads.GoOnline();
    testing_support::AdStage::ClearInterstitialCooldown();
    ads.CreateAdObject();
    interstitials = ads.Policy().Requested().Subscribe([this](Qelvane::Plugins::QelAd::AdFormat format, std::string) {
      if (format == Qelvane::Plugins::QelAd::AdFormat::Interstitial) log.push_back("interstitial asked");
    });
  }

  /// Has the simulated SDK load an interstitial that, once asked for, never comes on screen: the test plays its
  /// start and end itself.
  void LoadAnInterstitialThatNeverShows() {
    // Cleared on each call, because the test that loops over the ways asks for an interstitial
    // once per case.
    testing_support::AdStage::ClearInterstitialCooldown();
    // The first comes from the launch's loads; a failed show queues no reload, so a later one is asked for here.
    if (!ads.StepUntil([this] { return ads.Ads().IsInterstitialReady("Default"); }, 5.0)) ads.Ads().CacheInterstitial();
    ASSERT_TRUE(ads.StepUntilInterstitialReady());
    // The failing show is scripted after an ad is ready, so the match finds one to ask for and
    // starts to wait. With no ad loaded it would go straight to the result.
    ads.sdk.ScriptShow(engine::AdKind::Interstitial, {.fails = true});
  }

  /// Plays to the end of the celebration.
  void PlayToTheCelebration() {
    Listen();
    Start();
    Clear(human, true);
    // The first step covers the half second before the end and the second the four seconds of
    // celebration, 4.7 s in all. On return the match has either queued its end screens or is
    // waiting for the interstitial.
    Step(0.6);
    Step(4.1);
  }

  // Counts the end screens still waiting in the shared queue. They stay there while no panel is up
  // to give way to them.
  int Queued() const { return Game::Scripts::Controllers::MatchEndPanelController::Instance().Waiting().Count(); }

  int recovered = 0;
  testing_support::AdStage ads{content.run.sim};
  engine::Subscription recoveries;
  engine::Subscription interstitials;
};

TEST_F(MatchEndScreensTest, ARefusedInterstitialQueuesTheResultAtOnceWithTheWinsCoinsAndNothingReopensIt) {
  PlayerData::SetLevel(3);
  PlayerData::SetCurrencyAmount(10.0f);
  // No ad can be loaded, so the match has nothing to wait for and queues the result in the same
  // run.
  ads.sdk.SetDefaultLoad({.outcome = engine::AdLoadScript::Outcome::NoFill});
  PlayToTheCelebration();
  EXPECT_EQ(log, (std::vector<std::string>{"kick-off", "started", "goal Human 1", "ended", "celebrated",
                                           "interstitial asked"}));
  ASSERT_EQ(Queued(), 1);
  const auto* result = dynamic_cast<const Game::Scripts::Models::GameOverPanelParams*>(
      Game::Scripts::Controllers::MatchEndPanelController::Instance().Waiting().begin()->get());
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(PlayerData::Level(), 4) << "the hub booked the win";
  EXPECT_EQ(result->EarnedCoinAmount, 137.0f) << "the reward of the level the win reached";
  EXPECT_EQ(result->PlayerCurrentLevel, 3);
  // The 10 coins held before the match plus the 137 earned. The panel carries the level that was
  // played, 3, while the reward belongs to level 4.
  EXPECT_EQ(PlayerData::CurrencyAmount(), 147.0f);
  EXPECT_EQ(content.run.store->GetFloat("CoinReward"), 0.0f) << "paid, so nothing waits for the next start";
  EXPECT_FALSE(match->WaitingForAd());

  // Coming back from a pause or regaining focus is what rescues a match stuck on an ad. Here none
  // is pending, so the queue, the recovery count and the balance must stay as they are.
  content.run.sim.engine.DispatchPause(true);
  content.run.sim.engine.DispatchPause(false);
  content.run.sim.engine.DispatchFocus(true);
  Step(6.0);
  EXPECT_EQ(Queued(), 1);
  EXPECT_EQ(recovered, 0);
  EXPECT_EQ(PlayerData::CurrencyAmount(), 147.0f) << "paid once";
}

TEST_F(MatchEndScreensTest, WithQuestsOnAMatchThatCompletesAQuestQueuesTheQuestPanelFirstFromTheStartingProgress) {
  using Game::Scripts::Quests::Tasks::TaskType;
  Game::Scripts::Models::GameConfig::Instance().QuestsEnabled = true;
  auto* quests = engine::GameObject::Create("QuestController")
                     ->AddComponent<Game::Scripts::Controllers::QuestController>();
  quests->QuestCollection = std::make_shared<Game::Scripts::Quests::QuestCollection>();
  Step(0.1);
  quests->Initialize();
  // The first quest needs one match and starts at 0, so this match completes it. The second starts
  // at 2 of 10 goals and moves to 3 with the human's one goal, without completing.
  quests->RegisterDailyQuest(testing_support::MakeDailyQuest(
      {testing_support::MakeQuest("PlayMatch_Easy", TaskType::PlayMatch, 1, 0, 90),
       testing_support::MakeQuest("ScoreGoal_Medium", TaskType::ScoreGoal, 10, 2, 150)}));
  ads.sdk.SetDefaultLoad({.outcome = engine::AdLoadScript::Outcome::NoFill});
  PlayToTheCelebration();
  // Set back before the assertions below, since a failing ASSERT leaves the test at once and would
  // skip it.
  Game::Scripts::Models::GameConfig::Instance().QuestsEnabled = false;
  ASSERT_EQ(Queued(), 2);
  const auto& waiting = Game::Scripts::Controllers::MatchEndPanelController::Instance().Waiting();
  const auto* first = dynamic_cast<const Game::Scripts::Models::QuestPanelParams*>(waiting.begin()->get());
  ASSERT_NE(first, nullptr) << "the quest panel opens before the result";
  // Had the progress been captured after the match, the goal quest would read 3 here and not 2.
  EXPECT_EQ(first->PreviousProgress, (std::vector<int>{0, 2})) << "the progress when the match began";
  EXPECT_FALSE(first->FromMenu);
  const auto* result = dynamic_cast<const Game::Scripts::Models::GameOverPanelParams*>(std::next(waiting.begin())->get());
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(first->EarnedCoin, result->EarnedCoinAmount);
  EXPECT_EQ(quests->CurrentDailyQuestProgresses()[1]->Progress, 3u) << "the player's goal counted";
}

TEST_F(MatchEndScreensTest, TheEndScreensOpenOnceWhicheverOfTheInterstitialsWaysComesFirst) {
  using Qelvane::Plugins::QelAd::AdFormat;
  using Qelvane::Plugins::QelAd::AdUserResult;
  using Qelvane::Plugins::QelAd::QelAd;
  enum class Way { Finished, Resumed, Focused, ResumedAfterStart };
  const struct {
    const char* name;
    Way way;
    // A regular end of the ad counts as no recovery. Coming back to the game without one counts as
    // a single recovery, whether or not the ad had started.
    int recovered;
  } cases[] = {{"finished", Way::Finished, 0},
               {"resumed", Way::Resumed, 1},
               {"focused", Way::Focused, 1},
               {"resumed after the start", Way::ResumedAfterStart, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Empties the queue that the previous case left with one screen in it, so the counts below
    // start from zero.
    Game::Scripts::Controllers::MatchEndPanelController::Instance().Initialize();
    recovered = 0;
    PrepareMatch();
    match = content.scene->Match();
    LoadAnInterstitialThatNeverShows();
    PlayToTheCelebration();
    EXPECT_TRUE(match->WaitingForAd());
    // Longer than the five-second time-out, which has no effect here because the in-match panel is
    // not active.
    Step(6.0);
    EXPECT_EQ(Queued(), 0) << "the time-out waits only under the in-match panel";
    if (c.way == Way::Finished || c.way == Way::ResumedAfterStart) {
      // A rewarded video starts and finishes around the interstitial's start, to show that the
      // match tells the formats apart.
      QelAd::RaiseAdStarted(AdFormat::RewardedVideo, "Default");
      QelAd::RaiseAdStarted(AdFormat::Interstitial, "Default");
      QelAd::RaiseAdFinished(AdFormat::RewardedVideo, "Default", AdUserResult::Watched);
      EXPECT_EQ(Queued(), 0) << "only the interstitial's end counts";
    }
    switch (c.way) {
      // The ad is reported as aborted, and the end screens open all the same: its end matters, not
      // its outcome.
      case Way::Finished: QelAd::RaiseAdFinished(AdFormat::Interstitial, "Default", AdUserResult::Aborted); break;
      case Way::Resumed:
      case Way::ResumedAfterStart:
        content.run.sim.engine.DispatchPause(true);
        EXPECT_EQ(Queued(), 0) << "a pause alone opens nothing";
        content.run.sim.engine.DispatchPause(false);
        break;
      case Way::Focused:
        content.run.sim.engine.DispatchFocus(false);
        content.run.sim.engine.DispatchFocus(true);
        break;
    }
    EXPECT_EQ(Queued(), 1);
    EXPECT_EQ(recovered, c.recovered);
    // Every later way is ignored.
    QelAd::RaiseAdFinished(AdFormat::Interstitial, "Default", AdUserResult::Watched);
    content.run.sim.engine.DispatchPause(false);
    content.run.sim.engine.DispatchFocus(true);
    Step(6.0);
    EXPECT_EQ(Queued(), 1);
    EXPECT_EQ(recovered, c.recovered);
    // Drops this case's subscriptions, because the next case calls Listen again and would
    // otherwise log each event twice.
    tokens.clear();
    log.clear();
  }
}

TEST_F(MatchEndScreensTest, AnInterstitialThatDoesNotStartWithinFiveSecondsUnderTheInMatchPanelIsSkipped) {
  // With real panels on screen the result opens as the active panel instead of staying in the
  // queue, so this test looks at the active content and not at Queued.
  nav_test::Screens screens = nav_test::BuildScreens({.panels = {"InGamePanel", "GameOverPanel"}});
  Step(0.1);
  using Qelvane::Plugins::QelNavigation::Models::NavigationType;
  using Qelvane::Plugins::QelNavigation::Models::PanelTransitionType;
  screens.panels->ChangePanel("InGamePanel", NavigationType::Queue, PanelTransitionType::None);
  Step(0.1);
  LoadAnInterstitialThatNeverShows();
  PlayToTheCelebration();
  ASSERT_TRUE(match->WaitingForAd());
  // The wait began about 0.2 s before PlayToTheCelebration returned, so 4.5 s more makes roughly
  // 4.7 s, still under five. The next full second takes it to about 5.7 s and past the time-out.
  Step(4.5);
  EXPECT_TRUE(screens.panels->CompareActiveContentType("InGamePanel")) << "still waiting";
  EXPECT_EQ(recovered, 0);
  Step(1.0);
  EXPECT_TRUE(screens.panels->CompareActiveContentType("GameOverPanel"));
  EXPECT_EQ(recovered, 1);
  EXPECT_FALSE(match->WaitingForAd());
  // The ad's end arrives after the match has given up on it, and must neither open the result
  // again nor count a second recovery.
  Qelvane::Plugins::QelAd::QelAd::RaiseAdFinished(Qelvane::Plugins::QelAd::AdFormat::Interstitial, "Default",
                                                  Qelvane::Plugins::QelAd::AdUserResult::Watched);
  content.run.sim.engine.DispatchFocus(true);
  Step(6.0);
  EXPECT_EQ(recovered, 1) << "a late end or focus opens nothing more";
}

}  // namespace
