#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/routine/Routine.h"

namespace engine {

/// Runs the routines of every component. A routine advances once when started and again each time
/// what it yielded has completed; it is dropped when its host is destroyed. A step that throws is
/// logged at error level and ends its routine.
class RoutineScheduler {
 public:
  using Id = uint64_t;

  RoutineScheduler();
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  /// Starts a routine hosted by the object behind host and runs its first step now; 0 when it ended at once.
  Id Start(Handle host, Routine routine);
  /// Stops one routine; it never resumes again.
  void Stop(Id id);
  /// Stops every routine of the host.
  void StopAll(Handle host);
  bool IsRunning(Id id) const;
  /// Live routines, for leak reports and benchmarks.
  size_t Count() const;

  /// After the frame's updates: next-frame, timed and conditional waits.
  void ResumeFrame();
  /// After each physics step: fixed-update waits.
  void ResumeFixedStep();
  /// After drawing: end-of-frame waits.
  void ResumeEndOfFrame();

 private:
  enum class WaitKind { NextFrame, ScaledTime, RealTime, Condition, EndOfFrame, FixedStep };

  struct Task {
    Id id = 0;
    Handle host;
    std::vector<Routine> stack;
    WaitKind wait = WaitKind::NextFrame;
    double resumeAt = 0.0;
    int64_t yieldedFrame = 0;
    std::function<bool()> condition;
    bool running = false;
    bool finished = false;
  };

  void Step(Task& task);
  void Park(Task& task, YieldInstruction& instruction);
  bool IsDue(const Task& task, WaitKind phase) const;
  void ResumePhase(WaitKind phase);
  void Finish(Task& task);
  void RemoveFinished();

  std::vector<std::unique_ptr<Task>> tasks_;
  /// Tasks finished since they were last removed: most passes finish none and have nothing to remove.
  size_t finishedCount_ = 0;
  Id nextId_ = 1;
  int resumeDepth_ = 0;
};

}  // namespace engine
