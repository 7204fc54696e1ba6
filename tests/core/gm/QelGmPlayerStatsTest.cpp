/*
 * Drives the player stats gate through its queue, its load and its connection check. Actions
 * handed to DoAfterInitialized wait until Initialize has loaded the stats and then run in queue
 * order; once loaded, an action runs inside the call that hands it over. The tests record what
 * they observe in calls and compare the whole vector, so order and number of runs are checked
 * together. Stored values are seeded before Initialize, because that call reads them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/InternetConnectionController.h"
#include "core/gm/QelGmPlayerStats.h"
#include "core/models/PlayerData.h"
#include "engine/device/Device.h"
#include "engine/device/FixedReachability.h"
#include "framework/log/QelLog.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/PlayerDataRun.h"

namespace {

using engine::LogType;
using Game::Scripts::Models::PlayerData;
using Qelvane::Controllers::InternetConnectionController;
using Qelvane::Plugins::QelGameMaster::QelGmPlayerStats;

class QelGmPlayerStatsTest : public ::testing::Test {
 protected:
  std::vector<std::string> calls;
  testing_support::LogRecorder recorder;
  testing_support::PlayerDataRun run;
};

TEST_F(QelGmPlayerStatsTest, QueuedActionsRunOnceInQueueOrderWithTheSavedStatsLoaded) {
  run.store->SetInt("Level", 7);
  engine::Subscription updated = QelGmPlayerStats::Updated().Subscribe([&] { calls.push_back("Updated"); });
  // The lambda reads the level when it runs, not when it is queued, so a 7 in calls shows that the
  // load came before the queue.
  QelGmPlayerStats::DoAfterInitialized(
      [&] { calls.push_back("first sees level " + std::to_string(PlayerData::Level())); });
  QelGmPlayerStats::DoAfterInitialized(
      [&] { calls.push_back("second, initialised " + std::to_string(QelGmPlayerStats::IsInitialized())); });
  EXPECT_FALSE(QelGmPlayerStats::IsInitialized());
  EXPECT_TRUE(calls.empty());

  QelGmPlayerStats::Initialize();
  EXPECT_TRUE(QelGmPlayerStats::IsInitialized());
  // Updated is raised ahead of the queue, and the gate already reports itself initialised while
  // the queued actions run; std::to_string turns that true into 1.
  EXPECT_EQ(calls, (std::vector<std::string>{"Updated", "first sees level 7", "second, initialised 1"}));
  EXPECT_EQ(PlayerData::TryHatId(), PlayerData::InvalidCustomizationId) << "the session stats are held too";
}

TEST_F(QelGmPlayerStatsTest, AnActionQueuedOnceTheStatsAreLoadedRunsAtOnce) {
  QelGmPlayerStats::Initialize();
  QelGmPlayerStats::DoAfterInitialized([&] { calls.push_back("now"); });
  EXPECT_EQ(calls, std::vector<std::string>{"now"});
}

TEST_F(QelGmPlayerStatsTest, EveryPersistedStatIsInTheStoreOnceTheGateOpens) {
  // The key is looked up inside the action, so it has to be in the store when the queue runs, not
  // merely after Initialize returns.
  QelGmPlayerStats::DoAfterInitialized(
      [&] { calls.push_back(run.store->HasKey("RateUsDisplayed") ? "saved" : "missing"); });
  QelGmPlayerStats::Initialize();
  EXPECT_EQ(calls, std::vector<std::string>{"saved"});
  EXPECT_EQ(run.store->GetString("PlayerName"), "PLAYER")
      << "the gate loads; the player data's own load is queued by the bring-up";
}

TEST_F(QelGmPlayerStatsTest, OfflineTheGateSaysTheStatsComeFromTheLocalStore) {
  Qelvane::Plugins::QelLog::QelLog::IsDebugModeOn = true;
  // No reachability is installed here, and the gate then takes the offline path.
  InternetConnectionController::Initialize();
  QelGmPlayerStats::Initialize();
  EXPECT_TRUE(recorder.Contains(
      LogType::Warning,
      "[QelGmPlayerStats] : No internet connection: the player stats are read from the local store."));
}

TEST_F(QelGmPlayerStatsTest, OnlineTheGateSaysNothingAboutTheStore) {
  Qelvane::Plugins::QelLog::QelLog::IsDebugModeOn = true;
  engine::DeviceServices services;
  services.reachability =
      std::make_unique<engine::FixedReachability>(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  // Installed before the controller initialises, so that the controller starts from the LAN
  // reachability.
  engine::Device::Install(std::move(services));
  InternetConnectionController::Initialize();
  QelGmPlayerStats::Initialize();
  EXPECT_FALSE(recorder.Contains(LogType::Warning, "No internet connection"));
  EXPECT_TRUE(QelGmPlayerStats::IsInitialized());
}

}  // namespace
