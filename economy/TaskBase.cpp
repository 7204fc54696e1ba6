/*
 * Names the task types and gives streak quests a fresh start when they are drawn.
 */
#include "economy/TaskBase.h"

#include "core/models/PlayerData.h"

namespace Game::Scripts::Quests::Tasks {

std::string ToString(TaskType type) {
  // Without a default case, compilers can warn when a new type has no name here.
  switch (type) {
    case TaskType::ScoreGoal: return "ScoreGoal";
    case TaskType::KnockDown: return "KnockDown";
    case TaskType::PlayMatch: return "PlayMatch";
    case TaskType::StealBall: return "StealBall";
    case TaskType::CollectCoin: return "CollectCoin";
  }
  return std::to_string(static_cast<int>(type));
}

void PlayMatchTask::ApplySideEffects() {
  if (RequireStreak) Models::PlayerData::SetQuestWinStreak(0);
}

}  // namespace Game::Scripts::Quests::Tasks
