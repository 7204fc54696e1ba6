/*
 * Builds quest records for tests, filling the task arguments a test does not choose with fixed
 * values. Each quest shares ownership of its task, and the finished quests are then moved into a
 * daily set.
 */
#include "tests/support/QuestFixtures.h"

#include <utility>

#include "engine/core/Time.h"

namespace testing_support {

using Game::Scripts::Models::DailyQuest;
using Game::Scripts::Models::QuestProgress;
namespace Tasks = Game::Scripts::Quests::Tasks;

// Target goes to the task while progress goes to the quest, and neither is checked against the
// other here: target 3 with progress 5 is passed on as given.
std::shared_ptr<QuestProgress> MakeQuest(const std::string& id, Tasks::TaskType type, uint32_t target,
                                         uint32_t progress, uint32_t reward, bool claimed) {
  std::shared_ptr<Tasks::TaskBase> task;
  switch (type) {
    case Tasks::TaskType::PlayMatch:
      task = std::make_shared<Tasks::PlayMatchTask>(2, target, Tasks::QuestDifficulty::Medium, false, false);
      break;
    case Tasks::TaskType::ScoreGoal:
      task = std::make_shared<Tasks::ScoreGoalTask>(1, target, Tasks::QuestDifficulty::Easy, false);
      break;
    // GenericTask serves several types, so unlike the two classes above it is told which one it
    // stands for.
    default: task = std::make_shared<Tasks::GenericTask>(type, target, 3, Tasks::QuestDifficulty::Hard); break;
  }
  auto quest = std::make_shared<QuestProgress>(task, id, reward, progress);
  quest->IsClaimed = claimed;
  return quest;
}

std::shared_ptr<QuestProgress> MakePlayMatchQuest(const std::string& id, uint32_t target, bool requireWin,
                                                  bool requireStreak) {
  auto task = std::make_shared<Tasks::PlayMatchTask>(2, target, Tasks::QuestDifficulty::Hard, requireWin,
                                                     requireStreak);
  // Starts unclaimed by default, with reward 100 and no progress.
  return std::make_shared<QuestProgress>(task, id, 100, 0);
}

DailyQuest MakeDailyQuest(std::vector<std::shared_ptr<QuestProgress>> quests) {
  // The clock is read during this call, so a test that moves time must do so first to shift the
  // expiry.
  return DailyQuest(std::move(quests), engine::Time::UtcNow().AddDays(1), false);
}

}  // namespace testing_support
