/*
 * Checks the quest panel and the smaller quest rows by reading the texts, fills and active objects
 * a player would see. A test registers a set with the controller, opens the panel with parameters
 * and steps time while the rows animate. Parameters decide the view: with earlier progress and
 * match coins the panel starts from the state before the match, without them it starts from the
 * present one. A completed row claims its quest when its animation ends, which pays coins and
 * moves the coin counter. The renew tests add a rewarded video whose result decides whether the
 * set is replaced and the rows rebuilt.
 */
#include "economy/QuestPanel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/ScreenManagers.h"
#include "core/models/PlayerData.h"
#include "economy/QuestController.h"
#include "economy/QuestInfoBehaviour.h"
#include "content/QuestPanelTemplates.h"
#include "economy/QuestInfo.h"
#include "economy/QuestInfoContainerBehaviour.h"
#include "economy/TaskProgressInfoElement.h"
#include "economy/QuestPanelParams.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/localization/ContentFolder.h"
#include "engine/localization/Localization.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/GameController.h"
#include "framework/navigation/PanelManager.h"
#include "services/QelAd.h"
#include "services/ads/RewardedVideoButtonBehaviour.h"
#include "tests/support/AdStage.h"
#include "tests/support/LogRecorder.h"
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
    // An empty collection gives Initialize nothing to draw, so the quests on show are those a test
    // registers.
    quests->QuestCollection = std::make_shared<Game::Scripts::Quests::QuestCollection>();
    managers = Game::Zintar::Content::InstallScreenManagers();
    run.sim.StepFrames(2);
    quests->Initialize();
    // Gives null if the view is missing or of another type.
    panel = dynamic_cast<QuestPanel*>(managers.Panels->GetPanelView("QuestPanel"));
  }

  // The rows are read right after this call, so it steps two frames for the panel change to take
  // effect first.
  void Open(std::shared_ptr<QuestPanelParams> params) {
    managers.Panels->ChangePanel(std::move(params));
    run.sim.StepFrames(2);
  }

  QuestInfoBehaviour& Row(size_t i) const { return *panel->Quests().at(i)->GetComponent<QuestInfoBehaviour>(); }
  std::string ProgressText(size_t i) const { return Row(i).QuestProgressAmountText->GetText(); }
  float Fill(size_t i) const { return Row(i).QuestFillImage->FillAmount(); }
  // Both halves matter: a row showing its claimed and in-progress parts together does not count as
  // claimed.
  bool ShowsClaimed(size_t i) const {
    return Row(i).ClaimedGameObject->ActiveSelf() && !Row(i).InProgressGameObject->ActiveSelf();
  }
  std::string CoinText() const { return panel->CurrencyElement->CurrencyText->GetText(); }

  // Declared first because the tween manager below is built on its engine; members are destroyed
  // in reverse order, so the engine also outlives the tweens.
  testing_support::PlayerDataRun run;
  engine::Localization localization{engine::ContentFolder() / "localization", "en"};
  engine::tween::TweenManager tweens{run.sim.engine};
  Game::Zintar::Content::ScreenManagers managers;
  QuestController* quests = nullptr;
  QuestPanel* panel = nullptr;
};

// The first quest is complete at 3 of 3, but the panel is told it stood at 2 before the match, so
// the row starts at 2/3 and fills up. Halfway it is still unclaimed; the claim comes with the full
// bar. The stored amount goes from 1100 to 1250 at once, while the shown amount counts from 1100 -
// 100 = 1000 up to 1150.
TEST_F(QuestPanelTest, AfterAMatchARowFillsFromTwoToThreeOfThreeThenClaimsAndTheCoinsCountUp) {
  ASSERT_NE(panel, nullptr);
  auto won = MakeQuest("PlayMatch_Easy", TaskType::PlayMatch, 3, 3, 150);
  auto goals = MakeQuest("ScoreGoal_Medium", TaskType::ScoreGoal, 5, 1, 200);
  auto coins = MakeQuest("CollectCoin_Hard", TaskType::CollectCoin, 1000, 0, 400);
  quests->RegisterDailyQuest(MakeDailyQuest({won, goals, coins}));
  // Setting the amount is not earning: the collect quest later stands at exactly 150, the claimed
  // reward, so these 1100 do not count towards it.
  PlayerData::SetCurrencyAmount(1100.0f);
  // The list holds each quest's progress before the match, in the order of the set; 100 is what
  // the match paid and the panel holds back.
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

// Without earlier progress there is nothing to fill, so completed rows open full, yet they still
// claim at the end of the animation and not on opening. The two completed quests pay 90 + 60 =
// 150; the one at 1 of 4 stays open.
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
  // The catalogue is empty, so this call matters for its expiry time alone.
  quests->ReplaceDailyQuest(0, engine::Time::UtcNow().AddDays(1));
  Open(std::make_shared<QuestPanelParams>());
  // Opening took two frames, so slightly less than a day is left and the text drops the fraction:
  // 23:59:59, not 24:00:00.
  EXPECT_EQ(panel->RemainingText->GetText(), "New quests in 23:59:59");
  run.sim.StepSeconds(1.0);
  EXPECT_EQ(panel->RemainingText->GetText(), "New quests in 23:59:58");
}

// The same button leads to different places depending on how the panel was opened: default
// parameters go back to the main menu, match parameters go onwards. The second half checks that
// the quest panel is left, not which screen follows.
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

// These views read the set without changing it. The first quest is at 4 of 3 and shows as 3/3, yet
// stays unclaimed, unlike in the panel, where a completed row claims itself.
TEST_F(QuestPanelTest, TheFixedRowsAndTheCompactRowShowTheSetAsItStandsWithoutClaiming) {
  auto done = MakeQuest("ScoreGoal_Easy", TaskType::ScoreGoal, 3, 4, 90);
  auto open = MakeQuest("PlayMatch_Medium", TaskType::PlayMatch, 5, 2, 120);
  quests->RegisterDailyQuest(MakeDailyQuest({done, open}));
  quests->QuestIcons = {{"ScoreGoal_Easy", "ScorePip"}, {"PlayMatch_Medium", "Jersey"}};

  engine::GameObject* holder = engine::GameObject::Create("FixedRows");
  // Kept inactive while the rows are added, so the container has its full list by the time it is
  // activated. It gets three rows for a set of two.
  holder->SetActive(false);
  auto* container = holder->AddComponent<Game::Scripts::Views::Elements::QuestInfoContainerBehaviour>();
  for (int i = 0; i < 3; ++i)
    container->QuestInfos.emplace_back(
        Game::Zintar::Content::MakeQuestRowTemplate()->Instantiate(holder)->GetComponent<QuestInfoBehaviour>());
  holder->SetActive(true);
  // In the panel a second is enough for a completed row to claim, so finding no claim after it is
  // meaningful.
  run.sim.StepSeconds(1.0);
  EXPECT_EQ(container->QuestInfos[0]->QuestProgressAmountText->GetText(), "3/3");
  EXPECT_EQ(container->QuestInfos[1]->QuestDescriptionText->GetText(), "Play 5 matches");
  EXPECT_EQ(container->QuestInfos[1]->QuestProgressAmountText->GetText(), "2/5");
  EXPECT_FALSE(done->IsClaimed) << "the fixed rows never claim";

  // Builds a compact row by hand. The object stays inactive until its index and all four views are
  // assigned, because the element fills itself in on activation: the checks below read the result
  // without stepping a frame.
  auto row = [&](int index) {
    engine::GameObject* object = engine::GameObject::Create("CompactRow");
    object->SetActive(false);
    auto* element = object->AddComponent<Game::Scripts::Views::Elements::TaskProgressInfoElement>();
    element->QuestIndex = index;
    element->QuestDescriptionText = engine::GameObject::Create("Text", object)->AddComponent<engine::ui::Text>();
    element->QuestProgressAmountText = engine::GameObject::Create("Progress", object)->AddComponent<engine::ui::Text>();
    element->QuestTypeImage = engine::GameObject::Create("Icon", object)->AddComponent<engine::ui::Image>();
    element->CheckImage = engine::GameObject::Create("Check", object)->AddComponent<engine::ui::Image>();
    object->SetActive(true);
    return element;
  };
  // A completed quest shows the check mark in place of its progress text; the open one further
  // down shows the reverse.
  auto* completed = row(0);
  EXPECT_EQ(completed->QuestDescriptionText->GetText(), "Score 3 goals");
  EXPECT_EQ(completed->QuestTypeImage->GetSprite()->name, "ScorePip");
  EXPECT_TRUE(completed->CheckImage->GetGameObject().ActiveSelf());
  EXPECT_FALSE(completed->QuestProgressAmountText->GetGameObject().ActiveSelf());
  auto* inProgress = row(1);
  EXPECT_EQ(inProgress->QuestTypeImage->GetSprite()->name, "Jersey");
  EXPECT_EQ(inProgress->QuestProgressAmountText->GetText(), "2/5");
  EXPECT_FALSE(inProgress->CheckImage->GetGameObject().ActiveSelf());
  testing_support::LogRecorder logs;
  // An index past the end must leave the row empty with a warning and not read outside the set of
  // two.
  auto* outside = row(5);
  EXPECT_TRUE(outside->QuestDescriptionText->GetText().empty());
  EXPECT_TRUE(logs.Contains(engine::LogType::Warning, "shows quest 5 of a set of 2"));
}

// The panel online, with a rewarded video ready for its renew offer and a catalogue to renew from.
class QuestPanelRenewTest : public ::testing::Test {
 protected:
  QuestPanelRenewTest() {
    ads.GoOnline();
    run.BringUp();
    for (int frame = 0; frame < 600 && !run.Hub().IsInitialized(); ++frame) run.sim.StepFrames(1);
    quests = engine::GameObject::Create("QuestController")->AddComponent<QuestController>();
    auto catalogue = std::make_shared<Game::Scripts::Quests::QuestCollection>();
    const char* ids[] = {"ScoreGoal_Easy", "PlayMatch_Medium", "CollectCoin_Hard"};
    for (int i = 0; i < 3; ++i) {
      // All three are goal quests, whatever their ids say, because the row's text comes from the
      // description key. A collect quest would have its target replaced by twice its reward; this
      // way each target stays 5 and the texts can be predicted. One entry per difficulty, each in
      // its own category, also leaves the draw a single outcome.
      auto info = std::make_shared<Game::Scripts::Quests::ScoreGoalQuestInfo>();
      info->DescriptionKey = ids[i];
      info->TaskCategory = static_cast<uint8_t>(i);
      info->TargetValue = 5;
      info->Difficulty = static_cast<Game::Scripts::Quests::Tasks::QuestDifficulty>(i);
      (i == 0 ? catalogue->Easy : i == 1 ? catalogue->Medium : catalogue->Hard).push_back(info);
    }
    quests->QuestCollection = catalogue;
    managers = Game::Zintar::Content::InstallScreenManagers();
    run.sim.StepFrames(2);
    quests->Initialize();
    panel = dynamic_cast<QuestPanel*>(managers.Panels->GetPanelView("QuestPanel"));
    ads.CreateAdObject();
    ads.Policy().PassRewardedOn = false;
  }

  // Goes through the panel on each call and returns copies, since a renewal destroys the old rows
  // and pointers kept from before would dangle.
  std::vector<std::string> RowTexts() const {
    std::vector<std::string> texts;
    for (const auto& row : panel->Quests())
      texts.push_back(row->GetComponent<QuestInfoBehaviour>()->QuestDescriptionText->GetText());
    return texts;
  }

  // Plays one showing: the click starts the video, the test itself reports how it ended, and the
  // last 1.1 s give the panel time to react and rebuild.
  void WatchToTheEnd(Qelvane::Plugins::QelAd::AdUserResult result) {
    panel->OnRenewClicked();
    run.sim.StepSeconds(0.2);
    Qelvane::Plugins::QelAd::QelAd::RaiseAdFinished(Qelvane::Plugins::QelAd::AdFormat::RewardedVideo,
                                                   Qelvane::Plugins::QelAd::QelAd::DefaultAdUnitKey, result);
    run.sim.StepSeconds(1.1);
  }

  // Declared ahead of the game so that it records from the start and is destroyed after it; the ad
  // stage needs the simulation and so follows.
  testing_support::LogRecorder logs;
  testing_support::PlayerDataRun run;
  testing_support::AdStage ads{run.sim};
  engine::Localization localization{engine::ContentFolder() / "localization", "en"};
  engine::tween::TweenManager tweens{run.sim.engine};
  Game::Zintar::Content::ScreenManagers managers;
  QuestController* quests = nullptr;
  QuestPanel* panel = nullptr;
};

// The opening set has two quests that are not in the catalogue, so a renewal shows in both the
// number of rows and their texts. The aborted video must raise no refresh and leave the texts
// equal; the watched one raises exactly one refresh and brings three rows.
TEST_F(QuestPanelRenewTest, AWatchedRenewVideoRebuildsEveryRowWithTheNewSetAndAnAbortedOneChangesNothing) {
  ASSERT_TRUE(ads.StepUntilRewardedReady());
  quests->RegisterDailyQuest(MakeDailyQuest({MakeQuest("WinMatch_Medium", TaskType::PlayMatch, 3, 1, 90),
                                             MakeQuest("WinStreak_Hard", TaskType::PlayMatch, 3, 0, 90)}));
  int refreshed = 0;
  engine::Subscription onRefresh =
      quests->DailyQuestRefreshed().Subscribe([&](const Game::Scripts::Models::DailyQuest&) { ++refreshed; });
  managers.Panels->ChangePanel(std::make_shared<QuestPanelParams>());
  run.sim.StepSeconds(1.1);
  const std::vector<std::string> before = RowTexts();
  ASSERT_EQ(before.size(), 2u);
  ASSERT_TRUE(panel->RenewButton->IsClickable());

  WatchToTheEnd(Qelvane::Plugins::QelAd::AdUserResult::Aborted);
  EXPECT_EQ(refreshed, 0);
  EXPECT_EQ(RowTexts(), before);

  // The renew offer needs a video ready again before it can be used a second time.
  ASSERT_TRUE(ads.StepUntilRewardedReady());
  run.sim.StepSeconds(0.5);
  WatchToTheEnd(Qelvane::Plugins::QelAd::AdUserResult::Watched);
  EXPECT_EQ(refreshed, 1);
  EXPECT_EQ(RowTexts(), (std::vector<std::string>{"Score 5 goals", "Play 5 matches", "Collect 5 coins"}));
  // The new day began when the video ended, and over a second has been stepped since, hence the
  // tolerance of 2.
  EXPECT_NEAR(quests->CurrentQuestTimer(), 86400.0, 2.0);
}

}  // namespace
