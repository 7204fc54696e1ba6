/*
 * Checks when the hub asks the backend for the league boards, using a loopback server in place of
 * the real one. BringUp assembles the scene, starts the root and then the game master, and returns
 * after the traffic has died down. Tests then change the player's level, call Settle and count the
 * refresh requests the server received.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "core/config/GameConfig.h"
#include "core/gm/QelGm.h"
#include "core/models/PlayerData.h"
#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "engine/net/HttpClient.h"
#include "flow/GameController.h"
#include "flow/SceneController.h"
#include "leagues/LeaderboardController.h"
#include "tests/support/BareFields.h"
#include "tests/support/LoopbackBackend.h"
#include "tests/support/PlayerDataRun.h"

namespace {

using Game::Scripts::Controllers::LeaderboardController;
using Game::Scripts::Models::GameConfig;
using Game::Scripts::Models::PlayerData;
using Qelvane::Plugins::QelGameMaster::QelGm;
using testing_support::LoopbackBackend;

// The hub brought up online; the handshake names no boards, so the league client has to ask for them.
class GameControllerLeagueTest : public ::testing::Test {
 protected:
  void BringUp(int levelRequirement) {
    // Set before the hub comes up, because the hub decides during start-up whether to ask now or
    // to wait for the level.
    GameConfig::Instance().LeaderboardLevelRequirement = levelRequirement;
    engine::Device::Install(engine::DesktopDeviceServices({}, engine::ReachabilityMode::Online));
    auto* scene = engine::GameObject::Create("SceneController")->AddComponent<Game::Scripts::Controllers::SceneController>();
    scene->Fields.push_back(testing_support::BareField("Meadow"));
    leagues = engine::GameObject::Create("Leagues")->AddComponent<LeaderboardController>();
    run.BringUp();
    run.sim.StepFrames(3);
    QelGm::Initialize();
    ASSERT_TRUE(run.sim.StepUntil([] { return QelGm::IsInitialized(); }, std::chrono::seconds(5)));
    Settle();
  }

  // The first frames let a change turn into requests, the wait lets those be answered, and the
  // last frames let the answers reach their listeners. Without the first step the wait could end
  // before anything was sent.
  void Settle() {
    run.sim.StepFrames(3);
    ASSERT_TRUE(run.sim.StepUntil([&] { return !client.HasRequestsInFlight(); }, std::chrono::seconds(5)));
    run.sim.StepFrames(3);
  }

  size_t Refreshes() const { return backend.RequestsTo(LoopbackBackend::kRefreshLeaderboardPath).size(); }

  testing_support::PlayerDataRun run;
  LoopbackBackend backend;
  // Built from the engine in run and the address of backend, so it must stay declared after both.
  engine::HttpClient client{run.sim.engine, engine::HttpClientDesc{backend.BaseUrl()}};
  LeaderboardController* leagues = nullptr;
};

TEST_F(GameControllerLeagueTest, OnceTheBackendIsReadyTheHubAsksForTheBoardsAndLeaguesAreReady) {
  BringUp(1);
  EXPECT_EQ(Refreshes(), 1u);
  EXPECT_TRUE(leagues->IsInitialized()) << "the refresh brought the boards";
  EXPECT_TRUE(PlayerData::LeagueReady());
}

TEST_F(GameControllerLeagueTest, BelowTheLevelRequirementTheHubWaitsForTheLevelThenAsksOnce) {
  // Written to the store before BringUp, so the player is loaded at level 1, two short of the
  // requirement.
  run.store->SetInt("Level", 1);
  BringUp(3);
  EXPECT_EQ(Refreshes(), 0u);
  EXPECT_FALSE(PlayerData::LeagueReady());
  PlayerData::SetLevel(2);
  Settle();
  EXPECT_EQ(Refreshes(), 0u);
  PlayerData::SetLevel(3);
  Settle();
  EXPECT_TRUE(PlayerData::LeagueReady());
  EXPECT_EQ(Refreshes(), 1u);
  PlayerData::SetLevel(4);
  Settle();
  EXPECT_EQ(Refreshes(), 1u) << "the listener went with the refresh's answer";
  // The configuration is shared by the whole process, so the raised requirement is taken back for
  // later tests.
  GameConfig::Instance().LeaderboardLevelRequirement = 1;
}

}  // namespace
