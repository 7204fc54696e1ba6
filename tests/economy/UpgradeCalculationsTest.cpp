/*
 * Checks how the income upgrade and the bonus of a worn set raise the coins a player earns, both
 * in the bare calculation and in the reward for a win. BringUp saves the levels, sets the upgrades
 * flag and then starts the game. WearIncomeSet builds the customization items and the shop's pack
 * and marks the items as worn in the save, so the test calls it before BringUp.
 */
#include "economy/UpgradeCalculations.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/config/GameConfig.h"
#include "core/models/PlayerData.h"
#include "economy/CustomizationController.h"
#include "economy/CustomizationItemData.h"
#include "economy/PremiumShopController.h"
#include "economy/UpgradeController.h"
#include "economy/VipItems.h"
#include "economy/VipPackData.h"
#include "engine/core/GameObject.h"
#include "flow/GameController.h"
#include "flow/SetController.h"
#include "tests/support/PlayerDataRun.h"

namespace {

using Game::Scripts::Controllers::CustomizationController;
using Game::Scripts::Controllers::CustomizationItemCollection;
using Game::Scripts::Controllers::GameController;
using Game::Scripts::Controllers::PremiumShopController;
using Game::Scripts::Controllers::UpgradeCalculations;
using Game::Scripts::Controllers::UpgradeController;
using Game::Scripts::Models::GameConfig;
using Game::Scripts::Models::PlayerData;

/// A player of the given level and income upgrade level, brought up offline with the upgrades flag as given.
class IncomeTest : public ::testing::Test {
 protected:
  void BringUp(bool upgrades, int level, int incomeLevel) {
    // Levels and flag are set first so that the game starts with them. The assertion at the end
    // makes sure that the upgrade controller is up exactly when the flag asks for it.
    run.store->SetInt("Level", level);
    run.store->SetInt("IncomeUpgradeLevel", incomeLevel);
    GameConfig::Instance().UpgradesEnabled = upgrades;
    run.BringUp();
    run.sim.StepSeconds(0.5);
    ASSERT_EQ(UpgradeController::Initialized(), upgrades);
  }

  /// Wears a full set of the pack "Samba", whose income bonus is 0.05, offered by the scene's shop.
  void WearIncomeSet() {
    // Gives a uniform, a hat or a ball the same id and set name and returns it in its own type, so
    // one lambda serves all three pieces.
    auto piece = [](auto item) {
      item->Id = 1;
      item->SetPieceOf = "Samba";
      return item;
    };
    auto collection = [](std::shared_ptr<const Game::Scripts::Models::CustomizationItemData> item) {
      auto made = std::make_shared<CustomizationItemCollection>();
      made->Items = {std::move(item)};
      return made;
    };
    auto* customization = engine::GameObject::Create("Customization")->AddComponent<CustomizationController>();
    customization->UniformCollection = collection(piece(std::make_shared<Game::Scripts::Models::UniformItemData>()));
    customization->HatCollection = collection(piece(std::make_shared<Game::Scripts::Models::HatItemData>()));
    customization->BallCollection = collection(piece(std::make_shared<Game::Scripts::Models::BallItemData>()));
    auto pack = std::make_shared<Game::Scripts::Models::VipPackData>();
    // The same name as in the pieces' SetPieceOf; the pack brings the bonus and the pieces make up
    // the set.
    pack->PackId = "Samba";
    pack->SetBonuses.IncomeBonus = 0.05f;
    auto catalogue = std::make_shared<Game::Scripts::Models::VipItems>();
    catalogue->RestOfTheWorld = pack;
    engine::GameObject::Create("PremiumShopController")
        ->AddComponent<PremiumShopController>()
        ->VipItemCatalogues[PremiumShopController::kVipItemGroupKey] = catalogue;
    // These ids match the Id of 1 given to the pieces above, so the player wears all three and the
    // set is complete.
    run.store->SetInt("CurrentUniform", 1);
    run.store->SetInt("CurrentHat", 1);
    run.store->SetInt("CurrentBall", 1);
  }

  testing_support::PlayerDataRun run;
};

TEST_F(IncomeTest, EachIncomeLevelAddsItsEffectToTheCoins) {
  BringUp(true, 5, 0);
  // Each level adds a fifth of the earned amount: 95 coins at level 1 give 95 × 1.2 = 114, and 50
  // at level 10 give 50 × 3 = 150. Level 0 changes nothing, and no coins stay no coins.
  const struct {
    float earned;
    int level;
    float result;
  } cases[] = {{100.0f, 0, 100.0f}, {100.0f, 3, 160.0f}, {95.0f, 1, 114.0f}, {0.0f, 4, 0.0f}, {50.0f, 10, 150.0f}};
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(UpgradeCalculations::ApplyIncomeUpgrade(c.earned, c.level), c.result)
        << c.earned << " at income level " << c.level;
}

TEST_F(IncomeTest, TheWinRewardCountsTheIncomeLevel) {
  BringUp(true, 5, 3);
  EXPECT_EQ(GameController::CalculateCoinRewardForWin(PlayerData::Level()), 198.0f)
      << "123.5 coins at income level 3: 197.6, rounded";
  PlayerData::SetLevel(4);
  EXPECT_EQ(GameController::CalculateCoinRewardForWin(PlayerData::Level()), 118.0f)
      << "below the level requirement the income level reads 0";
}

TEST_F(IncomeTest, WithoutUpgradesTheWinRewardIgnoresTheIncomeLevel) {
  BringUp(false, 5, 3);
  // The flag changes more than the income share: the reward is 147 here, while the base with
  // upgrades on is 123.5 at the same player level.
  EXPECT_EQ(GameController::CalculateCoinRewardForWin(PlayerData::Level()), 147.0f);
}

TEST_F(IncomeTest, TheIncomeBonusOfTheWornSetCountsAlsoAtIncomeLevelZero) {
  WearIncomeSet();
  BringUp(true, 5, 0);
  ASSERT_EQ(Game::Scripts::Controllers::SetController::GetPlayerSet().SetName, "Samba");
  EXPECT_FLOAT_EQ(UpgradeCalculations::ApplyIncomeUpgrade(100.0f, 0), 105.0f);
  // The set's share is added to that of the levels and not multiplied with it: 100 × (1 + 0.6 +
  // 0.05) = 165, where multiplying would give 168.
  EXPECT_FLOAT_EQ(UpgradeCalculations::ApplyIncomeUpgrade(100.0f, 3), 165.0f);
}

}  // namespace
