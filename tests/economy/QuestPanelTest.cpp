#include "economy/QuestPanel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/ScreenManagers.h"
#include "core/models/PlayerData.h"
#include "economy/QuestController.h"
#include "economy/QuestInfoBehaviour.h"
#include "economy/QuestInfo.h"
#include "economy/QuestPanelParams.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/localization/ContentFolder.h"
#include "engine/localization/Localization.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/GameController.h"
#include "framework/navigation/PanelManager.h"
#include "tests/support/PlayerDataRun.h"
#include "tests/support/QuestFixtures.h"
#include "ui/DynamicCurrencyBehaviour.h"

namespace {

using Game::Scripts::Controllers::QuestController;
using Game::Scripts::Models::PlayerData;
using Game::Scripts::Models::QuestPanelParams;
using Game::Scripts::Models::QuestProgress;
using Game::Scripts::Quests::Tasks::TaskType;
using Game::Scripts::Views::Elements::QuestInfoBehaviour;
using Game::Scripts::Views::Panels::QuestPanel;
using testing_support::MakeDailyQuest;
using testing_support::MakeQuest;

// The authored quest panel over a brought-up game whose quest controller holds a set of three quests.
class QuestPanelTest : public ::testing::Test {
 protected:
  QuestPanelTest() {
    run.BringUp();
    for (int frame = 0; frame < 600 && !run.Hub().IsInitialized(); ++frame) run.sim.StepFrames(1);
    quests = engine::GameObject::Create("QuestController")->AddComponent<QuestController>();
    quests->QuestCollection = std::make_shared<Game::Scripts::Quests::QuestCollection>();
    managers = Game::Zintar::Content::InstallScreenManagers();
    run.sim.StepFrames(2);
    quests->Initialize();
    panel = dynamic_cast<QuestPanel*>(managers.Panels->GetPanelView("QuestPanel"));
  }

  void Open(std::shared_ptr<QuestPanelParams> params) {
    managers.Panels->ChangePanel(std::move(params));
    run.sim.StepFrames(2);
  }

  QuestInfoBehaviour& Row(size_t i) const { return *panel->Quests().at(i)->GetComponent<QuestInfoBehaviour>(); }
  std::string ProgressText(size_t i) const { return Row(i).QuestProgressAmountText->GetText(); }
  float Fill(size_t i) const { return Row(i).QuestFillImage->FillAmount(); }
  bool ShowsClaimed(size_t i) const {
    return Row(i).ClaimedGameObject->ActiveSelf() && !Row(i).InProgressGameObject->ActiveSelf();
  }
  std::string CoinText() const { return panel->CurrencyElement->CurrencyText->GetText(); }

  testing_support::PlayerDataRun run;
  engine::Localization localization{engine::ContentFolder() / "localization", "en"};
  engine::tween::TweenManager tweens{run.sim.engine};
  Game::Zintar::Content::ScreenManagers managers;
  QuestController* quests = nullptr;
  QuestPanel* panel = nullptr;
};

TEST_F(QuestPanelTest, AfterAMatchARowFillsFromTwoToThreeOfThreeThenClaimsAndTheCoinsCountUp) {
  ASSERT_NE(panel, nullptr);
  auto won = MakeQuest("PlayMatch_Easy", TaskType::PlayMatch, 3, 3, 150);
  auto goals = MakeQuest("ScoreGoal_Medium", TaskType::ScoreGoal, 5, 1, 200);
  auto coins = MakeQuest("CollectCoin_Hard", TaskType::CollectCoin, 1000, 0, 400);
  quests->RegisterDailyQuest(MakeDailyQuest({won, goals, coins}));
  PlayerData::SetCurrencyAmount(1100.0f);
  Open(std::make_shared<QuestPanelParams>(std::vector<int>{2, 1, 0}, 100.0f, 0, 1));

  ASSERT_EQ(panel->Quests().size(), 3u);
  EXPECT_EQ(Row(0).QuestDescriptionText->GetText(), "Play 3 matches");
  EXPECT_EQ(Row(1).QuestDescriptionText->GetText(), "Score 5 goals");
  EXPECT_EQ(Row(0).QuestRewardAmountText->GetText(), "150");
  EXPECT_EQ(ProgressText(0), "2/3");
  EXPECT_NEAR(Fill(0), 2.0f / 3.0f, 0.05f);
  EXPECT_EQ(CoinText(), "1,000") << "the match's coins are not shown yet";

  run.sim.StepSeconds(0.35);
  EXPECT_GT(Fill(0), 0.7f);
  EXPECT_LT(Fill(0), 1.0f);
  EXPECT_FALSE(won->IsClaimed);

  run.sim.StepSeconds(0.5);
  EXPECT_EQ(ProgressText(0), "3/3");
  EXPECT_FLOAT_EQ(Fill(0), 1.0f);
  EXPECT_TRUE(won->IsClaimed);
  EXPECT_TRUE(ShowsClaimed(0));
  EXPECT_FLOAT_EQ(PlayerData::CurrencyAmount(), 1250.0f);
  EXPECT_EQ(ProgressText(1), "1/5");
  EXPECT_FALSE(ShowsClaimed(1));
  EXPECT_EQ(coins->Progress, 150u) << "the claimed coins count for the collect quest";

  run.sim.StepSeconds(3.0);
  EXPECT_EQ(CoinText(), "1,150") << "counted up by the reward, still without the match's coins";
  EXPECT_FALSE(goals->IsClaimed);
}

TEST_F(QuestPanelTest, FromTheMenuACompletedRowIsFullAtOnceClampsItsProgressAndClaimsAtTheAnimationsEnd) {
  auto passed = MakeQuest("ScoreGoal_Easy", TaskType::ScoreGoal, 3, 5, 90);
  auto nothingAsked = MakeQuest("CollectCoin_Easy", TaskType::CollectCoin, 0, 0, 60);
  auto open = MakeQuest("PlayMatch_Medium", TaskType::PlayMatch, 4, 1, 120);
  quests->RegisterDailyQuest(MakeDailyQuest({passed, nothingAsked, open}));
  Open(std::make_shared<QuestPanelParams>());

  EXPECT_EQ(ProgressText(0), "3/3") << "progress past the target shows as the target";
  EXPECT_GE(Fill(0), 1.0f);
  EXPECT_EQ(ProgressText(1), "0/0");
  EXPECT_FLOAT_EQ(Fill(1), 1.0f) << "a target of 0 is full, not a division by 0";
  EXPECT_EQ(ProgressText(2), "1/4");
  EXPECT_FALSE(passed->IsClaimed);
  const float coins = PlayerData::CurrencyAmount();
  run.sim.StepSeconds(1.0);
  EXPECT_TRUE(passed->IsClaimed && nothingAsked->IsClaimed);
  EXPECT_FALSE(open->IsClaimed);
  EXPECT_FLOAT_EQ(PlayerData::CurrencyAmount(), coins + 150.0f);
  EXPECT_TRUE(ShowsClaimed(0) && ShowsClaimed(1));
}

TEST_F(QuestPanelTest, TheCountdownShowsTheTimeLeftOfAFreshSetToTheSecond) {
  quests->ReplaceDailyQuest(0, engine::Time::UtcNow().AddDays(1));
  Open(std::make_shared<QuestPanelParams>());
  EXPECT_EQ(panel->RemainingText->GetText(), "New quests in 23:59:59");
  run.sim.StepSeconds(1.0);
  EXPECT_EQ(panel->RemainingText->GetText(), "New quests in 23:59:58");
}

TEST_F(QuestPanelTest, OkLeadsFromTheMenuBackToItAndAfterAMatchOnToTheNextScreen) {
  quests->RegisterDailyQuest(MakeDailyQuest({MakeQuest("ScoreGoal_Easy", TaskType::ScoreGoal, 3, 0, 90)}));
  Open(std::make_shared<QuestPanelParams>());
  panel->OkButton();
  run.sim.StepSeconds(1.0);
  EXPECT_TRUE(managers.Panels->CompareActiveContentType("MainMenuPanel"));
  EXPECT_TRUE(panel->Quests().empty()) << "closing destroys the rows";

  Open(std::make_shared<QuestPanelParams>(std::vector<int>{0}, 0.0f, 0, 1));
  ASSERT_TRUE(managers.Panels->CompareActiveContentType("QuestPanel"));
  panel->OkButton();
  run.sim.StepSeconds(1.0);
  EXPECT_FALSE(managers.Panels->CompareActiveContentType("QuestPanel"));
}

}  // namespace
