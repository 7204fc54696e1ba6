#include "economy/QuestController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/models/PlayerData.h"
#include "engine/core/GameObject.h"
#include "flow/GameController.h"
#include "tests/support/PlayerDataRun.h"
#include "tests/support/QuestFixtures.h"

namespace {

using Game::Scripts::Controllers::QuestController;
using Game::Scripts::Models::DailyQuest;
using Game::Scripts::Models::PlayerData;
using Game::Scripts::Models::QuestProgress;
using Game::Scripts::Quests::Tasks::TaskType;
using testing_support::MakeDailyQuest;
using testing_support::MakeQuest;

TEST(QuestControllerTest, ClaimingPaysEachCompletedUnclaimedQuestOnceThroughTheHub) {
  testing_support::PlayerDataRun run;
  run.BringUp();
  auto* quests = engine::GameObject::Create("QuestController")->AddComponent<QuestController>();
  std::vector<std::string> claimed;
  std::vector<float> added;
  engine::Subscription onClaim =
      quests->QuestClaimed().Subscribe([&claimed](const QuestProgress& quest) { claimed.push_back(quest.Id); });
  engine::Subscription onCoin = run.Hub().CoinAdded().Subscribe([&added](float coins) { added.push_back(coins); });
  quests->ClaimRewards();
  EXPECT_TRUE(claimed.empty()) << "no set yet";

  quests->RegisterDailyQuest(MakeDailyQuest({MakeQuest("ScoreGoals", TaskType::ScoreGoal, 5, 5, 100),
                                              MakeQuest("PlayMatches", TaskType::PlayMatch, 3, 2, 200),
                                              MakeQuest("CollectCoins", TaskType::CollectCoin, 10, 12, 300),
                                              MakeQuest("WinStreak", TaskType::PlayMatch, 2, 2, 400, true)}));
  const float before = PlayerData::CurrencyAmount();
  quests->ClaimRewards();
  EXPECT_EQ(claimed, (std::vector<std::string>{"ScoreGoals", "CollectCoins"}));
  EXPECT_EQ(added, (std::vector<float>{100.0f, 300.0f}));
  EXPECT_FLOAT_EQ(PlayerData::CurrencyAmount(), before + 400.0f);

  quests->ClaimRewards();
  EXPECT_EQ(claimed.size(), 2u) << "a claimed quest is not paid again";
  ASSERT_TRUE(quests->CurrenDailyQuest().has_value());
  EXPECT_TRUE(quests->CurrenDailyQuest()->Quests[0]->IsClaimed);
  EXPECT_FALSE(quests->CurrenDailyQuest()->Quests[1]->IsClaimed);
}

TEST(QuestControllerTest, ASetReplacedWhileAClaimIsHeardEndsTheWalk) {
  testing_support::PlayerDataRun run;
  run.BringUp();
  auto* quests = engine::GameObject::Create("QuestController")->AddComponent<QuestController>();
  std::vector<std::string> claimed;
  engine::Subscription onClaim = quests->QuestClaimed().Subscribe([&](const QuestProgress& quest) {
    claimed.push_back(quest.Id);
    quests->RegisterDailyQuest(DailyQuest{});
  });
  quests->RegisterDailyQuest(
      MakeDailyQuest({MakeQuest("A", TaskType::ScoreGoal, 1, 1, 10), MakeQuest("B", TaskType::PlayMatch, 1, 1, 10)}));
  quests->ClaimRewards();
  EXPECT_EQ(claimed, std::vector<std::string>{"A"});
}

}  // namespace
