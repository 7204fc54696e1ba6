#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameBaseController.h"
#include "core/models/PlayerData.h"
#include "engine/core/GameObject.h"
#include "flow/GameController.h"
#include "flow/MatchController.h"
#include "flow/SceneController.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/PlayerDataRun.h"
#include "tests/support/PreparedFieldTest.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using engine::LogType;
using Game::Scripts::Controllers::GameController;
using Game::Scripts::Controllers::MatchController;

/// The hub with the root's initialisation in the test's hands.
class TestHub : public GameController {
 public:
  void DeclareInitialized() { SetIsInitialized(true); }
};

std::vector<int> WinsForWorlds(const GameController& hub, const std::vector<int>& worlds) {
  std::vector<int> wins;
  for (int world : worlds) wins.push_back(hub.GetRequiredWinCountForWorld(world));
  return wins;
}

class GameControllerTest : public ::testing::Test {
 protected:
  GameControllerTest() { hub = engine::GameObject::Create("GameController")->AddComponent<TestHub>(); }

  testing_support::LogRecorder recorder;
  testing_support::SimulatedEngine sim;
  TestHub* hub = nullptr;
};

TEST_F(GameControllerTest, TheBuiltInTableHoldsUntilTheRootIsInitialisedAndThenTheConfiguredTextApplies) {
  const std::vector<int> worlds{-5, 0, 1, 2, 3, 4, 5, 6, 29, 30, 59, 60, 1000};
  EXPECT_EQ(WinsForWorlds(*hub, worlds), (std::vector<int>{4, 4, 4, 4, 4, 4, 4, 4, 4, 6, 6, 8, 8}));
  hub->DeclareInitialized();
  EXPECT_EQ(WinsForWorlds(*hub, worlds), (std::vector<int>{2, 2, 2, 3, 4, 5, 5, 5, 5, 5, 5, 5, 5}));
  EXPECT_FALSE(recorder.Contains(LogType::Error, "Required Win Thresholds"));
}

TEST_F(GameControllerTest, ATextThatDoesNotParseAsAWholeKeepsTheTableWithAnErrorLine) {
  for (const char* text : {"1:2, 2:3,", "1:2, 2-3", "1:2, x:3", "1:2, 2:", "", "1:2,,2:3", "1:99999999999"}) {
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
  EXPECT_EQ(WinsForWorlds(*hub, {0, 1, 9, 10, 19, 20, 500}), (std::vector<int>{3, 3, 3, 7, 7, 9, 9}));
}

TEST_F(GameControllerTest, ASinglePairAppliesToEveryWorld) {
  hub->InitializeRequiredWinThresholds("5:3");
  EXPECT_EQ(WinsForWorlds(*hub, {1, 5, 80}), (std::vector<int>{3, 3, 3}));
}

TEST_F(GameControllerTest, InstanceFindsTheSceneHub) { EXPECT_EQ(GameController::Instance(), hub); }

TEST(GameControllerWithoutHubTest, InstanceLogsOnEveryReadWhileTheSceneHasNoHub) {
  testing_support::LogRecorder recorder;
  testing_support::SimulatedEngine sim;
  EXPECT_EQ(GameController::Instance(), nullptr);
  EXPECT_EQ(GameController::Instance(), nullptr);
  EXPECT_EQ(recorder.Count(LogType::Error,
                           "An instance of Game::Scripts::Controllers::GameController is needed in the "
                           "scene, but there is none."),
            2);
}

TEST_F(GameControllerTest, TheQuitSetsTerminatingBeforeTheRootAnnouncesIt) {
  std::vector<bool> terminatingAtQuit;
  auto quit = Qelvane::Controllers::GameBaseController::ApplicationQuit().Subscribe(
      [&] { terminatingAtQuit.push_back(GameController::Terminating); });
  EXPECT_FALSE(GameController::Terminating);
  sim.engine.DispatchQuit();
  EXPECT_EQ(terminatingAtQuit, (std::vector<bool>{true}));
}

class GameControllerStartTest : public testing_support::PreparedFieldTest {
 protected:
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
  EXPECT_FLOAT_EQ(PlayerData::CurrencyAmount(), 135.0f) << "a negative amount adds, never charges";
  EXPECT_EQ(added, (std::vector<float>{25.0f, 10.0f}));
}

}  // namespace
