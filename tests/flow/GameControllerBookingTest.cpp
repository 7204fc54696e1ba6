/*
 * Checks what the hub books when a match ends, in which order, and that the result reaches the
 * store in one save before listeners hear of it. GameControllerBookingTest prepares a real match,
 * and its tests feed OnCelebrationEnd a copy of that match's statistics with the result they need.
 * Later tests follow the ways out of the result panel, which decide whether a streak survives and
 * which match is prepared next. Tests without the fixture cover coins, quality classes, sessions
 * and the reshuffling of fields. Static state such as the running and terminating flags outlives a
 * test, so those that set it put it back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/gm/QelGm.h"
#include "core/gm/QelGmLiveTune.h"
#include "core/models/PlayerData.h"
#include "engine/json/JsonText.h"
#include "engine/json/Value.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Screen.h"
#include "flow/GameController.h"
#include "flow/GameOverPanel.h"
#include "flow/GameOverPanelParams.h"
#include "engine/tween/TweenManager.h"
#include "flow/PanelQueueController.h"
#include "tests/framework/navigation/NavigationTestScene.h"
#include "tests/support/BareFields.h"
#include "tests/support/LogRecorder.h"
#include "services/QelAd.h"
#include "flow/MatchController.h"
#include "flow/SceneController.h"
#include "framework/stats/SaveBatch.h"
#include "framework/stats/StatMap.h"
#include "framework/utility/CollectionUtility.h"
#include "framework/utility/ObservableList.h"
#include "gameplay/field/GameFieldBehaviour.h"
#include "gameplay/helpers/UniqueId.h"
#include "tests/support/PlayerDataRun.h"
#include "tests/support/PreparedFieldTest.h"

namespace {

using Game::Scripts::Controllers::GameController;
using Game::Scripts::Models::GameConfig;
using Game::Scripts::Models::MatchResultType;
using Game::Scripts::Models::MatchStatistics;
using Game::Scripts::Models::PlayerData;
using Game::Zintar::Scripts::Behaviours::UniqueId;

// The expected rewards are whole numbers, so exact float comparison holds. Level 1 gives 105 for a
// win and 315 for a level-up; the 126 of level 3 is the sum the booking tests below find parked.
TEST(GameControllerCoinRewardTest, TheWinRewardIsRoundedHalfToEvenAndTheLevelUpRewardIsThreeTimesIt) {
  testing_support::PlayerDataRun run;
  run.BringUp();
  const struct {
    int level;
    float win;
  } cases[] = {{1, 105.0f}, {2, 116.0f}, {3, 126.0f}, {10, 199.0f}, {50, 618.0f}, {100, 1140.0f}};
  for (const auto& c : cases) {
    EXPECT_EQ(GameController::CalculateCoinRewardForWin(c.level), c.win) << "level " << c.level;
    EXPECT_EQ(GameController::CalculateCoinRewardForLevelUp(c.level), 3.0f * c.win) << "level " << c.level;
  }
}

TEST(GameControllerCoinsTest, AddingAndRemovingCountByMagnitudeAndAreSavedInTheSameStep) {
  testing_support::PlayerDataRun run;
  run.BringUp();
  run.sim.StepSeconds(0.05);
  std::vector<std::string> events;
  // The listener prefixes its own sign to the amount it is given. The expected "-30" therefore
  // means that a positive 30 arrived, since a raw -30 would read "--30".
  engine::Subscription added = run.Hub().CoinAdded().Subscribe([&](float coins) {
    events.push_back("+" + std::to_string(static_cast<int>(coins)));
    EXPECT_FALSE(run.store->HasPendingChanges()) << "durable before anyone hears of it";
  });
  engine::Subscription removed =
      run.Hub().CoinRemoved().Subscribe([&](float coins) { events.push_back("-" + std::to_string(static_cast<int>(coins))); });
  // From 100, AddCoin(-50) leads to 150 and RemoveCoin(-30) to 120: the method called sets the
  // direction, and the sign of the argument is dropped.
  PlayerData::SetCurrencyAmount(100.0f);
  run.Hub().AddCoin(-50.0f);
  EXPECT_EQ(run.store->GetFloat("CurrencyAmount"), 150.0f);
  run.Hub().RemoveCoin(-30.0f);
  EXPECT_EQ(run.store->GetFloat("CurrencyAmount"), 120.0f);
  EXPECT_FALSE(run.store->HasPendingChanges());
  EXPECT_EQ(events, (std::vector<std::string>{"+50", "-30"}));
}

/// A match prepared on the content field at level 2, so it carries an obstacle.
class GameControllerBookingTest : public testing_support::PreparedFieldTest {
 protected:
  // The level has to be set before PrepareMatch, because the match is built for the level found at
  // that moment; the obstacle tests rely on level 2.
  GameControllerBookingTest() {
    PlayerData::SetLevel(2);
    PrepareMatch();
  }

  // Works on a copy, so the prepared match keeps its own statistics and one match can be booked
  // several times with different results. It needs a match in the scene, which the constructor has
  // seen to.
  MatchStatistics Result(MatchResultType result) const {
    MatchStatistics statistics = content.scene->Match()->MatchStatistics();
    statistics.MatchResult = result;
    return statistics;
  }

  GameController& Hub() { return content.run.Hub(); }
};

// The win is the second of the two that world 1 needs, so the count goes from 1 to 2, the world
// moves to 2 and the count starts again at 0. The starting values all differ from what the booking
// should leave, so a counter that was never touched would show.
TEST_F(GameControllerBookingTest, AWorldCompletingWinIsBookedInOrderAndItsCoinsParkedInTheSameSave) {
  PlayerData::SetWorld(1);
  PlayerData::SetWinCountAtCurrentWorld(1);  // world 1 needs 2 wins
  PlayerData::SetCurrentWinStreak(4);
  PlayerData::SetQuestWinStreak(2);
  PlayerData::SetConsecutiveLoseCount(3);
  PlayerData::LastObstacleIds().Add("met earlier");
  const std::string fieldId = field->GetGameObject().GetComponent<UniqueId>()->Id();
  // With an obstacle in the match, the empty list checked at the end proves more than that "met
  // earlier" was cleared: the obstacle just played must not be added after the clearing either.
  ASSERT_NE(content.scene->Obstacle(), nullptr);

  std::vector<std::string> order;
  // Captures the data as it stands while the world changes. Streak 4 and level 2 in the expected
  // text show that the world is raised before the streak becomes 5 and the level becomes 3.
  engine::Subscription world = Qelvane::Plugins::QelStats::FindStat(&PlayerData::Stats(), "World").Changed().Subscribe([&] {
    order.push_back("world up: streak " + std::to_string(PlayerData::CurrentWinStreak()) + ", level " +
                    std::to_string(PlayerData::Level()));
  });
  engine::Subscription finished = Hub().MatchFinished().Subscribe([&](const MatchStatistics&) {
    order.push_back("finished: level " + std::to_string(PlayerData::Level()));
    EXPECT_FALSE(content.run.store->HasPendingChanges()) << "the booking is saved before it is announced";
  });
  Hub().OnCelebrationEnd(Result(MatchResultType::Win));

  EXPECT_EQ(order, (std::vector<std::string>{"world up: streak 4, level 2", "finished: level 3"}));
  EXPECT_EQ(PlayerData::World(), 2);
  EXPECT_EQ(PlayerData::WinCountAtCurrentWorld(), 0);
  EXPECT_EQ(PlayerData::CurrentWinStreak(), 5);
  EXPECT_EQ(PlayerData::QuestWinStreak(), 3);
  EXPECT_EQ(PlayerData::ConsecutiveLoseCount(), 0);
  EXPECT_EQ(PlayerData::Level(), 3);
  EXPECT_EQ(PlayerData::LastWorldId(), fieldId);
  EXPECT_EQ(PlayerData::LastObstacleIds().Count(), 0) << "a new world has met no obstacle";
  // The reward is computed for the level reached by this win, not for level 2 at which it was
  // played, which would have given 116.
  EXPECT_EQ(content.run.store->GetFloat("CoinReward"), 126.0f) << "the level-3 win reward waits for its payment";
  EXPECT_EQ(content.run.store->GetInt("Level"), 3);
}

// A level-up's unlocks save as the level changes: inside the booking that save waits, so a kill at that moment
// never keeps the new level without the win's parked coins.
TEST_F(GameControllerBookingTest, WhatALevelUpSavesLandsInTheBookingsOneSave) {
  // Taken after the fixture's own saves, so the later difference counts only what the booking
  // writes.
  const int flushes = content.run.store->FlushCount();
  bool levelSeenUnsaved = false;
  // Stands in for an unlock that saves on the level change. SaveNow is called while the booking is
  // still open, and right after it the store still holds the old level although PlayerData already
  // gives the new one.
  engine::Subscription level = Qelvane::Plugins::QelStats::FindStat(&PlayerData::Stats(), "Level").Changed().Subscribe([&] {
    Qelvane::Plugins::QelStats::SaveBatch::SaveNow();
    levelSeenUnsaved = content.run.store->GetInt("Level") != PlayerData::Level();
  });
  Hub().OnCelebrationEnd(Result(MatchResultType::Win));
  EXPECT_TRUE(levelSeenUnsaved) << "the level listener's save waits for the booking";
  // One flush more, although both the listener and the booking asked for a save: the two requests
  // end in a single write that carries level and coins together.
  EXPECT_EQ(content.run.store->FlushCount(), flushes + 1);
  EXPECT_EQ(content.run.store->GetInt("Level"), 3);
  EXPECT_EQ(content.run.store->GetFloat("CoinReward"), 126.0f);
}

TEST_F(GameControllerBookingTest, AWinInsideAWorldRemembersItsObstacleAndALossCountsOnlyTheLossStreak) {
  PlayerData::SetWorld(1);
  // World 1 needs two wins, so starting from 0 this win leaves the world unfinished, and the
  // obstacle list is added to where completing the world would have cleared it.
  PlayerData::SetWinCountAtCurrentWorld(0);
  const std::string obstacleId = content.scene->Obstacle()->GetComponent<UniqueId>()->Id();
  Hub().OnCelebrationEnd(Result(MatchResultType::Win));
  EXPECT_EQ(PlayerData::WinCountAtCurrentWorld(), 1);
  EXPECT_EQ(PlayerData::LastObstacleIds().Items(), std::vector<std::string>{obstacleId});

  // Booked on top of the win, so the streak of 1, level 3 and the 126 coins are the values the win
  // left behind. Only the two consecutive counters are expected to move.
  Hub().OnCelebrationEnd(Result(MatchResultType::Lose));
  EXPECT_EQ(PlayerData::ConsecutiveLoseCount(), 1);
  EXPECT_EQ(PlayerData::ConsecutiveWinCount(), 0);
  EXPECT_EQ(PlayerData::CurrentWinStreak(), 1) << "kept until the player leaves the result panel";
  EXPECT_EQ(PlayerData::Level(), 3);
  EXPECT_EQ(content.run.store->GetFloat("CoinReward"), 126.0f) << "a loss parks nothing";
}

TEST_F(GameControllerBookingTest, ARateTheAppPromptIsDueOnceTheConfiguredWorldIsCompleted) {
  // Setting the world is enough to trigger the check; no match is booked. Completing world 3 means
  // entering world 4, which is not due yet, and entering world 5 is. The flag is cleared first in
  // each round so that an earlier answer cannot leak in.
  for (const auto& [completedWorld, due] : {std::pair{3, false}, std::pair{4, true}}) {
    PlayerData::SetShowRateUs(false);
    PlayerData::SetWorld(completedWorld + 1);
    EXPECT_EQ(PlayerData::ShowRateUs(), due) << "world " << completedWorld << " completed";
  }
  // The last round left the flag on, so it has to be cleared before the lasting effect of
  // RateUsDisplayed can be seen.
  PlayerData::SetShowRateUs(false);
  PlayerData::SetRateUsDisplayed(true);
  PlayerData::SetWorld(9);
  EXPECT_FALSE(PlayerData::ShowRateUs()) << "never again once shown";
}

TEST(GameControllerQualityTest, EachTunerQualityGivesItsClassAndAShareOfTheInitialScreen) {
  testing_support::PlayerDataRun run;
  // Round numbers keep the shares easy to read: quality 2 gives about 733 by 1467. The size must
  // be in place before the handshake below, which is when the tuner records it.
  engine::Screen::SetResolution(1000, 2000);
  run.BringUp();
  // Tuning starts with the handshake and takes the screen size then as its initial size.
  ASSERT_TRUE(Qelvane::Plugins::QelGameMaster::QelGm::CompleteHandshake(
      engine::json::Parse(R"({"playerId":7,"gameSettings":"{\"liveTuneEnabled\":true}"})").value->AsObject()));
  run.sim.StepSeconds(0.05);
  const auto* tuner = Qelvane::Plugins::QelGameMaster::QelGm::LiveTune();
  ASSERT_EQ(tuner->InitialWidth(), 1000);
  using Level = GameConfig::QualityLevel;
  // Qualities 1 to 3 are Low, 4 to 8 Medium, 9 and 10 High, and the share starts lower again at
  // each change of class. It is taken from the initial size and not from the current one: quality
  // 4 after quality 3 gives a width of 600, whereas 60 percent of the 867 then on screen would be
  // 520.
  const struct {
    int quality;
    Level level;
    double percentage;
  } cases[] = {{1, Level::Low, 0.60},     {2, Level::Low, 0.7333},   {3, Level::Low, 0.8667},
               {4, Level::Medium, 0.60},  {5, Level::Medium, 0.68},  {6, Level::Medium, 0.76},
               {7, Level::Medium, 0.84},  {8, Level::Medium, 0.92},  {9, Level::High, 0.90},
               {10, Level::High, 1.00}};
  for (const auto& c : cases) {
    run.Hub().OnQualitySettingsApplied(c.quality);
    EXPECT_EQ(run.Hub().QualityLevel(), c.level) << "quality " << c.quality;
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), static_cast<int>(c.level)) << "quality " << c.quality;
    // The tolerance of one pixel takes in the rounding to whole pixels, for instance 733.3 at
    // quality 2.
    EXPECT_NEAR(engine::Screen::Width(), tuner->InitialWidth() * c.percentage, 1.0) << "quality " << c.quality;
    EXPECT_NEAR(engine::Screen::Height(), tuner->InitialHeight() * c.percentage, 1.0) << "quality " << c.quality;
  }
}

TEST_F(GameControllerBookingTest, ALossResetsTheStreakOnLeavingTheResultPanelUnlessAVideoEndedAfterAWinInTheWorld) {
  using Game::Scripts::Views::Panels::GameOverPanel;
  using Qelvane::Plugins::QelAd::AdFormat;
  using Qelvane::Plugins::QelAd::AdUserResult;
  using Qelvane::Plugins::QelAd::QelAd;
  enum class Video { None, Watched, Aborted, Interstitial };
  enum class Way { Home, Continue, Quit };
  // The streak is kept only if three things come together: at least one win in the current world,
  // a rewarded video that ended, whether watched or aborted, and leaving by Home or Continue. An
  // interstitial does not count even when watched, and quitting the app resets the streak in spite
  // of a watched video.
  const struct {
    int winsInWorld;
    Video video;
    Way way;
    bool reset;
  } cases[] = {
      {0, Video::None, Way::Home, true},          {0, Video::Watched, Way::Home, true},
      {0, Video::None, Way::Continue, true},      {1, Video::None, Way::Continue, true},
      {1, Video::Watched, Way::Continue, false},  {1, Video::Aborted, Way::Home, false},
      {1, Video::Interstitial, Way::Home, true},  {1, Video::Watched, Way::Quit, true},
      {0, Video::None, Way::Quit, true},          {2, Video::None, Way::Quit, true},
  };
  int lost = 0;
  engine::Subscription streakLost = Hub().StreakLost().Subscribe([&] { ++lost; });
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.winsInWorld) + " wins, video " + std::to_string(static_cast<int>(c.video)) +
                 ", way " + std::to_string(static_cast<int>(c.way)));
    PlayerData::SetWorld(5);  // five wins complete it, so the cases' wins never do
    PlayerData::SetWinCountAtCurrentWorld(c.winsInWorld);
    PlayerData::SetCurrentWinStreak(3);
    PlayerData::SetQuestWinStreak(3);
    lost = 0;
    // Booking the loss leaves both streaks at 3; it is the way out of the panel, taken further
    // down, that may reset them.
    Hub().OnCelebrationEnd(Result(MatchResultType::Lose));
    engine::GameObject* object = engine::GameObject::Create("GameOverPanel");
    object->SetActive(false);
    auto* panel = object->AddComponent<GameOverPanel>();
    MatchStatistics statistics;
    statistics.MatchResult = MatchResultType::Lose;
    const std::shared_ptr<Qelvane::Plugins::QelNavigation::Models::PanelParams> request =
        std::make_shared<Game::Scripts::Models::GameOverPanelParams>(statistics, 0, 5, 3, 0.0f, 0);
    // The panel is opened before the video result is raised, as in play, where the video is
    // offered from the open panel.
    panel->Open(request);
    switch (c.video) {
      case Video::None: break;
      case Video::Watched: QelAd::RaiseAdFinished(AdFormat::RewardedVideo, "Default", AdUserResult::Watched); break;
      case Video::Aborted: QelAd::RaiseAdFinished(AdFormat::RewardedVideo, "Default", AdUserResult::Aborted); break;
      case Video::Interstitial: QelAd::RaiseAdFinished(AdFormat::Interstitial, "Default", AdUserResult::Watched); break;
    }
    switch (c.way) {
      case Way::Home: panel->OnHomeButtonClicked(); break;
      case Way::Continue: panel->OnContinueButtonClicked(); break;
      case Way::Quit: content.run.sim.engine.DispatchQuit(); break;
    }
    // Gives the chosen way half a second to run through before the streaks are read.
    content.run.sim.StepSeconds(0.5);
    EXPECT_EQ(PlayerData::CurrentWinStreak(), c.reset ? 0 : 3);
    EXPECT_EQ(PlayerData::QuestWinStreak(), c.reset ? 0 : 3);
    EXPECT_EQ(lost, c.reset ? 1 : 0) << "reset exactly once";
    panel->Close();
    engine::Object::Destroy(object);
    content.run.sim.StepFrames(1);
    // The Quit cases set this static flag, and nothing in the loop clears it otherwise, so the
    // next case and later tests would run as if the app were closing.
    Game::Scripts::Controllers::GameController::Terminating = false;
  }
}

TEST_F(GameControllerBookingTest, AFailureInsideContinueIsLoggedAndTheWayHomeIsTakenInstead) {
  testing_support::LogRecorder recorder;
  int prepared = 0;
  int started = 0;
  // The counter goes up before the throw, so the failed preparation is counted as well. Only the
  // first call throws, which lets the way home prepare its match: 1 failed plus 1 good makes the 2
  // expected below.
  engine::Subscription preparing = content.scene->MatchPrepared().Subscribe([&] {
    if (++prepared == 1) throw std::runtime_error("the field would not build");
  });
  engine::Subscription starting =
      Game::Scripts::Controllers::MatchController::MatchStarted().Subscribe([&] { ++started; });
  // Taken before the click, because the queue may already hold entries and only the one added by
  // the way home matters.
  const int waiting = Game::Scripts::Controllers::PanelQueueController::Instance().Waiting().Count();
  Hub().OnContinueButtonClicked();
  EXPECT_TRUE(recorder.Contains(engine::LogType::Error, "CRASH!!!!!! the field would not build"));
  EXPECT_EQ(started, 0) << "the broken match is not started";
  EXPECT_EQ(prepared, 2) << "the way home prepares the next match";
  EXPECT_EQ(Game::Scripts::Controllers::PanelQueueController::Instance().Waiting().Count(), waiting + 1)
      << "and asks for the main menu";
}

TEST_F(GameControllerBookingTest, TheShopShortcutDropsTheResultPanelWaysAndPreparesAFreshMatchAsHomeDoes) {
  using Game::Scripts::Controllers::MatchController;
  using Game::Scripts::Models::GameState;
  using Game::Scripts::Views::Panels::GameOverPanel;
  Hub().OnCelebrationEnd(Result(MatchResultType::Win));
  // Puts the match into its ended state, so that Playing after the shortcut can only come from a
  // newly prepared match.
  content.scene->Match()->SetState(GameState::Over);
  int prepared = 0;
  engine::Subscription preparing = content.scene->MatchPrepared().Subscribe([&] { ++prepared; });

  Hub().OnShopButtonClicked(Game::Scripts::Models::CustomizationTypes::Ball);
  EXPECT_EQ(prepared, 1);
  EXPECT_EQ(content.scene->Match()->State(), GameState::Playing) << "the ended match is replaced";

  // One Home answer is left, from the new match, so Home prepares one more match and not two.
  engine::GameObject* object = engine::GameObject::Create("GameOverPanel");
  object->SetActive(false);
  auto* panel = object->AddComponent<GameOverPanel>();
  // If the answers of the ended match were still registered, this click would prepare a match for
  // them too and the count would reach 3.
  panel->OnHomeButtonClicked();
  content.run.sim.StepSeconds(0.5);
  EXPECT_EQ(prepared, 2);

  int started = 0;
  engine::Subscription starting = MatchController::MatchStarted().Subscribe([&] { ++started; });
  Hub().StartGame();
  EXPECT_EQ(started, 1);
  EXPECT_EQ(content.scene->Match()->State(), GameState::Playing);
  // The running flag is static and would still be set when the next test begins.
  MatchController::SetMatchRunning(false);
}

TEST(GameControllerSessionTest, ASessionOfMatchesInARowEndsOnceWhenTheMainMenuOpens) {
  testing_support::PlayerDataRun run;
  run.BringUp();
  run.sim.StepSeconds(0.05);
  engine::tween::TweenManager tweens{run.sim.engine};
  nav_test::Screens screens = nav_test::BuildScreens({.panels = {"MainMenuPanel", "InGamePanel"}});
  run.sim.StepFrames(2);
  int completed = 0;
  engine::Subscription token = GameController::SessionCompleted().Subscribe([&] { ++completed; });
  using Qelvane::Plugins::QelNavigation::Models::NavigationType;
  using Qelvane::Plugins::QelNavigation::Models::PanelTransitionType;
  // Goes through the navigation queue without a transition, then steps half a second so that the
  // panel is open and its listeners have run before the next line.
  auto open = [&](const char* panel) {
    screens.panels->ChangePanel(panel, NavigationType::Queue, PanelTransitionType::None);
    run.sim.StepSeconds(0.5);
  };
  open("MainMenuPanel");
  EXPECT_EQ(completed, 0) << "no session yet";
  run.Hub().StartSession();
  open("InGamePanel");
  // A second start while the session is running neither ends it nor opens another, so the
  // completed count at the end stays at 1.
  run.Hub().StartSession();  // the next match of the same session
  EXPECT_TRUE(run.Hub().IsInSession());
  open("MainMenuPanel");
  open("InGamePanel");
  // By now the session has ended, and no StartSession came in between, so this opening of the main
  // menu must not count again.
  open("MainMenuPanel");
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(run.Hub().IsInSession());
}

TEST(GameControllerBarTest, AFilledBarReshufflesTheFieldsEachTimeTheWorldsHaveRunThroughThemAll) {
  testing_support::PlayerDataRun run;
  run.BringUp();
  run.sim.StepSeconds(0.05);
  auto* scene =
      engine::GameObject::Create("SceneController")->AddComponent<Game::Scripts::Controllers::SceneController>();
  for (const char* id : {"f1", "f2", "f3", "f4"}) scene->Fields.push_back(testing_support::BareField(id));
  const std::vector<std::string> authored{"f1", "f2", "f3", "f4"};
  PlayerData::SetLevel(12);
  // With four fields the reshuffle comes when world - 1 is a multiple of 4 above zero: worlds 5, 9
  // and 13 give 4, 8 and 12. World 1 gives 0 and keeps the authored order, as do worlds 4 and 6.
  for (const auto& [world, reshuffled] : {std::pair{1, false}, std::pair{4, false}, std::pair{5, true},
                                          std::pair{6, false}, std::pair{9, true}, std::pair{13, true}}) {
    // The authored order is restored for each world, since the expected order is a shuffle of that
    // and not of the previous result.
    std::vector<Game::Scripts::Controllers::IdentifiedTemplate> fields;
    for (const std::string& id : authored) fields.push_back(testing_support::BareField(id));
    scene->Fields = fields;
    PlayerData::SetWorld(world);
    run.Hub().OnBarFilled();
    std::vector<std::string> order;
    for (const auto& field : scene->Fields) order.push_back(field.Id);
    std::vector<std::string> expected = authored;
    // The second argument equals the level set above. The same list and the same 12 give the same
    // order, so the shuffled result can be predicted exactly.
    if (reshuffled) Game::Scripts::Helpers::CollectionUtility::Shuffle(expected, 12);
    EXPECT_EQ(order, expected) << "world " << world;
  }
}

}  // namespace
