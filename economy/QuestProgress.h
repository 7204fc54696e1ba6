#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/DateTime.h"
#include "engine/base/Event.h"
#include "framework/utility/JsonDateTime.h"

namespace Game::Scripts::Quests::Tasks {
class TaskBase;
}

namespace Game::Scripts::Models {

/// A task and the player's progress on it. Records are shared: the daily set owns them and the handler of their
/// task type advances them while they are active.
class TaskProgress {
 public:
  TaskProgress() = default;
  TaskProgress(std::shared_ptr<Quests::Tasks::TaskBase> task, uint32_t progress);
  virtual ~TaskProgress() = default;
  TaskProgress(const TaskProgress&) = delete;
  TaskProgress& operator=(const TaskProgress&) = delete;

  /// Raised with the record and its previous progress each time the progress changes.
  engine::EventView<TaskProgress&, uint32_t> ProgressMade() { return progressMade_.View(); }

  /// What is to be done; every record read or drawn has one.
  std::shared_ptr<Quests::Tasks::TaskBase> Task;
  /// Progress made; it may pass the target, displays clamp it.
  uint32_t Progress = 0;

  /// The progress shown.
  virtual uint32_t DisplayProgress() const { return Progress; }
  /// The target shown: the task's target, 0 without a task.
  virtual uint32_t DisplayTarget() const;
  /// Raises ProgressMade with this record and oldProgress.
  virtual void FireProgressMade(uint32_t oldProgress);
  /// Whether the progress has reached the target; a target of 0 is reached at once.
  bool IsCompleted() const { return Progress >= DisplayTarget(); }

 private:
  engine::Event<TaskProgress&, uint32_t> progressMade_;
};

/// One daily quest: its task and progress, the id that also names its text, its reward and whether it was paid.
class QuestProgress : public TaskProgress {
 public:
  /// No task, progress 0, not claimed; the save's reader fills it in.
  QuestProgress() = default;
  QuestProgress(std::shared_ptr<Quests::Tasks::TaskBase> task, std::string id, uint32_t reward, uint32_t progress,
                engine::DateTime expiresOn, bool isClaimed);
  /// Expires at the far end of 32-bit time and is not claimed.
  QuestProgress(std::shared_ptr<Quests::Tasks::TaskBase> task, std::string id, uint32_t reward, uint32_t progress);

  /// The quest's id, also the key of its text.
  std::string Id;
  /// Stored and saved only; the daily set's expiry is the one that counts.
  engine::DateTime ExpiresOn;
  /// The reward was paid.
  bool IsClaimed = false;
  /// Coins paid when the reward is claimed.
  uint32_t Reward = 0;

  /// "PlayMatch(3) Reward: 200, PlayMatchTask": task type, target, reward and task class.
  std::string ToString() const;
};

/// The player's set of daily quests. Copies share the quest records.
struct DailyQuest {
  /// The quests, in drawing order.
  std::vector<std::shared_ptr<QuestProgress>> Quests;
  /// When the set runs out, as a UTC file time.
  Helpers::JsonDateTime ExpiresOn;
  /// Always false; nothing sets it.
  bool IsClaimed = false;

  DailyQuest() = default;
  DailyQuest(std::vector<std::shared_ptr<QuestProgress>> quests, engine::DateTime expiresOn, bool isClaimed);

  /// The quests whose progress has reached their target.
  int CompletedQuestCount() const;
  /// The completed quests whose reward is not yet paid.
  int UnclaimedRewardCount() const;
  /// Whether the expiry lies before the engine clock's current UTC time.
  bool IsExpired() const;
  /// Whether every quest is completed; true for an empty set.
  bool IsCompleted() const;
};

}  // namespace Game::Scripts::Models
