#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "economy/TaskBase.h"
#include "engine/base/Event.h"
#include "framework/log/QelLog.h"

namespace Game::Scripts::Models {
class TaskProgress;
}
namespace Game::Scripts::Quests::Events {
struct TaskEvent;
}

namespace Game::Scripts::Quests::Handlers {

/// Advances the active progress records of one task type from the game events it follows. It follows them from
/// Initialize to Dispose (or its end); a record is active from AddTask until RemoveTask.
class BaseTaskHandler {
 public:
  virtual ~BaseTaskHandler() = default;
  BaseTaskHandler(const BaseTaskHandler&) = delete;
  BaseTaskHandler& operator=(const BaseTaskHandler&) = delete;

  /// Raised with a record and its previous progress each time a game event advanced it.
  engine::EventView<Models::TaskProgress&, uint32_t> TaskProgessMade() { return taskProgessMade_.View(); }
  /// Raised after a game event was handed to a non-empty list of records.
  engine::EventView<> TasksProcessed() { return tasksProcessed_.View(); }

  /// The task type whose records it takes.
  virtual Tasks::TaskType AllowedTaskType() const = 0;
  /// Starts following the game events with an empty list.
  virtual void Initialize();
  /// Stops following the game events.
  virtual void Dispose();

  /// Takes the record when its task is of the allowed type; false otherwise.
  bool AddTask(std::shared_ptr<Models::TaskProgress> taskProgress);
  /// Lets the record go; false when its type differs or it was not active.
  bool RemoveTask(const Models::TaskProgress& taskProgress);
  /// The records it advances, in the order they were added.
  const std::vector<std::shared_ptr<Models::TaskProgress>>& ActiveTaskProgresses() const { return active_; }

  /// Gives every active record, last to first, the increment its rule decides; then raises TasksProcessed.
  void IncrementTaskProgresses(const Events::TaskEvent& e);
  /// Resets, last to first, every active record its fail rule picks.
  void CheckFails(const Events::TaskEvent& e);

 protected:
  explicit BaseTaskHandler(std::string name);

  virtual void RegisterToEvents() = 0;
  virtual void UnregisterFromEvents() = 0;
  /// The event's increment when it is a BasicTaskEvent, else 0.
  virtual uint32_t DecideProgressIncrement(const Events::TaskEvent& e, const Models::TaskProgress& t);
  /// No fail rule by default.
  virtual bool DecideFail(const Events::TaskEvent& e, const Models::TaskProgress& t);
  /// Back to 0; the record raises its own ProgressMade.
  virtual void Failed(Models::TaskProgress& t);

  Qelvane::Plugins::QelLog::QelLog Log;

 private:
  engine::Event<Models::TaskProgress&, uint32_t> taskProgessMade_;
  engine::Event<> tasksProcessed_;
  std::vector<std::shared_ptr<Models::TaskProgress>> active_;
};

}  // namespace Game::Scripts::Quests::Handlers
