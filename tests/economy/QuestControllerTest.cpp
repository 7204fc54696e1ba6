/*
 * Exercises the daily quest controller inside a simulated game, from drawing a set out of a
 * catalogue to progress, saving, expiry and payment. Coins added through the hub feed the collect
 * quests; the tests then compare three places that must agree: the set the controller holds, the
 * text in the player stats, and the player's coin amount. Time moves when a test steps the
 * simulation, so expiry and save intervals are reached by stepping rather than waiting. The
 * catalogue has to be assigned before Initialize, which either takes back the saved set or draws a
 * new one. Sets given to RegisterDailyQuest replace whatever was drawn.
 */
#include "economy/QuestController.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/config/GameConfig.h"
#include "core/models/PlayerData.h"
#include "economy/DailyQuestJson.h"
#include "economy/QuestInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "flow/GameController.h"
#include "framework/stats/PlayerStats.h"
#include "framework/stats/SaveBatch.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/PlayerDataRun.h"
#include "tests/support/QuestFixtures.h"

namespace {

using Game::Scripts::Controllers::QuestController;
using Game::Scripts::Models::DailyQuest;
using Game::Scripts::Models::GameConfig;
using Game::Scripts::Models::PlayerData;
using Game::Scripts::Models::QuestProgress;
using Game::Scripts::Quests::BaseQuestInfo;
using Game::Scripts::Quests::CollectCoinsQuestInfo;
using Game::Scripts::Quests::KnockDownQuestInfo;
using Game::Scripts::Quests::PlayMatchQuestInfo;
using Game::Scripts::Quests::QuestCollection;
using Game::Scripts::Quests::ScoreGoalQuestInfo;
using Game::Scripts::Quests::Tasks::QuestDifficulty;
using Game::Scripts::Quests::Tasks::TaskType;
using testing_support::MakeDailyQuest;
using testing_support::MakeQuest;

// T fixes which kind of quest is drawn; the other arguments fill the fields the draw and the
// reward rules read. The object is writable here and shared as const once returned, so a catalogue
// entry cannot be altered through the collection.
template <class T>
std::shared_ptr<const BaseQuestInfo> Info(const char* id, uint8_t category, QuestDifficulty difficulty,
                                          uint32_t target) {
  auto info = std::make_shared<T>();
  info->DescriptionKey = id;
  info->TaskCategory = category;
  info->Difficulty = difficulty;
  info->TargetValue = target;
  return info;
}

// Each difficulty shares a category with the one before it, so a draw that ignored the rule would repeat one.
std::shared_ptr<QuestCollection> SharedCategoryCatalogue() {
  auto catalogue = std::make_shared<QuestCollection>();
  // Hard covers categories 1, 2 and 3, so whatever two categories Easy and Medium took, one Hard
  // quest still fits. With Easy on 1 and Medium on 3, for example, CollectCoin_Hard in category 2
  // is the one left.
  catalogue->Easy = {Info<ScoreGoalQuestInfo>("ScoreGoal_3", 1, QuestDifficulty::Easy, 3),
                     Info<CollectCoinsQuestInfo>("CollectCoin_Easy", 2, QuestDifficulty::Easy, 1)};
  catalogue->Medium = {Info<ScoreGoalQuestInfo>("ScoreGoal_8", 1, QuestDifficulty::Medium, 8),
                       Info<CollectCoinsQuestInfo>("CollectCoin_Medium", 2, QuestDifficulty::Medium, 1),
                       Info<PlayMatchQuestInfo>("PlayMatch_4", 3, QuestDifficulty::Medium, 4)};
  catalogue->Hard = {Info<PlayMatchQuestInfo>("PlayMatch_8", 3, QuestDifficulty::Hard, 8),
                     Info<ScoreGoalQuestInfo>("ScoreGoal_20", 1, QuestDifficulty::Hard, 20),
                     Info<CollectCoinsQuestInfo>("CollectCoin_Hard", 2, QuestDifficulty::Hard, 1)};
  return catalogue;
}

// Brings the game up and adds a controller with the shared catalogue, but leaves Initialize to
// each test. That gap lets a test swap the catalogue or plant a saved set first, which would have
// no effect on the opening draw afterwards.
class QuestControllerTest : public ::testing::Test {
 protected:
  QuestControllerTest() {
    run.BringUp();
    // The frame limit ends the loop if the hub does not initialize, so a broken start shows up as
    // failing checks instead of a hang.
    for (int frame = 0; frame < 600 && !run.Hub().IsInitialized(); ++frame) run.sim.StepFrames(1);
    quests = engine::GameObject::Create("QuestController")->AddComponent<QuestController>();
    quests->QuestCollection = SharedCategoryCatalogue();
    run.sim.StepFrames(1);
  }

  // The set as the save's stat holds it now.
  DailyQuest Saved() const {
    // Parses the stat's text afresh on each call, so the result shares no quest objects with the
    // controller's set and shows what was written rather than what is in memory. Unreadable text
    // fails the test and yields an empty set.
    std::string error;
    auto set = Game::Scripts::Models::DailyQuestJson::Read(
        Qelvane::Plugins::QelStats::PlayerStats::Get<std::string>("DailyQuest"), error);
    EXPECT_TRUE(set) << error;
    return set ? *set : DailyQuest{};
  }

  testing_support::PlayerDataRun run;
  QuestController* quests = nullptr;
};

TEST_F(QuestControllerTest, AFirstStartDrawsAnEasyAMediumAndAHardQuestOfDistinctCategoriesForADay) {
  quests->Initialize();
  const auto& set = quests->CurrenDailyQuest();
  ASSERT_TRUE(set);
  ASSERT_EQ(set->Quests.size(), 3u);
  // The slot index doubles as the difficulty value: slot 0 holds Easy, 1 Medium and 2 Hard.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(static_cast<int>(set->Quests[i]->Task->Difficulty), i);
  // An exact match needs the clock to stand still since Initialize, so no frame may be stepped
  // between the two.
  EXPECT_EQ(static_cast<engine::DateTime>(set->ExpiresOn), engine::Time::UtcNow().AddDays(1));
  EXPECT_NEAR(quests->CurrentQuestTimer(), 86400.0, 1.0);
  EXPECT_EQ(Saved().Quests.size(), 3u) << "the set is in the save at once";
  EXPECT_EQ(Saved().Quests[2]->Id, set->Quests[2]->Id);

  // One draw could satisfy the rule by luck. Three independent, even picks from this catalogue
  // would differ in category with a chance of 2/3 * 1/3 = 2/9, so sixty good draws in a row mean
  // the rule is applied.
  for (int draw = 0; draw < 60; ++draw) {
    quests->ReplaceDailyQuest(3, engine::Time::UtcNow().AddDays(1));
    // The set drops duplicates, so two quests of one category would leave a size of 2.
    std::set<int> categories;
    for (const auto& quest : quests->CurrentDailyQuestProgresses()) categories.insert(quest->Task->TaskCategory);
    ASSERT_EQ(categories.size(), 3u) << "draw " << draw;
  }
}

// Each difficulty has a single entry, which takes chance out of the draw. Rewards are 2, 3 and 5
// times the coin reward for a win at the player's level. If a win paid 100, the rewards would be
// 200, 300 and 500, and the collect quests would ask for 400 and 1000 coins in place of the
// authored 7. The goal quest keeps its authored 8.
TEST_F(QuestControllerTest, RewardsGrowWithTheDifficultyAndACollectQuestAsksForTwiceItsReward) {
  quests->QuestCollection = std::make_shared<QuestCollection>(QuestCollection{
      {Info<CollectCoinsQuestInfo>("CollectCoin_Easy", 1, QuestDifficulty::Easy, 7)},
      {Info<ScoreGoalQuestInfo>("ScoreGoal_8", 2, QuestDifficulty::Medium, 8)},
      {Info<CollectCoinsQuestInfo>("CollectCoin_Hard", 3, QuestDifficulty::Hard, 7)}});
  quests->Initialize();
  const auto set = quests->CurrentDailyQuestProgresses();
  ASSERT_EQ(set.size(), 3u);
  const auto win = static_cast<uint32_t>(
      Game::Scripts::Controllers::GameController::CalculateCoinRewardForWin(PlayerData::Level()));
  EXPECT_EQ(set[0]->Reward, 2 * win);
  EXPECT_EQ(set[1]->Reward, 3 * win);
  EXPECT_EQ(set[2]->Reward, 5 * win);
  EXPECT_EQ(set[0]->Task->TargetValue, 4 * win) << "the authored target gives way";
  EXPECT_EQ(set[1]->Task->TargetValue, 8u);
  EXPECT_EQ(set[2]->Task->TargetValue, 10 * win);
}

// Easy takes category 1, and the one Medium entry is also category 1, so the Medium slot stays
// empty and the Hard quest moves up to index 1. A quest type without a handler is still drawn and
// kept in the set; it is reported as an error and gets no progress.
TEST_F(QuestControllerTest, ASlotTheCatalogueCannotFillIsLeftOutAndAKnockDownQuestNeverProgresses) {
  // Has to exist before Initialize, since both errors are logged during the draw and registration.
  testing_support::LogRecorder logs;
  quests->QuestCollection = std::make_shared<QuestCollection>(QuestCollection{
      {Info<CollectCoinsQuestInfo>("CollectCoin_Easy", 1, QuestDifficulty::Easy, 5)},
      {Info<ScoreGoalQuestInfo>("ScoreGoal_8", 1, QuestDifficulty::Medium, 8)},
      {Info<KnockDownQuestInfo>("KnockDown_5", 4, QuestDifficulty::Hard, 5)}});
  quests->Initialize();
  const auto set = quests->CurrentDailyQuestProgresses();
  ASSERT_EQ(set.size(), 2u);
  EXPECT_EQ(set[1]->Id, "KnockDown_5");
  EXPECT_TRUE(logs.Contains(engine::LogType::Error, "outside the categories already drawn"));
  EXPECT_TRUE(logs.Contains(engine::LogType::Error, "KnockDown_5 does not have a compatible handler. type: KnockDown"));
  // Far above the quest's target of 5, so progress wrongly fed by coins could not go unnoticed.
  run.Hub().AddCoin(5000.0f);
  EXPECT_EQ(set[1]->Progress, 0u);
}

// The saved set has two quests where a draw from this catalogue gives three, so the size alone
// tells a restored set from a new one. The second quest is complete at 4 of 4 but unclaimed;
// restoring must leave both its flag and the coins alone, since payment belongs to a claim or an
// expiry.
TEST_F(QuestControllerTest, AnUnexpiredSavedSetComesBackAsItWas) {
  PlayerData::SetDailyQuest(MakeDailyQuest({MakeQuest("ScoreGoal_3", TaskType::ScoreGoal, 3, 1, 100),
                                            MakeQuest("PlayMatch_4", TaskType::PlayMatch, 4, 4, 300)}));
  const float coins = PlayerData::CurrencyAmount();
  quests->Initialize();
  const auto set = quests->CurrentDailyQuestProgresses();
  ASSERT_EQ(set.size(), 2u);
  EXPECT_EQ(set[0]->Progress, 1u);
  EXPECT_FALSE(set[1]->IsClaimed) << "taking a set back pays nothing";
  EXPECT_FLOAT_EQ(PlayerData::CurrencyAmount(), coins);
}

// The saved set ran out one second ago. Old_Done stands at 4 of 4 and pays its 300 before the set
// is dropped; Old_Open, at 1 of 3, is lost without payment. The new set must also replace the old
// one in the save, or the next start would find the expired set and pay again.
TEST_F(QuestControllerTest, ASetThatExpiredWhileClosedIsReplacedAfterItsCompletedQuestsArePaid) {
  PlayerData::SetDailyQuest(DailyQuest({MakeQuest("Old_Done", TaskType::PlayMatch, 4, 4, 300),
                                        MakeQuest("Old_Open", TaskType::ScoreGoal, 3, 1, 100)},
                                       engine::Time::UtcNow().AddSeconds(-1), false));
  // Read before Initialize, because the payment happens inside that call.
  const float coins = PlayerData::CurrencyAmount();
  quests->Initialize();
  EXPECT_FLOAT_EQ(PlayerData::CurrencyAmount(), coins + 300.0f);
  const auto set = quests->CurrentDailyQuestProgresses();
  ASSERT_EQ(set.size(), 3u);
  // Searching backwards from position 0 can match at the start alone, so this is a test for the
  // prefix "Old".
  for (const auto& quest : set) EXPECT_NE(quest->Id.rfind("Old", 0), 0u);
  EXPECT_EQ(Saved().Quests[0]->Id, set[0]->Id);
}

// Takes valid text, changes one class name in it and puts it in the stat directly, because
// SetDailyQuest accepts a set and not text. The saved set has one quest, so finding three
// afterwards proves a new draw.
TEST_F(QuestControllerTest, ASavedSetNamingAForeignTaskClassIsLoggedAndDrawnAgain) {
  std::string text = Game::Scripts::Models::DailyQuestJson::Write(
      MakeDailyQuest({MakeQuest("ScoreGoal_3", TaskType::ScoreGoal, 3, 1, 100)}));
  const std::string own = "Tasks.ScoreGoalTask";
  // If the writer stopped using this class name, find would return npos and replace would throw,
  // so the test cannot pass on unchanged text.
  text.replace(text.find(own), own.size(), "Tasks.RemoteCodeTask");
  Qelvane::Plugins::QelStats::PlayerStats::Set<std::string>("DailyQuest", text);
  testing_support::LogRecorder logs;
  quests->Initialize();
  EXPECT_TRUE(logs.Contains(engine::LogType::Warning, "RemoteCodeTask"));
  EXPECT_EQ(quests->CurrentDailyQuestProgresses().size(), 3u);
  EXPECT_EQ(Saved().Quests.size(), 3u) << "the refused text is replaced in the save";
}

// The set has two seconds left. After 1.5 s nothing may have happened; after 2.5 s it must have
// expired once, paid the 250 and made way for a set lasting a full day.
TEST_F(QuestControllerTest, TheSetExpiresOnRealTimeWhileTheGameIsStoppedAndItsCompletedQuestsArePaid) {
  quests->Initialize();
  quests->RegisterDailyQuest(DailyQuest({MakeQuest("Old_Done", TaskType::CollectCoin, 10, 10, 250)},
                                        engine::Time::UtcNow().AddSeconds(2), false));
  int expired = 0;
  engine::Subscription onExpired = quests->DailyQuestExpired().Subscribe([&] {
    // Listeners hear the expiry after the replacement, so they can read the new set straight from
    // the controller.
    ++expired;
    EXPECT_EQ(quests->CurrentDailyQuestProgresses().size(), 3u) << "the new set is in place when heard";
  });
  const float coins = PlayerData::CurrencyAmount();
  // With a scale of 0 game time stands still while the steps go on, so a countdown based on game
  // time would not reach its end.
  engine::Time::SetTimeScale(0.0f);
  run.sim.StepSeconds(1.5);
  EXPECT_EQ(expired, 0);
  run.sim.StepSeconds(1.0);
  // The scale is global state and must be put back for what runs next.
  engine::Time::SetTimeScale(1.0f);
  EXPECT_EQ(expired, 1);
  EXPECT_FLOAT_EQ(PlayerData::CurrencyAmount(), coins + 250.0f);
  EXPECT_NEAR(quests->CurrentQuestTimer(), 86400.0, 1.0);
}

// The set already has one completed quest, so finishing the other finishes the set. CollectCoin
// starts at 4 of 10: the first 3 coins bring it to 7, the second 3 to exactly 10, which raises the
// quest's completion and then the set's. Its handler drops it at that point, so the third 3 coins
// leave it at 10.
TEST_F(QuestControllerTest, APassThatCompletesTheLastQuestRaisesItsCompletionThenTheSetsAndLetsItGo) {
  quests->Initialize();
  // The registered set holds this same object, so the test can read the controller's progress
  // through it.
  auto coins = MakeQuest("CollectCoin", TaskType::CollectCoin, 10, 4, 50);
  quests->RegisterDailyQuest(MakeDailyQuest({MakeQuest("Done", TaskType::ScoreGoal, 1, 1, 10), coins}));
  // All three events write into one list, which makes their order relative to each other testable.
  std::vector<std::string> heard;
  std::vector<engine::Subscription> tokens;
  tokens.push_back(quests->TaskProgressMade().Subscribe([&](const QuestProgress& quest, uint32_t previous) {
    heard.push_back("progress " + quest.Id + " " + std::to_string(previous) + ">" + std::to_string(quest.Progress));
  }));
  tokens.push_back(quests->QuestCompleted().Subscribe([&](const QuestProgress& q) { heard.push_back("done " + q.Id); }));
  tokens.push_back(quests->DailyQuestCompleted().Subscribe([&](const DailyQuest&) { heard.push_back("set done"); }));
  run.Hub().AddCoin(3.0f);
  run.Hub().AddCoin(3.0f);
  EXPECT_EQ(heard, (std::vector<std::string>{"progress CollectCoin 4>7", "progress CollectCoin 7>10",
                                             "done CollectCoin", "set done"}));
  EXPECT_TRUE(quests->TaskHandlers().at(TaskType::CollectCoin)->ActiveTaskProgresses().empty());
  run.Hub().AddCoin(3.0f);
  EXPECT_EQ(coins->Progress, 10u) << "a completed quest progresses no further";
}

// The first coin is saved at once. The second comes 5 s later, inside the interval, and stays in
// memory: quest progress is 2 while the saved progress is 1. Twenty seconds with game time stopped
// change nothing; another 15.5 s of game time let the routine write the 2.
TEST_F(QuestControllerTest, PassesSaveAtMostOnceInTheIntervalAndTheRoutineSavesOnGameTime) {
  quests->Initialize();
  auto coins = MakeQuest("CollectCoin", TaskType::CollectCoin, 1000, 0, 50);
  quests->RegisterDailyQuest(MakeDailyQuest({coins}));
  run.Hub().AddCoin(1.0f);
  EXPECT_EQ(Saved().Quests[0]->Progress, 1u) << "the first pass saves";
  run.sim.StepSeconds(5.0);
  run.Hub().AddCoin(1.0f);
  EXPECT_EQ(Saved().Quests[0]->Progress, 1u) << "a pass within the interval does not";
  engine::Time::SetTimeScale(0.0f);
  run.sim.StepSeconds(20.0);
  EXPECT_EQ(Saved().Quests[0]->Progress, 1u) << "the routine waits on game time";
  engine::Time::SetTimeScale(1.0f);
  run.sim.StepSeconds(15.5);
  EXPECT_EQ(Saved().Quests[0]->Progress, 2u);
}

// Progress 0 already meets target 0, so the quest is complete without a coin and must not enter
// the handler's active list. Completion and payment stay separate: the 70 coins wait for a claim,
// and the second claim finds the quest already claimed.
TEST_F(QuestControllerTest, AQuestWithTargetZeroIsCompleteAtOnceAndPaysOnce) {
  quests->Initialize();
  auto free = MakeQuest("Free", TaskType::CollectCoin, 0, 0, 70);
  quests->RegisterDailyQuest(MakeDailyQuest({free}));
  EXPECT_TRUE(free->IsCompleted());
  EXPECT_EQ(quests->CurrenDailyQuest()->UnclaimedRewardCount(), 1);
  EXPECT_TRUE(quests->TaskHandlers().at(TaskType::CollectCoin)->ActiveTaskProgresses().empty());
  const float coins = PlayerData::CurrencyAmount();
  quests->ClaimRewards();
  quests->ClaimRewards();
  EXPECT_FLOAT_EQ(PlayerData::CurrencyAmount(), coins + 70.0f);
}

// Coins and claimed flags have to reach the store together. A flush between them could leave paid
// coins beside an unclaimed quest, which would pay again after a restart. The two quests pay 120 +
// 80 = 200; the second counts as complete at 3 of 1.
TEST_F(QuestControllerTest, AClaimReachesTheStoreInOneFlushWithItsCoins) {
  quests->Initialize();
  quests->RegisterDailyQuest(MakeDailyQuest({MakeQuest("Done", TaskType::ScoreGoal, 1, 1, 120),
                                             MakeQuest("AlsoDone", TaskType::PlayMatch, 1, 3, 80)}));
  // Lets saves from the registration settle, so the coins and the flush count read next are a
  // baseline for the claim alone.
  run.sim.StepFrames(1);
  const float storedCoins = run.store->GetFloat("CurrencyAmount");
  const int flushes = run.store->FlushCount();
  std::vector<float> storedWhileHeard;
  engine::Subscription onCoin = run.Hub().CoinAdded().Subscribe([&](float) {
    // Someone else asking for a save while the claim runs must not split it.
    Qelvane::Plugins::QelStats::SaveBatch::SaveNow();
    storedWhileHeard.push_back(run.store->GetFloat("CurrencyAmount"));
  });
  quests->ClaimRewards();
  // Two entries, one per paid quest, both still the old amount: the batch held back each SaveNow
  // until the claim had finished.
  EXPECT_EQ(storedWhileHeard, (std::vector<float>{storedCoins, storedCoins}));
  EXPECT_EQ(run.store->FlushCount(), flushes + 1);
  EXPECT_FLOAT_EQ(run.store->GetFloat("CurrencyAmount"), storedCoins + 200.0f);
  std::string error;
  auto stored = Game::Scripts::Models::DailyQuestJson::Read(run.store->GetString("DailyQuest"), error);
  ASSERT_TRUE(stored) << error;
  EXPECT_TRUE(stored->Quests[0]->IsClaimed && stored->Quests[1]->IsClaimed);
}

// Covers each state a quest can be in: 5 of 5 pays 100, 2 of 3 pays nothing, 12 of 10 pays 300,
// and a completed quest already marked claimed is skipped, for 400 in total. The controller has no
// catalogue and Initialize is not called, so claiming depends on a registered set alone.
TEST(QuestClaimTest, ClaimingPaysEachCompletedUnclaimedQuestOnceThroughTheHub) {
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
// A listener may replace the set in the middle of a claim. B is complete too, but it belongs to
// the set that was just replaced, so the walk must stop after A instead of reading on through
// quests no longer held.
TEST(QuestClaimTest, ASetReplacedWhileAClaimIsHeardEndsTheWalk) {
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

namespace {

// The controller and the flag are in place before the hub comes up, since the hub decides during
// its start whether to initialize the quests. Saving on focus loss is checked in both passes
// because it must not depend on that decision.
TEST(QuestStartTest, TheHubStartsTheQuestsOnlyWhileTheyAreOnButFocusLossSavesEitherWay) {
  for (const bool on : {false, true}) {
    SCOPED_TRACE(on ? "quests on" : "quests off");
    testing_support::PlayerDataRun run;
    GameConfig::Instance().QuestsEnabled = on;
    auto* quests = engine::GameObject::Create("QuestController")->AddComponent<QuestController>();
    quests->QuestCollection = SharedCategoryCatalogue();
    run.BringUp();
    for (int frame = 0; frame < 600 && !run.Hub().IsInitialized(); ++frame) run.sim.StepFrames(1);
    run.sim.StepFrames(2);
    EXPECT_EQ(quests->CurrenDailyQuest().has_value(), on);

    // Flipping the value guarantees a change that is waiting to be written.
    PlayerData::SetSound(!PlayerData::Sound());
    const bool sound = PlayerData::Sound();
    run.sim.engine.DispatchFocus(false);
    // The default passed is the opposite value, so a stat missing from the store fails the check
    // as well.
    EXPECT_EQ(run.store->GetBool("Sound", !sound), sound) << "the changed stat was written on focus loss";
    // The configuration is shared by the whole process, so the flag must not stay on for later
    // tests.
    GameConfig::Instance().QuestsEnabled = false;
  }
}

}  // namespace
