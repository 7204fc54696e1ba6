#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "economy/TaskBase.h"

namespace Game::Scripts::Quests {

/// One authored quest template of the catalogue: the quest's id (also the key of its text), its target, category,
/// difficulty and starting progress. Drawing it makes its task.
class BaseQuestInfo {
 public:
  virtual ~BaseQuestInfo() = default;

  /// The quest's id and the key of its text.
  std::string DescriptionKey;
  /// The progress that completes the quest.
  uint32_t TargetValue = 0;
  /// Authored category; a daily set holds at most one quest of each.
  uint8_t TaskCategory = 0;
  /// The slot it is drawn for.
  Tasks::QuestDifficulty Difficulty = Tasks::QuestDifficulty::Easy;
  /// The progress a drawn quest starts with.
  uint32_t Progress = 0;

  /// The kind of task; a subclass fixes it, the base keeps the stored value.
  virtual Tasks::TaskType TaskType() const { return taskType_; }
  /// Stores the kind; a subclass that fixes it ignores the value.
  virtual void SetTaskType(Tasks::TaskType type) { taskType_ = type; }
  /// A new task for one drawn quest: a GenericTask of the info's type, target, category and difficulty.
  virtual std::shared_ptr<Tasks::TaskBase> CreateTaskBase() const;

 private:
  Tasks::TaskType taskType_ = Tasks::TaskType::ScoreGoal;
};

/// A template whose task type is fixed by its class.
template <Tasks::TaskType kType>
class FixedTypeQuestInfo : public BaseQuestInfo {
 public:
  Tasks::TaskType TaskType() const override { return kType; }
  void SetTaskType(Tasks::TaskType type) override { static_cast<void>(type); }
};

/// Collect coins.
using CollectCoinsQuestInfo = FixedTypeQuestInfo<Tasks::TaskType::CollectCoin>;
/// Knock down; no handler advances it.
using KnockDownQuestInfo = FixedTypeQuestInfo<Tasks::TaskType::KnockDown>;

/// Play matches, wins or a win streak.
class PlayMatchQuestInfo : public FixedTypeQuestInfo<Tasks::TaskType::PlayMatch> {
 public:
  /// Only wins count.
  bool RequireWin = false;
  /// Progress follows the win streak.
  bool RequireStreak = false;
  /// A PlayMatchTask with the info's category, target, difficulty and both flags.
  std::shared_ptr<Tasks::TaskBase> CreateTaskBase() const override;
};

/// Score goals.
class ScoreGoalQuestInfo : public FixedTypeQuestInfo<Tasks::TaskType::ScoreGoal> {
 public:
  /// Stored on the task; every goal counts.
  bool RequireSlideShot = false;
  /// A ScoreGoalTask with the info's category, target, difficulty and flag.
  std::shared_ptr<Tasks::TaskBase> CreateTaskBase() const override;
};

/// The authored catalogue the daily sets are drawn from, by difficulty.
struct QuestCollection {
  std::vector<std::shared_ptr<const BaseQuestInfo>> Easy;
  std::vector<std::shared_ptr<const BaseQuestInfo>> Medium;
  std::vector<std::shared_ptr<const BaseQuestInfo>> Hard;

  /// The templates of that difficulty; empty for a value outside the three.
  const std::vector<std::shared_ptr<const BaseQuestInfo>>& GetCollection(Tasks::QuestDifficulty difficulty) const;
};

}  // namespace Game::Scripts::Quests
