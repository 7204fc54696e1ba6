#pragma once

#include <map>
#include <memory>

#include "economy/BaseTaskHandler.h"
#include "economy/TaskBase.h"

namespace Game::Scripts::Models {
class QuestProgress;
}
namespace Game::Scripts::Quests {
class BaseQuestInfo;
}

namespace Game::Scripts::Quests {

/// The handler of each task type that has one.
using TaskHandlerMap = std::map<Tasks::TaskType, std::unique_ptr<Handlers::BaseTaskHandler>>;

namespace TaskUtilities {

/// The three handlers under ScoreGoal, PlayMatch and CollectCoin, each initialised (following its game events).
TaskHandlerMap CreateTaskHandlers();

/// A drawn quest's record: the info's task, id and starting progress, the reward of its difficulty and, for a
/// collect-coin quest, a target set by the player's level. None, with an error line, when the info makes no task or
/// its difficulty has no reward factor.
std::shared_ptr<Models::QuestProgress> CreateQuestProgress(const BaseQuestInfo& info);

}  // namespace TaskUtilities

}  // namespace Game::Scripts::Quests
