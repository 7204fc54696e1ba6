#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "economy/QuestProgress.h"
#include "economy/TaskBase.h"

namespace testing_support {

/// A quest record of the task class that fits the type (a PlayMatchTask, a ScoreGoalTask or a GenericTask).
std::shared_ptr<Game::Scripts::Models::QuestProgress> MakeQuest(
    const std::string& id, Game::Scripts::Quests::Tasks::TaskType type, uint32_t target, uint32_t progress,
    uint32_t reward, bool claimed = false);

/// A play-match quest with its two flags.
std::shared_ptr<Game::Scripts::Models::QuestProgress> MakePlayMatchQuest(const std::string& id, uint32_t target,
                                                                         bool requireWin, bool requireStreak);

/// A set of the quests expiring a day after the engine clock's now.
Game::Scripts::Models::DailyQuest MakeDailyQuest(
    std::vector<std::shared_ptr<Game::Scripts::Models::QuestProgress>> quests);

}  // namespace testing_support
