/*
 * Runs timed tasks one by one on a single thread. Callers put tasks in a list under the mutex, and
 * Loop takes out the earliest; one condition variable carries every change of state, both to the
 * worker and to DeliverPending.
 */
#include "engine/sdk/SdkWorker.h"

#include <algorithm>
#include <utility>

namespace engine {

// The thread member is declared last, so the mutex, list and flags exist before Loop uses them.
SdkWorker::SdkWorker() : thread_([this] { Loop(); }) {}

SdkWorker::~SdkWorker() { Stop(); }

void SdkWorker::Schedule(Clock::time_point due, std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    tasks_.push_back({due, std::move(task)});
  }
  changed_.notify_all();
}

void SdkWorker::DeliverPending() {
  std::unique_lock lock(mutex_);
  hurry_ = true;
  changed_.notify_all();
  // The running task has already left the list, so an empty list alone would not mean finished.
  changed_.wait(lock, [this] { return stopping_ || (tasks_.empty() && !running_); });
  hurry_ = false;
}

void SdkWorker::Stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    tasks_.clear();
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void SdkWorker::Loop() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (tasks_.empty()) {
      changed_.wait(lock);
      continue;
    }
    // The earliest due task; among equals the first scheduled.
    auto next = std::min_element(tasks_.begin(), tasks_.end(), [](const Task& a, const Task& b) { return a.due < b.due; });
    if (!hurry_ && next->due > Clock::now()) {
      // A copy: the wait reads the time while other threads may add tasks and move the list.
      const Clock::time_point due = next->due;
      changed_.wait_until(lock, due);
      continue;
    }
    std::function<void()> run = std::move(next->run);
    tasks_.erase(next);
    running_ = true;
    // Unlocked so that the task can call Schedule without deadlock.
    lock.unlock();
    run();
    lock.lock();
    running_ = false;
    changed_.notify_all();
  }
}

}  // namespace engine
