/*
 * Turns catalogue templates into fresh task objects, each override passing on the extra flags of
 * its own kind, and picks the template list for a difficulty.
 */
#include "economy/QuestInfo.h"

namespace Game::Scripts::Quests {

std::shared_ptr<Tasks::TaskBase> BaseQuestInfo::CreateTaskBase() const {
  return std::make_shared<Tasks::GenericTask>(TaskType(), TargetValue, TaskCategory, Difficulty);
}

std::shared_ptr<Tasks::TaskBase> PlayMatchQuestInfo::CreateTaskBase() const {
  return std::make_shared<Tasks::PlayMatchTask>(TaskCategory, TargetValue, Difficulty, RequireWin, RequireStreak);
}

std::shared_ptr<Tasks::TaskBase> ScoreGoalQuestInfo::CreateTaskBase() const {
  return std::make_shared<Tasks::ScoreGoalTask>(TaskCategory, TargetValue, Difficulty, RequireSlideShot);
}

const std::vector<std::shared_ptr<const BaseQuestInfo>>& QuestCollection::GetCollection(
    Tasks::QuestDifficulty difficulty) const {
  // Static because the method returns a reference: the empty list must outlive the call, just as
  // the member lists live on with the catalogue.
  static const std::vector<std::shared_ptr<const BaseQuestInfo>> kNone;
  switch (difficulty) {
    case Tasks::QuestDifficulty::Easy: return Easy;
    case Tasks::QuestDifficulty::Medium: return Medium;
    case Tasks::QuestDifficulty::Hard: return Hard;
  }
  return kNone;
}

}  // namespace Game::Scripts::Quests
