#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

/// The thread of a simulated SDK: runs each scheduled task once it is due (steady clock), the earliest first and,
/// among tasks due together, in the order they were scheduled, one at a time. Tasks may schedule more. Owned by the
/// SDK it serves, declared after everything its tasks touch, so it is stopped and joined first.
class SdkWorker {
 public:
  using Clock = std::chrono::steady_clock;

  SdkWorker();
  /// Stops the worker.
  ~SdkWorker();
  SdkWorker(const SdkWorker&) = delete;
  SdkWorker& operator=(const SdkWorker&) = delete;

  /// Runs the task on the worker once due; dropped after Stop. Any thread.
  void Schedule(Clock::time_point due, std::function<void()> task);
  /// Runs the task on the worker after the delay.
  void ScheduleAfter(Clock::duration delay, std::function<void()> task) { Schedule(Clock::now() + delay, std::move(task)); }
  /// Runs every waiting task at once, whatever its due time, and returns when the worker has run them all, those
  /// they schedule included (test script). Not from the worker itself.
  void DeliverPending();
  /// Drops what is not run yet and joins the thread after the running task; later schedules are dropped. Idempotent.
  void Stop();
  /// Whether the caller runs on the worker's thread.
  bool IsWorkerThread() const { return std::this_thread::get_id() == thread_.get_id(); }

 private:
  struct Task {
    Clock::time_point due;
    std::function<void()> run;
  };

  void Loop();

  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Task> tasks_;
  bool running_ = false;
  bool hurry_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace engine
