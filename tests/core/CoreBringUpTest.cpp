#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/CoreBringUp.h"
#include "core/InternetConnectionController.h"
#include "core/gm/QelGm.h"
#include "core/gm/QelGmPlayerStats.h"
#include "core/models/PlayerData.h"
#include "core/remote/QelRemoteSettingsProvider.h"
#include "engine/device/Device.h"
#include "engine/device/FixedReachability.h"
#include "tests/support/PlayerDataRun.h"

namespace {

using Game::Scripts::Models::PlayerData;
using Qelvane::Controllers::InternetConnectionController;
using Qelvane::Plugins::QelGameMaster::QelGm;
using Qelvane::Plugins::QelGameMaster::QelGmPlayerStats;

TEST(CoreBringUpTest, OfflineTheSaveLoadsThePlayerDataLoadsAndTheCachedSettingsStandInAPhysicsStepLater) {
  std::vector<std::string> order;
  testing_support::PlayerDataRun run;
  engine::Subscription loaded = PlayerData::QelPlayerDataLoaded().Subscribe([&] {
    order.push_back(std::string("player data loaded, stats loaded: ") +
                    (QelGmPlayerStats::IsInitialized() ? "yes" : "no"));
  });
  run.BringUp();
  EXPECT_EQ(order, std::vector<std::string>{"player data loaded, stats loaded: yes"});
  EXPECT_FALSE(InternetConnectionController::HasConnection());
  EXPECT_TRUE(run.store->HasKey("RateUsDisplayed"));
  EXPECT_FALSE(PlayerData::Stats().at("FirstSession")->Get<bool>());
  EXPECT_FALSE(QelGm::RemoteSettings().IsInitialized());
  run.sim.StepSeconds(0.1);
  EXPECT_TRUE(QelGm::RemoteSettings().IsInitialized()) << "offline, the provider does not wait for a handshake";
}

TEST(CoreBringUpTest, OnlineTheConnectionIsKnownBeforeTheSettingsProviderIsMadeSoItWaitsForTheHandshake) {
  testing_support::PlayerDataRun run;
  engine::DeviceServices services;
  services.reachability =
      std::make_unique<engine::FixedReachability>(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  engine::Device::Install(std::move(services));
  run.BringUp();
  EXPECT_TRUE(InternetConnectionController::HasConnection());
  run.sim.StepSeconds(1.0);
  EXPECT_FALSE(QelGm::RemoteSettings().IsInitialized()) << "waiting for the handshake";
}

}  // namespace
