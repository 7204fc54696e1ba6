#pragma once

#include <cstdint>

namespace Game::Scripts::Quests::Events {

/// What a task handler hands to its rules when a game event arrives.
struct TaskEvent {
  virtual ~TaskEvent() = default;
};

/// A plain amount of progress.
struct BasicTaskEvent : TaskEvent {
  explicit BasicTaskEvent(uint32_t increment) : ProgressIncrement(increment) {}
  /// The progress every task of the handler gains.
  uint32_t ProgressIncrement = 0;
};

/// A finished match.
struct PlayMatchEvent : TaskEvent {
  PlayMatchEvent(bool win, uint32_t streak) : Win(win), Streak(streak) {}
  /// The player won it.
  bool Win = false;
  /// The quest win streak, this match counted.
  uint32_t Streak = 0;
};

/// The outcome of the result screen's way out.
struct GameOverResultEvent : TaskEvent {
  explicit GameOverResultEvent(bool streakLost) : StreakLost(streakLost) {}
  /// The win streak was lost.
  bool StreakLost = false;
};

/// Goals of the player's shooter.
struct ScoreGoalTaskEvent : TaskEvent {
  explicit ScoreGoalTaskEvent(uint32_t goalCount) : GoalCount(goalCount) {}
  /// The goals scored.
  uint32_t GoalCount = 0;
};

}  // namespace Game::Scripts::Quests::Events
