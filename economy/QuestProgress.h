#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Game::Scripts::Models {

/// One daily quest and the player's progress on it.
struct QuestProgress {
  /// The quest's id, also the key of its text.
  std::string Id;
  /// The progress that completes the quest.
  uint32_t TargetValue = 0;
  /// The progress made.
  uint32_t Progress = 0;
  /// Coins paid when the reward is claimed.
  uint32_t Reward = 0;
  /// Whether the reward was paid.
  bool IsClaimed = false;

  /// Whether the progress has reached the target.
  bool IsCompleted() const { return Progress >= TargetValue; }
};

/// The player's set of daily quests.
struct DailyQuest {
  /// The quests, in drawing order.
  std::vector<QuestProgress> Quests;
};

}  // namespace Game::Scripts::Models
