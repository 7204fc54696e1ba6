#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "engine/core/Engine.h"

namespace engine {

/// Hands work from SDK threads to the main loop: actions posted from any thread run on the main thread, in the
/// order posted, at the start of a frame (the input phase, before anything of the game updates).
class MainThreadDispatcher {
 public:
  /// A thread's way to post. It outlives the dispatcher safely: what is posted after the dispatcher is gone is
  /// dropped. Copyable; any number of threads may post through copies at once.
  class Poster {
   public:
    Poster() = default;
    /// Queues the action for the main loop; false (and dropped) once the dispatcher is gone or for an empty one.
    bool Post(std::function<void()> action) const;

   private:
    friend class MainThreadDispatcher;
    struct Queue;
    explicit Poster(std::shared_ptr<Queue> queue) : queue_(std::move(queue)) {}
    std::shared_ptr<Queue> queue_;
  };

  /// Drains at the input phase of every frame of the engine, which must outlive the dispatcher. Becomes current.
  explicit MainThreadDispatcher(Engine& engine);
  /// Stops draining; actions still queued are dropped (and logged), later posts too.
  ~MainThreadDispatcher();
  MainThreadDispatcher(const MainThreadDispatcher&) = delete;
  MainThreadDispatcher& operator=(const MainThreadDispatcher&) = delete;

  /// The dispatcher of the running program, or null. Main thread only; threads keep a Poster.
  static MainThreadDispatcher* Current();

  /// A poster for a thread to keep.
  Poster GetPoster() const { return Poster(queue_); }
  /// Queues the action from any thread.
  void Post(std::function<void()> action) const { GetPoster().Post(std::move(action)); }
  /// Runs, on the main thread, every action queued before the call; what they post waits for the next drain.
  /// An action that throws is logged and the rest still run. Returns how many ran.
  size_t Drain();
  /// Actions waiting.
  size_t Pending() const;

 private:
  Engine& engine_;
  std::shared_ptr<Poster::Queue> queue_;
  Engine::HookId hook_ = 0;
};

}  // namespace engine
