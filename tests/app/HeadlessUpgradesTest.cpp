#include <gtest/gtest.h>

#include <string>

#include "app/AppOptions.h"
#include "app/headless/HeadlessGame.h"
#include "app/headless/HeadlessMatches.h"
#include "core/config/GameConfig.h"
#include "core/models/PlayerData.h"
#include "economy/QuestController.h"
#include "economy/QuestProgress.h"
#include "economy/UpgradeController.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "engine/ui/EventSystem.h"
#include "framework/utility/ObservableList.h"
#include "tests/support/TempFolder.h"

namespace {

using Game::Scripts::Controllers::UpgradeController;
using Game::Scripts::Models::GameConfig;
using Game::Scripts::Models::PlayerData;
using Game::Scripts::Models::UpgradeData;

int LevelSum() {
  return PlayerData::SpeedUpgradeLevel() + PlayerData::ShootingPowerUpgradeLevel() +
         PlayerData::AgilityUpgradeLevel() + PlayerData::StrengthUpgradeLevel() + PlayerData::IncomeUpgradeLevel();
}

// The whole game with the upgrades and the quests on, for a player at the upgrade level with no coins and cheap
// upgrades (remote prices): the scripted player follows the guided steps to its free shooting level, then buys
// upgrades with the coins its wins bring, through the main menu's upgrades button and the rows' buy buttons, while
// the daily quests follow the same matches.
TEST(HeadlessUpgradesTest, TheScriptedPlayerTakesTheGuidedUpgradeAndBuysMoreWithTheCoinsItWinsWhileQuestsProgress) {
  testing_support::TempFolder folder;
  {
    auto save = engine::SqlitePreferenceStore::Open(folder.Path());
    save->SetInt("Level", 5);
    save->SetFloat("CurrencyAmount", 0.0f);
    save->SetString("settings", R"({"rewardedUpgradeEnabled":true,"upgradeBasePriceList":"[60,80,100,120,140]"})");
    save->Flush();
  }
  app::AppOptions options;
  options.dataDir = folder.Path();
  options.seed = 5;
  options.reachability = app::Reachability::Offline;
  app::HeadlessGame game(options);
  // The built-in switches that nothing in the game sets, before the hub's bring-up reads them on the first frames.
  GameConfig::Instance().UpgradesEnabled = true;
  GameConfig::Instance().QuestsEnabled = true;
  engine::ui::EventSystem events(game.GetEngine());
  app::HeadlessMatches matches(game);
  int paidBuys = 0;
  float paid = 0.0f;
  auto token = UpgradeController::OnUpgraded().Subscribe([&](const UpgradeData& before, const UpgradeData&) {
    ++paidBuys;
    paid += before.Price();
  });

  int wins = 0;
  for (int match = 0; match < 4; ++match) {
    const std::string line = matches.PlayMatch([] { return false; }).value_or("no line");
    ASSERT_TRUE(line.starts_with("MATCH ")) << line;
    if (line.find(" winner=player") != std::string::npos) ++wins;
  }
  ASSERT_TRUE(UpgradeController::Initialized());
  EXPECT_TRUE(GameConfig::Instance().RewardedUpgradeEnabled.Get());
  EXPECT_TRUE(PlayerData::CompletedTutorials().Contains("ClickUpgradesButtonTutorial"));
  EXPECT_TRUE(PlayerData::CompletedTutorials().Contains("BuyShootingUpgradeTutorial"));
  EXPECT_GE(PlayerData::ShootingPowerUpgradeLevel(), 1) << "the guided free level";
  ASSERT_GT(wins, 0);
  EXPECT_GE(paidBuys, 2) << "the guided buy charges nothing; the coins won bought the others";
  EXPECT_GT(paid, 0.0f);
  EXPECT_EQ(LevelSum(), paidBuys) << "every level came from a buy on the upgrade screen";
  const auto* quests = Game::Scripts::Controllers::QuestController::Instance();
  ASSERT_NE(quests, nullptr);
  ASSERT_TRUE(quests->CurrenDailyQuest()) << "the hub started the quests";
  uint32_t progress = 0;
  for (const auto& quest : quests->CurrenDailyQuest()->Quests) progress += quest->Progress;
  EXPECT_GT(progress, 0u) << "the matches advanced the day's quests";
  GameConfig::Instance().QuestsEnabled = false;
}

}  // namespace
