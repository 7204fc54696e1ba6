/*
 * Checks the hub's own rules: wins needed per world, opponent draws, starting a match, and the
 * order in which the game comes up. TestHub replaces the two sources of opponents with counted
 * draws and lets a test decide when the root counts as initialised. GameControllerTest runs that
 * hub alone on a simulated engine, while the start and bring-up tests use the real hub with a
 * scene and stored player data. Many checks read the recorded log, since the hub reports an error
 * and carries on where it cannot do as asked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameBaseController.h"
#include "core/models/PlayerData.h"
#include "engine/core/GameObject.h"
#include "flow/GameController.h"
#include "flow/MatchController.h"
#include "flow/SceneController.h"
#include "tests/support/AdStage.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/PlayerDataRun.h"
#include "tests/support/PreparedFieldTest.h"
#include "tests/support/SimulatedEngine.h"
#include "engine/core/Template.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "flow/DifficultyController.h"
#include "flow/MatchEndPanelController.h"
#include "flow/GameOverPanelParams.h"
#include "gameplay/field/GameFieldBehaviour.h"
#include "services/ads/AdController.h"

namespace {

using engine::LogType;
using Game::Scripts::Controllers::GameController;
using Game::Scripts::Controllers::MatchController;

using Game::Scripts::Models::TeamData;

/// The hub with the root's initialisation in the test's hands; its opponent draws are counted and, while
/// equalDraws lasts, every draw gives the same team.
class TestHub : public GameController {
 public:
  void DeclareInitialized() { SetIsInitialized(true); }

  // The two overrides differ only in the counter they pass on, so a test can tell compared draws
  // from random ones. The returned function captures this and must not outlive the hub.
  TeamDataFetch TeamDataFetchAction() const override {
    return [this] { return Draw(primaryDraws); };
  }
  TeamDataFetch TeamDataFetchActionFallback() const override {
    return [this] { return Draw(fallbackDraws); };
  }

  /// Draws (of either kind) that still give the twin; later ones give a distinct team.
  mutable int equalDraws = 1000;
  // Mutable because the overrides, and Draw behind them, are const and still have to count.
  mutable int primaryDraws = 0;
  mutable int fallbackDraws = 0;

 private:
  // The counter goes up first, so the number in a distinct name is the total of draws so far and
  // no two such names agree. With equalDraws at 1 the first draw gives "twin" and the second
  // "other 2".
  TeamData Draw(int& counter) const {
    ++counter;
    TeamData team;
    team.Name = equalDraws-- > 0 ? "twin" : "other " + std::to_string(primaryDraws + fallbackDraws);
    return team;
  }
};

std::vector<int> WinsForWorlds(const GameController& hub, const std::vector<int>& worlds) {
  std::vector<int> wins;
  for (int world : worlds) wins.push_back(hub.GetRequiredWinCountForWorld(world));
  return wins;
}

class GameControllerTest : public ::testing::Test {
 protected:
  // Runs after the members are built, so the engine already exists when the hub's object is
  // created. Nothing starts the root here, which leaves the hub uninitialised until a test
  // declares it.
  GameControllerTest() { hub = engine::GameObject::Create("GameController")->AddComponent<TestHub>(); }

  testing_support::LogRecorder recorder;
  testing_support::SimulatedEngine sim;
  TestHub* hub = nullptr;
};

TEST_F(GameControllerTest, TheBuiltInTableHoldsUntilTheRootIsInitialisedAndThenTheConfiguredTextApplies) {
  const std::vector<int> worlds{-5, 0, 1, 2, 3, 4, 5, 6, 29, 30, 59, 60, 1000};
  // The built-in table needs 4 wins below world 30, 6 from 30 to 59 and 8 from 60 on. After
  // initialisation the configured text gives 2, 3 and 4 for worlds 1 to 3 and 5 from world 4.
  // Worlds below the first entry, even negative ones, take the first entry's value.
  EXPECT_EQ(WinsForWorlds(*hub, worlds), (std::vector<int>{4, 4, 4, 4, 4, 4, 4, 4, 4, 6, 6, 8, 8}));
  hub->DeclareInitialized();
  EXPECT_EQ(WinsForWorlds(*hub, worlds), (std::vector<int>{2, 2, 2, 3, 4, 5, 5, 5, 5, 5, 5, 5, 5}));
  EXPECT_FALSE(recorder.Contains(LogType::Error, "Required Win Thresholds"));
}

TEST_F(GameControllerTest, ATextThatDoesNotParseAsAWholeKeepsTheTableWithAnErrorLine) {
  // Most of these begin with a valid 1:2, so the 4 wins still expected for world 1 show that no
  // part of a broken text is applied. The last number does not fit a 32-bit int.
  for (const char* text : {"1:2, 2:3,", "1:2, 2-3", "1:2, x:3", "1:2, 2:", "", "1:2,,2:3", "1:99999999999"}) {
    // Cleared for each text, so the single error line counted below belongs to this one.
    recorder.Clear();
    hub->InitializeRequiredWinThresholds(text);
    EXPECT_EQ(WinsForWorlds(*hub, {1, 30, 60}), (std::vector<int>{4, 6, 8})) << "'" << text << "'";
    EXPECT_EQ(recorder.Count(LogType::Error,
                             "Required Win Thresholds cannot be updated from Remote Settings, Using the defaults."),
              1)
        << "'" << text << "'";
  }
}

TEST_F(GameControllerTest, BlanksAnywhereAreIgnoredAndSignedNumbersRead) {
  hub->InitializeRequiredWinThresholds(" 1 : 3 ,\t10:+7 , 20 :\n9 ");
  // An entry holds from its world up to the next one: world 9 still needs the 3 of entry 1, world
  // 19 the 7 of entry 10, and world 500 the 9 of the last entry.
  EXPECT_EQ(WinsForWorlds(*hub, {0, 1, 9, 10, 19, 20, 500}), (std::vector<int>{3, 3, 3, 7, 7, 9, 9}));
}

TEST_F(GameControllerTest, ASinglePairAppliesToEveryWorld) {
  // World 1 lies below the only entry and still gets its value, as there is no fall back to the
  // built-in table.
  hub->InitializeRequiredWinThresholds("5:3");
  EXPECT_EQ(WinsForWorlds(*hub, {1, 5, 80}), (std::vector<int>{3, 3, 3}));
}

TEST_F(GameControllerTest, InstanceFindsTheSceneHub) { EXPECT_EQ(GameController::Instance(), hub); }

TEST(GameControllerWithoutHubTest, InstanceLogsOnEveryReadWhileTheSceneHasNoHub) {
  testing_support::LogRecorder recorder;
  testing_support::SimulatedEngine sim;
  EXPECT_EQ(GameController::Instance(), nullptr);
  // The second read must search and log again, so a failed lookup is not remembered and a hub
  // added later could still be found.
  EXPECT_EQ(GameController::Instance(), nullptr);
  EXPECT_EQ(recorder.Count(LogType::Error,
                           "An instance of Game::Scripts::Controllers::GameController is needed in the "
                           "scene, but there is none."),
            2);
}

TEST_F(GameControllerTest, TheQuitSetsTerminatingBeforeTheRootAnnouncesIt) {
  std::vector<bool> terminatingAtQuit;
  // Records the flag at the moment of the announcement. Reading it after DispatchQuit would not
  // show which of the two came first.
  auto quit = Qelvane::Controllers::GameBaseController::ApplicationQuit().Subscribe(
      [&] { terminatingAtQuit.push_back(GameController::Terminating); });
  EXPECT_FALSE(GameController::Terminating);
  sim.engine.DispatchQuit();
  EXPECT_EQ(terminatingAtQuit, (std::vector<bool>{true}));
}

class GameControllerStartTest : public testing_support::PreparedFieldTest {
 protected:
  // StartGame leaves the static running flag set, and a destructor clears it even when an
  // assertion ends the test early.
  ~GameControllerStartTest() override { MatchController::SetMatchRunning(false); }

  testing_support::LogRecorder recorder;
};

TEST_F(GameControllerStartTest, StartGameKicksOffThePreparedMatch) {
  PrepareMatch();
  int started = 0;
  auto token = MatchController::MatchStarted().Subscribe([&] { ++started; });
  content.run.Hub().StartGame();
  EXPECT_EQ(started, 1);
  EXPECT_TRUE(MatchController::IsMatchRunning());
  EXPECT_EQ(content.scene->Match()->State(), Game::Scripts::Models::GameState::Playing);
}

TEST_F(GameControllerStartTest, StartGameWithoutAPreparedMatchStartsNothingAndSaysSo) {
  int started = 0;
  auto token = MatchController::MatchStarted().Subscribe([&] { ++started; });
  // PrepareMatch is deliberately not called in this test, so the fixture has no match to start.
  content.run.Hub().StartGame();
  EXPECT_EQ(started, 0);
  EXPECT_FALSE(MatchController::IsMatchRunning());
  EXPECT_EQ(recorder.Count(LogType::Error, "GameController: there is no prepared match to start."), 1);
}

TEST(GameControllerCoinsTest, AddedCoinsCountByMagnitudeAndAreAnnounced) {
  using Game::Scripts::Models::PlayerData;
  testing_support::PlayerDataRun run;
  run.BringUp();
  std::vector<float> added;
  engine::Subscription token = run.Hub().CoinAdded().Subscribe([&added](float coins) { added.push_back(coins); });
  PlayerData::SetCurrencyAmount(100.0f);
  run.Hub().AddCoin(25.0f);
  run.Hub().AddCoin(-10.0f);
  // 100 + 25 + 10: the -10 counts as 10, and the listener too is told 10.
  EXPECT_FLOAT_EQ(PlayerData::CurrencyAmount(), 135.0f) << "a negative amount adds, never charges";
  EXPECT_EQ(added, (std::vector<float>{25.0f, 10.0f}));
}

TEST_F(GameControllerTest, TheSecondOpponentIsRedrawnWhileEqualFirstComparedThenByTheRandomDraw) {
  // equalDraws is the number of twins handed out before the names differ. With 6, the draws for
  // bot 1 and bot 2 and four redraws are twins, and the fifth redraw, the seventh draw in all,
  // differs. With 105, all 103 compared draws and two fallback draws are twins, and the third
  // fallback draw differs. With 1000 the twins outlast both limits, so the lineup is returned with
  // equal opponents instead of looping on.
  const struct {
    int equalDraws;
    int primary;
    int fallback;
    bool distinct;
  } cases[] = {
      {1, 2, 0, true},              // bot 1, then a distinct bot 2
      {6, 7, 0, true},              // five redraws
      {102, 103, 0, true},          // the 101st compared redraw is distinct
      {105, 103, 3, true},          // the third fallback draw is distinct
      {1000, 103, 101, false},      // every draw equal: 1 + 1 + 101 compared draws, then 101 fallback draws
  };
  for (const auto& c : cases) {
    hub->equalDraws = c.equalDraws;
    // The same hub serves every case, so its counters start again each time.
    hub->primaryDraws = hub->fallbackDraws = 0;
    const auto [player, bot1, bot2] = hub->RandomMatchLineup();
    EXPECT_EQ(hub->primaryDraws, c.primary) << c.equalDraws;
    EXPECT_EQ(hub->fallbackDraws, c.fallback) << c.equalDraws;
    EXPECT_EQ(bot1 != bot2, c.distinct) << c.equalDraws;
    EXPECT_EQ(hub->CurrentMatchMode(), Game::Scripts::Controllers::LineupMode::RandomMatchLineup);
  }
}

TEST_F(GameControllerTest, ARematchKeepsThePreparedTeamsAndAnInstalledLineupIsUsedByPrepareMatch) {
  TeamData a, b, c;
  a.Name = "a";
  b.Name = "b";
  c.Name = "c";
  hub->PrepareMatch([&] { return GameController::Lineup{a, b, c}; });
  EXPECT_EQ(hub->Bot1TeamData().Name, "b");
  // The lineup is asked for inside PrepareMatch, at which time the hub still holds the teams of
  // the match before.
  hub->PrepareMatch([this] { return hub->RematchLineup(); });
  EXPECT_EQ(hub->PlayerTeamData().Name, "a");
  EXPECT_EQ(hub->Bot1TeamData().Name, "b");
  EXPECT_EQ(hub->Bot2TeamData().Name, "c");
  EXPECT_EQ(hub->CurrentMatchMode(), Game::Scripts::Controllers::LineupMode::RematchLineup);
}

/// A field template with the shooters' slots the hub's bring-up needs: none, so the match is built empty.
Game::Scripts::Controllers::IdentifiedTemplate BareField() {
  return {"bare", std::make_shared<const engine::Template>("bare", [](engine::GameObject& root) {
            root.AddComponent<Game::Scripts::Behaviours::Field::GameFieldBehaviour>();
          })};
}

TEST(GameControllerBringUpTest, TheGameComesUpInItsOrderAndAPendingCoinRewardIsPaidOnceAtTheEnd) {
  using Game::Scripts::Controllers::DifficultyController;
  using Game::Scripts::Controllers::MatchEndPanelController;
  using Game::Scripts::Models::PlayerData;
  testing_support::PlayerDataRun run;
  // Both amounts go into the store before BringUp, as if an earlier run had ended with 40 coins
  // booked but unpaid. Paying them onto the 10 gives the 50 checked at the end.
  run.store->SetFloat("CoinReward", 40.0f);
  run.store->SetFloat("CurrencyAmount", 10.0f);
  auto* scene = engine::GameObject::Create("SceneController")->AddComponent<Game::Scripts::Controllers::SceneController>();
  scene->Fields.push_back(BareField());
  // One end screen is registered before start-up, and the banner listener is expected to find none
  // waiting, so start-up has to drop it first.
  MatchEndPanelController::Instance().Register(
      std::make_shared<Game::Scripts::Models::GameOverPanelParams>(Game::Scripts::Models::MatchStatistics{}, 0, 1, 1,
                                                                    0.0f, 0));

  std::vector<std::string> order;
  testing_support::AdStage ads{run.sim};
  ads.CreateAdObject();
  // Notes the state of the game at the moment the banner is requested. Needing 2 wins in world 1
  // instead of the built-in 4 shows that the configured table is already in force. The difficulty
  // is multiplied by ten and cut to a whole number, so 5 stands for a value from 0.5 to just under
  // 0.6.
  auto banner = ads.Policy().Requested().Subscribe(
      [&](Qelvane::Plugins::QelAd::AdFormat format, std::string) {
        if (format != Qelvane::Plugins::QelAd::AdFormat::Banner) return;
        order.push_back("banner; world 1 needs " + std::to_string(run.Hub().GetRequiredWinCountForWorld(1)) +
                        " wins, difficulty " +
                        std::to_string(static_cast<int>(DifficultyController::Instance().CalculateDifficulty() * 10)) +
                        ", end screens waiting " +
                        std::to_string(MatchEndPanelController::Instance().Waiting().Count()));
      });
  // Subscribed before BringUp, so a match prepared too early would appear in the order and fail
  // the check that it is empty.
  auto prepared = scene->MatchPrepared().Subscribe([&] { order.push_back("match prepared"); });
  std::vector<float> paid;
  run.BringUp();
  // Still in time after BringUp, because the reward is paid only while the engine is stepped
  // below.
  auto coins = run.Hub().CoinAdded().Subscribe([&](float amount) {
    order.push_back("coins");
    paid.push_back(amount);
    EXPECT_FALSE(run.store->HasPendingChanges()) << "coins and the cleared reward are saved together";
  });
  EXPECT_TRUE(order.empty()) << "nothing before the root is initialised";
  run.sim.StepSeconds(0.5);
  EXPECT_EQ(order, (std::vector<std::string>{"banner; world 1 needs 2 wins, difficulty 5, end screens waiting 0",
                                             "match prepared", "coins"}));
  // A single entry shows that the reward is paid once; the store and PlayerData must then both
  // give 0, so that the next start has nothing left to pay.
  EXPECT_EQ(paid, std::vector<float>{40.0f});
  EXPECT_EQ(run.store->GetFloat("CurrencyAmount"), 50.0f);
  EXPECT_EQ(run.store->GetFloat("CoinReward"), 0.0f);
  EXPECT_EQ(PlayerData::CoinReward(), 0.0f);
}

}  // namespace
