#include <gtest/gtest.h>

#include "core/models/PlayerData.h"
#include "economy/UpgradeController.h"
#include "tests/support/PlayerDataRun.h"

namespace {

using Game::Scripts::Controllers::UpgradeController;
using Game::Scripts::Models::GameUpgrades;
using Game::Scripts::Models::PlayerData;

TEST(UpgradeControllerTest, WhileUpgradesAreOffEveryLevelReadsZeroWhateverIsSaved) {
  testing_support::PlayerDataRun run;
  run.store->SetInt("Level", 30);
  run.store->SetInt("SpeedUpgradeLevel", 2);
  run.store->SetInt("IncomeUpgradeLevel", 4);
  run.BringUp();
  EXPECT_FALSE(UpgradeController::Initialized());
  EXPECT_FALSE(UpgradeController::Enabled());
  EXPECT_EQ(UpgradeController::GetPlayerUpgrades(), GameUpgrades());
  EXPECT_EQ(PlayerData::IncomeUpgradeLevel(), 4) << "the saved levels are kept";
}

}  // namespace
