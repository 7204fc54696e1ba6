/*
 * Drives the quest task handlers with the events of a prepared match and checks which quests
 * progress, by how much and in what order. The fixture starts a match, creates the handler table
 * and listens to each handler, writing progress and the end of a pass into one log. Tests register
 * quests with Add, raise events with Book, Goal and the hub's own calls, and then compare the
 * quests' progress or the log. Progresses lists the quests in the order they were added, so the
 * expected lists must keep that order.
 */
#include "economy/TaskHandlers.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/models/PlayerData.h"
#include "economy/QuestProgress.h"
#include "economy/TaskUtilities.h"
#include "flow/GameController.h"
#include "flow/MatchController.h"
#include "flow/MatchStatistics.h"
#include "gameplay/field/ShooterStageModel.h"
#include "gameplay/field/ShootingStageBehaviour.h"
#include "tests/support/PreparedFieldTest.h"
#include "tests/support/QuestFixtures.h"

namespace {

using Game::Scripts::Controllers::GameController;
using Game::Scripts::Models::MatchResultType;
using Game::Scripts::Models::MatchStatistics;
using Game::Scripts::Models::PlayerData;
using Game::Scripts::Models::QuestProgress;
using Game::Scripts::Models::TaskProgress;
using Game::Scripts::Quests::TaskHandlerMap;
using Game::Scripts::Quests::Tasks::TaskType;
using testing_support::MakePlayMatchQuest;
using testing_support::MakeQuest;

// The handler table over a prepared match: the hub books results and adds coins, the match reports goals, each
// through its own way, and the handlers hear them as they would in a game.
class TaskHandlersTest : public testing_support::PreparedFieldTest {
 protected:
  TaskHandlersTest() {
    PrepareMatch();
    match = content.scene->Match();
    match->PrepareMatch();
    match->StartMatch();
    human = field->Stages().front()->GetPlayerPlacementIndex();
    handlers = Game::Scripts::Quests::TaskUtilities::CreateTaskHandlers();
    for (auto& [type, handler] : handlers) {
      // An entry holds the quest's id, the old value and the new one, as in Wins 0>1. The static
      // cast relies on the tests here giving the handlers nothing but quest progress objects.
      tokens.push_back(handler->TaskProgessMade().Subscribe([this](TaskProgress& t, uint32_t old) {
        heard.push_back(static_cast<const QuestProgress&>(t).Id + " " + std::to_string(old) + ">" +
                        std::to_string(t.Progress));
      }));
      tokens.push_back(handler->TasksProcessed().Subscribe([this] { heard.push_back("processed"); }));
    }
  }
  ~TaskHandlersTest() override {
    // Runs before the base fixture is destroyed, so the handlers are disposed of while the hub and
    // the match they listen to still exist.
    for (auto& [type, handler] : handlers) handler->Dispose();
    // The running flag is static, so it is cleared here to keep it from reaching the next test.
    Game::Scripts::Controllers::MatchController::SetMatchRunning(false);
  }

  // Hands the quest to the handler of its own task type and keeps it for Progresses. A type
  // without a handler makes the lookup throw.
  void Add(const std::shared_ptr<QuestProgress>& quest) {
    ASSERT_TRUE(handlers.at(quest->Task->Type)->AddTask(quest)) << quest->Id;
    quests.push_back(quest);
  }

  // Changes the result in a copy of the statistics, so the match keeps its own, and books it
  // through the hub as the end of a celebration does.
  void Book(MatchResultType result) {
    MatchStatistics statistics = match->MatchStatistics();
    statistics.MatchResult = result;
    content.run.Hub().OnCelebrationEnd(statistics);
  }

  void Goal(bool byBot) {
    // A bot is any placement other than the human's: 1 when the human has 0, otherwise 0.
    const int placement = byBot ? (human == 0 ? 1 : 0) : human;
    match->OnShootingStageFinished(*field->Stages().front()->GetShooterPlacement(placement), false);
  }

  std::vector<uint32_t> Progresses() const {
    std::vector<uint32_t> progress;
    for (const auto& quest : quests) progress.push_back(quest->Progress);
    return progress;
  }

  Game::Scripts::Controllers::MatchController* match = nullptr;
  int human = 0;
  TaskHandlerMap handlers;
  std::vector<std::shared_ptr<QuestProgress>> quests;
  std::vector<std::string> heard;
  std::vector<engine::Subscription> tokens;
};

TEST_F(TaskHandlersTest, TheTableHoldsAHandlerForEachTypeThatProgresses) {
  std::vector<TaskType> types;
  for (const auto& [type, handler] : handlers) {
    types.push_back(type);
    EXPECT_EQ(handler->AllowedTaskType(), type);
  }
  EXPECT_EQ(types, (std::vector<TaskType>{TaskType::ScoreGoal, TaskType::PlayMatch, TaskType::CollectCoin}));
  EXPECT_FALSE(handlers.at(TaskType::PlayMatch)->AddTask(MakeQuest("Goals", TaskType::ScoreGoal, 5, 0, 10)));
  const auto inactive = MakeQuest("Matches", TaskType::PlayMatch, 3, 0, 10);
  EXPECT_FALSE(handlers.at(TaskType::PlayMatch)->RemoveTask(*inactive)) << "never added";
  EXPECT_FALSE(handlers.at(TaskType::ScoreGoal)->RemoveTask(*inactive)) << "another type";
}

TEST_F(TaskHandlersTest, EachQuestFollowsTheMatchEventsByItsOwnRule) {
  Add(MakePlayMatchQuest("AnyMatch", 3, false, false));
  Add(MakePlayMatchQuest("Wins", 3, true, false));
  Add(MakePlayMatchQuest("Streak", 3, true, true));
  Add(MakeQuest("Goals", TaskType::ScoreGoal, 5, 0, 10));
  Add(MakeQuest("Coins", TaskType::CollectCoin, 100, 0, 10));
  struct Step {
    const char* event;
    std::function<void()> raise;
    std::vector<uint32_t> progress;  // AnyMatch, Wins, Streak, Goals, Coins
  };
  // Progress carries over from step to step, so a row gives totals. A loss alone leaves the streak
  // quest at 2; the hub's reset is what takes it to 0, while the plain wins quest keeps its 2.
  // Coins are cut to whole numbers on each call: 12.7 counts as 12 and 0.5 as nothing. If
  // fractions were carried over, the sum of 13.2 would show 13.
  const Step steps[] = {
      {"a win", [this] { Book(MatchResultType::Win); }, {1, 1, 1, 0, 0}},
      {"a second win", [this] { Book(MatchResultType::Win); }, {2, 2, 2, 0, 0}},
      {"a loss", [this] { Book(MatchResultType::Lose); }, {3, 2, 2, 0, 0}},
      {"the streak lost", [this] { content.run.Hub().ResetWinStreak(); }, {3, 2, 0, 0, 0}},
      {"a win after it", [this] { Book(MatchResultType::Win); }, {4, 3, 1, 0, 0}},
      {"a goal of the player", [this] { Goal(false); }, {4, 3, 1, 1, 0}},
      {"a goal of a bot", [this] { Goal(true); }, {4, 3, 1, 1, 0}},
      {"12.7 coins", [this] { content.run.Hub().AddCoin(12.7f); }, {4, 3, 1, 1, 12}},
      {"0.5 coins", [this] { content.run.Hub().AddCoin(0.5f); }, {4, 3, 1, 1, 12}},
  };
  for (const Step& step : steps) {
    step.raise();
    EXPECT_EQ(Progresses(), step.progress) << "after " << step.event;
  }
  // One win was booked after the reset, so the saved quest streak agrees with the streak quest's
  // progress.
  EXPECT_EQ(PlayerData::QuestWinStreak(), 1);
}

TEST_F(TaskHandlersTest, AQuestAtItsTargetStillGainsAndEveryPassEndsInOneProcessedEvent) {
  Add(MakePlayMatchQuest("AnyMatch", 1, false, false));
  Add(MakePlayMatchQuest("Wins", 1, true, false));
  // Set directly on the quest to start it at its target of 1, so the next win has to take it past
  // the target to 2.
  quests[0]->Progress = 1;
  Book(MatchResultType::Win);
  EXPECT_EQ(Progresses(), (std::vector<uint32_t>{2, 1}));
  EXPECT_EQ(heard, (std::vector<std::string>{"Wins 0>1", "AnyMatch 1>2", "processed"})) << "last added first";

  heard.clear();
  content.run.Hub().ResetWinStreak();
  EXPECT_TRUE(heard.empty()) << "a failure check raises neither progress nor a processed pass";
}

TEST_F(TaskHandlersTest, AStreakQuestCountsOnlyWinsAfterItWasDrawn) {
  // Two wins before the quest exists build a streak that it must not count; with them, the next
  // win would already be the third.
  Book(MatchResultType::Win);
  Book(MatchResultType::Win);
  ASSERT_EQ(PlayerData::QuestWinStreak(), 2);
  auto streak = MakePlayMatchQuest("Streak", 3, true, true);
  // Applied before the quest is added, as when it is drawn. It clears the streak kept for quests
  // and leaves the match streak at 2.
  streak->Task->ApplySideEffects();
  EXPECT_EQ(PlayerData::QuestWinStreak(), 0);
  EXPECT_EQ(PlayerData::CurrentWinStreak(), 2) << "the match streak is not the quests'";
  Add(streak);
  Book(MatchResultType::Win);
  EXPECT_EQ(streak->Progress, 1u);
}

}  // namespace
