/*
 * Carries actions from other threads to the main loop through a mutex-guarded queue. The
 * dispatcher and its posters share ownership of the queue, so a poster left behind finds it closed
 * rather than destroyed. An input-phase hook calls Drain, which takes the queued actions out and
 * runs them without the lock.
 */
#include "engine/sdk/MainThreadDispatcher.h"

#include <exception>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/ExceptionText.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

MainThreadDispatcher* current = nullptr;

}  // namespace

struct MainThreadDispatcher::Poster::Queue {
  std::mutex mutex;
  std::vector<std::function<void()>> actions;
  bool open = true;
};

bool MainThreadDispatcher::Poster::Post(std::function<void()> action) const {
  // A default-constructed poster has no queue and refuses everything.
  if (!queue_ || !action) return false;
  std::lock_guard lock(queue_->mutex);
  if (!queue_->open) return false;
  queue_->actions.push_back(std::move(action));
  return true;
}

MainThreadDispatcher::MainThreadDispatcher(Engine& engine)
    : engine_(engine), queue_(std::make_shared<Poster::Queue>()) {
  if (current != nullptr) Log::Error("A second main-thread dispatcher was created; the newest one is now current.");
  current = this;
  hook_ = engine_.AddHook(FramePhase::Input, [this] { Drain(); });
}

MainThreadDispatcher::~MainThreadDispatcher() {
  engine_.RemoveHook(hook_);
  size_t dropped = 0;
  {
    std::lock_guard lock(queue_->mutex);
    // Closing and clearing under one lock means a racing post is either counted as dropped or
    // returns false.
    queue_->open = false;
    dropped = queue_->actions.size();
    queue_->actions.clear();
  }
  if (dropped > 0)
    Log::Info("The main-thread dispatcher stopped with " + std::to_string(dropped) + " action(s) not run.");
  if (current == this) current = nullptr;
}

MainThreadDispatcher* MainThreadDispatcher::Current() { return current; }

size_t MainThreadDispatcher::Drain() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(queue_->mutex);
    // Running from a separate batch lets an action post again without deadlocking or extending
    // this drain.
    batch.swap(queue_->actions);
  }
  for (std::function<void()>& action : batch) {
    try {
      action();
    } catch (...) {
      Log::Error("An action handed to the main thread failed: " + ExceptionText(std::current_exception()));
    }
  }
  const size_t ran = batch.size();
  // Hand the buffer back so a steady stream of posts does not allocate every frame.
  batch.clear();
  std::lock_guard lock(queue_->mutex);
  // Swapping when new actions have arrived would move them into the dying batch and lose them.
  if (queue_->actions.empty()) queue_->actions.swap(batch);
  return ran;
}

size_t MainThreadDispatcher::Pending() const {
  std::lock_guard lock(queue_->mutex);
  return queue_->actions.size();
}

}  // namespace engine
