/*
 * Keeps the progress records of one task type and advances or resets them when a task event is
 * passed in. IncrementTaskProgresses and CheckFails ask the virtual Decide methods about each
 * record, so a derived handler changes the rule without touching the loops. Both loops walk a copy
 * of the list, whose shared pointers keep a record alive even if a listener removes it meanwhile.
 */
#include "economy/BaseTaskHandler.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "economy/QuestProgress.h"
#include "economy/TaskEvents.h"

namespace Game::Scripts::Quests::Handlers {

using Models::TaskProgress;

BaseTaskHandler::BaseTaskHandler(std::string name) : Log(std::move(name), Qelvane::Plugins::QelLog::DebugLevels::Info) {}

void BaseTaskHandler::Initialize() {
  // Cleared before registering, so an event raised during registration finds no records from an
  // earlier run.
  active_.clear();
  RegisterToEvents();
}

void BaseTaskHandler::Dispose() { UnregisterFromEvents(); }

bool BaseTaskHandler::AddTask(std::shared_ptr<TaskProgress> taskProgress) {
  if (!taskProgress || !taskProgress->Task || taskProgress->Task->Type != AllowedTaskType()) return false;
  active_.push_back(std::move(taskProgress));
  return true;
}

bool BaseTaskHandler::RemoveTask(const TaskProgress& taskProgress) {
  if (!taskProgress.Task || taskProgress.Task->Type != AllowedTaskType()) return false;
  // Compares addresses, so a different record of the same task stays active.
  auto found = std::find_if(active_.begin(), active_.end(), [&](const auto& t) { return t.get() == &taskProgress; });
  if (found == active_.end()) return false;
  active_.erase(found);
  return true;
}

void BaseTaskHandler::IncrementTaskProgresses(const Events::TaskEvent& e) {
  // Listeners may add or remove records while they hear of progress; this event goes to the records it found.
  const std::vector<std::shared_ptr<TaskProgress>> records = active_;
  for (auto it = records.rbegin(); it != records.rend(); ++it) {
    TaskProgress& t = **it;
    const uint32_t increment = DecideProgressIncrement(e, t);
    if (increment == 0) continue;
    const uint32_t old = t.Progress;
    // Tests the room left before adding, because unsigned addition would wrap: 4294967290 plus 10
    // stops at 4294967295 instead of becoming 4.
    t.Progress = old > std::numeric_limits<uint32_t>::max() - increment ? std::numeric_limits<uint32_t>::max()
                                                                         : old + increment;
    // The record's own listeners hear first, then the handler's; both can read the new progress
    // from the record.
    t.FireProgressMade(old);
    taskProgessMade_.Raise(t, old);
  }
  // Depends on the copied list, so it is raised even when every increment was 0.
  if (!records.empty()) tasksProcessed_.Raise();
}

void BaseTaskHandler::CheckFails(const Events::TaskEvent& e) {
  const std::vector<std::shared_ptr<TaskProgress>> records = active_;
  for (auto it = records.rbegin(); it != records.rend(); ++it)
    if (DecideFail(e, **it)) Failed(**it);
}

uint32_t BaseTaskHandler::DecideProgressIncrement(const Events::TaskEvent& e, const TaskProgress& t) {
  static_cast<void>(t);
  const auto* basic = dynamic_cast<const Events::BasicTaskEvent*>(&e);
  return basic != nullptr ? basic->ProgressIncrement : 0;
}

bool BaseTaskHandler::DecideFail(const Events::TaskEvent& e, const TaskProgress& t) {
  static_cast<void>(e);
  static_cast<void>(t);
  return false;
}

void BaseTaskHandler::Failed(TaskProgress& t) {
  const uint32_t old = t.Progress;
  t.Progress = 0;
  t.FireProgressMade(old);
}

}  // namespace Game::Scripts::Quests::Handlers
