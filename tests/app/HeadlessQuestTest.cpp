#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/headless/HeadlessGame.h"
#include "app/headless/HeadlessMatches.h"
#include "core/config/GameConfig.h"
#include "core/models/PlayerData.h"
#include "economy/QuestController.h"
#include "economy/QuestProgress.h"
#include "economy/TaskBase.h"
#include "engine/ui/EventSystem.h"
#include "framework/navigation/Nav.h"
#include "framework/navigation/PanelManager.h"
#include "tests/support/QuestFixtures.h"
#include "tests/support/TempFolder.h"

namespace {

using Game::Scripts::Controllers::QuestController;
using Game::Scripts::Models::GameConfig;
using Game::Scripts::Models::PlayerData;
using Game::Scripts::Models::QuestProgress;
using Game::Scripts::Quests::Tasks::TaskType;

// The whole game with the quests switched on: the scripted player plays matches, the quests follow them, and the
// quest panel that opens after a match with a completed quest claims it before the player reads on.
TEST(HeadlessQuestTest, QuestsProgressOverMatchesAndTheScriptedPlayerClaimsThemOnTheQuestPanel) {
  GameConfig::Instance().QuestsEnabled = true;
  testing_support::TempFolder folder;
  app::AppOptions options;
  options.dataDir = folder.Path();
  options.seed = 7;
  options.reachability = app::Reachability::Offline;
  app::HeadlessGame game(options);
  engine::ui::EventSystem events(game.GetEngine());
  app::HeadlessMatches matches(game);
  for (int frame = 0; frame < 600; ++frame) {
    auto* quests = QuestController::Instance();
    if (quests != nullptr && quests->CurrenDailyQuest()) break;
    game.Frame();
  }
  QuestController* quests = QuestController::Instance();
  ASSERT_NE(quests, nullptr);
  ASSERT_TRUE(quests->CurrenDailyQuest()) << "the hub started the quests";
  EXPECT_EQ(quests->CurrenDailyQuest()->Quests.size(), 3u) << "drawn from the authored catalogue";

  // A set the matches surely advance: two played matches, goals, and coins no match pays in full.
  auto played = testing_support::MakeQuest("PlayMatch_Easy", TaskType::PlayMatch, 2, 0, 300);
  auto goals = testing_support::MakeQuest("ScoreGoal_Medium", TaskType::ScoreGoal, 100, 0, 500);
  auto coins = testing_support::MakeQuest("CollectCoin_Hard", TaskType::CollectCoin, 1000000, 0, 900);
  quests->RegisterDailyQuest(testing_support::MakeDailyQuest({played, goals, coins}));
  std::vector<std::string> claimed;
  engine::Subscription onClaim =
      quests->QuestClaimed().Subscribe([&](const QuestProgress& quest) { claimed.push_back(quest.Id); });
  int questPanels = 0;
  engine::Subscription onPanel = Qelvane::Plugins::QelNavigation::Nav::Panel()->Opened().Subscribe(
      [&](const std::string& contentType) { questPanels += contentType == "QuestPanel" ? 1 : 0; });

  for (int match = 1; match <= 3; ++match) {
    SCOPED_TRACE("match " + std::to_string(match));
    const std::string line = matches.PlayMatch([] { return false; }).value_or("no line");
    ASSERT_TRUE(line.starts_with("MATCH ")) << line;
  }
  // The third match starts once the player has left the quest panel of the second.
  EXPECT_EQ(played->Progress, 2u) << "a completed quest leaves its handler";
  EXPECT_EQ(questPanels, 1);
  EXPECT_EQ(claimed, std::vector<std::string>{"PlayMatch_Easy"});
  EXPECT_TRUE(played->IsClaimed);
  EXPECT_GT(goals->Progress, 0u) << "the player's goals count";
  EXPECT_GE(coins->Progress, 300u) << "the claimed reward counts for the collect quest";
  const auto saved = PlayerData::DailyQuest();
  ASSERT_TRUE(saved);
  EXPECT_TRUE(saved->Quests[0]->IsClaimed) << "the claim is in the save";
  GameConfig::Instance().QuestsEnabled = false;
}

}  // namespace
