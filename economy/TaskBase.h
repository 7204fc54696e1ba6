#pragma once

#include <cstdint>
#include <string>

namespace Game::Scripts::Quests::Tasks {

/// What a quest asks of the player. Only ScoreGoal, PlayMatch and CollectCoin have a handler that advances them.
enum class TaskType : uint8_t { ScoreGoal = 0, KnockDown = 1, PlayMatch = 2, StealBall = 3, CollectCoin = 4 };

/// Which slot of the daily set a quest fills: easy, medium or hard.
enum class QuestDifficulty : int { Easy = 0, Medium = 1, Hard = 2 };

/// The type's name ("ScoreGoal"), or its number for a value outside the enumeration.
std::string ToString(TaskType type);

/// What is to be done for one quest: the kind of task, the progress that completes it, the category that keeps two
/// quests of one kind out of a set, and the difficulty it was drawn for. Shared by the quest's progress record.
class TaskBase {
 public:
  virtual ~TaskBase() = default;

  /// The kind of task.
  TaskType Type = TaskType::ScoreGoal;
  /// The progress that completes the task.
  uint32_t TargetValue = 0;
  /// Authored category; a daily set holds at most one quest of each.
  uint8_t TaskCategory = 0;
  /// The slot it was drawn for; stored and saved only.
  QuestDifficulty Difficulty = QuestDifficulty::Easy;

  /// Runs once when the quest is drawn; nothing by default.
  virtual void ApplySideEffects() {}
  /// The class's own name ("PlayMatchTask"), as logs and the save name it.
  virtual std::string ClassName() const = 0;

 protected:
  TaskBase(TaskType type, uint32_t targetValue, uint8_t category, QuestDifficulty difficulty)
      : Type(type), TargetValue(targetValue), TaskCategory(category), Difficulty(difficulty) {}
};

/// A task with no rule of its own: collect coins, knock down.
class GenericTask : public TaskBase {
 public:
  GenericTask(TaskType type, uint32_t targetValue, uint8_t category, QuestDifficulty difficulty)
      : TaskBase(type, targetValue, category, difficulty) {}
  std::string ClassName() const override { return "GenericTask"; }
};

/// Play matches: any match, only wins, or a streak of wins.
class PlayMatchTask : public TaskBase {
 public:
  PlayMatchTask(uint8_t category, uint32_t targetValue, QuestDifficulty difficulty, bool requireWin,
                bool requireStreak)
      : TaskBase(TaskType::PlayMatch, targetValue, category, difficulty),
        RequireWin(requireWin),
        RequireStreak(requireStreak) {}

  /// Only wins count.
  bool RequireWin = false;
  /// Progress follows the win streak and a lost streak starts it again.
  bool RequireStreak = false;

  /// A streak task counts only the wins after it was drawn: the quest streak starts again from 0.
  void ApplySideEffects() override;
  std::string ClassName() const override { return "PlayMatchTask"; }
};

/// Score goals with the player's shooter.
class ScoreGoalTask : public TaskBase {
 public:
  ScoreGoalTask(uint8_t category, uint32_t targetValue, QuestDifficulty difficulty, bool requireSlideShot)
      : TaskBase(TaskType::ScoreGoal, targetValue, category, difficulty), RequireSlideShot(requireSlideShot) {}

  /// Stored and saved; every goal counts whatever the shot.
  bool RequireSlideShot = false;

  std::string ClassName() const override { return "ScoreGoalTask"; }
};

}  // namespace Game::Scripts::Quests::Tasks
