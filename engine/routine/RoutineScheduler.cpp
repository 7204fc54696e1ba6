/*
 * Runs coroutines cooperatively: each started routine becomes a task with a stack of nested
 * routines, whose top one runs until it yields a wait. Step drives that stack, Park records the
 * wait on the task, and the resume passes use IsDue to pick the tasks to go on with. Ending or
 * stopping a task only marks it; a depth counter puts off its removal until the outermost start or
 * pass is over.
 */
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/ExceptionText.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Frame times are sums of floating-point deltas; a wait of 0.5 s at 60 fps is due on frame 30, not 31.
constexpr double kClockSlack = 1e-6;

}  // namespace

RoutineScheduler::RoutineScheduler() = default;
RoutineScheduler::~RoutineScheduler() = default;

// The task sits behind a unique_ptr, so the reference stays good when the first step starts
// further routines and the list reallocates. The id is read before RemoveFinished, which may
// destroy the task.
RoutineScheduler::Id RoutineScheduler::Start(Handle host, Routine routine) {
  auto task = std::make_unique<Task>();
  task->id = nextId_++;
  task->host = host;
  task->stack.push_back(std::move(routine));
  Task& started = *task;
  tasks_.push_back(std::move(task));
  ++resumeDepth_;
  Step(started);
  --resumeDepth_;
  Id id = started.finished ? 0 : started.id;
  if (resumeDepth_ == 0) RemoveFinished();
  return id;
}

// Ids start at 1, so the 0 that Start returns for a routine that ended at once matches no task
// here.
void RoutineScheduler::Stop(Id id) {
  for (auto& task : tasks_)
    if (task->id == id && !task->finished) Finish(*task);
  if (resumeDepth_ == 0) RemoveFinished();
}

void RoutineScheduler::StopAll(Handle host) {
  for (auto& task : tasks_)
    if (task->host == host && !task->finished) Finish(*task);
  if (resumeDepth_ == 0) RemoveFinished();
}

bool RoutineScheduler::IsRunning(Id id) const {
  return std::any_of(tasks_.begin(), tasks_.end(), [id](const auto& task) { return task->id == id && !task->finished; });
}

size_t RoutineScheduler::Count() const {
  return static_cast<size_t>(
      std::count_if(tasks_.begin(), tasks_.end(), [](const auto& task) { return !task->finished; }));
}

// This phase stands for the scaled, real-time and conditional waits too, which IsDue tells apart.
void RoutineScheduler::ResumeFrame() {
  ResumePhase(WaitKind::NextFrame);
}

void RoutineScheduler::ResumeFixedStep() { ResumePhase(WaitKind::FixedStep); }

void RoutineScheduler::ResumeEndOfFrame() { ResumePhase(WaitKind::EndOfFrame); }

bool RoutineScheduler::IsDue(const Task& task, WaitKind phase) const {
  // These two phases skip the frame check below, so a routine that yields WaitForFixedUpdate can
  // resume in a later physics step of the same frame.
  if (phase == WaitKind::FixedStep) return task.wait == WaitKind::FixedStep;
  if (phase == WaitKind::EndOfFrame) return task.wait == WaitKind::EndOfFrame;
  // Frame waits never resume in the frame that yielded them.
  if (task.yieldedFrame >= Time::FrameCount()) return false;
  switch (task.wait) {
    case WaitKind::NextFrame: return true;
    case WaitKind::ScaledTime: return Time::TimeSinceStartAsDouble() + kClockSlack >= task.resumeAt;
    case WaitKind::RealTime: return Time::RealtimeSinceStartupAsDouble() + kClockSlack >= task.resumeAt;
    case WaitKind::Condition: return !task.condition || task.condition();
    case WaitKind::EndOfFrame:
    case WaitKind::FixedStep: return false;
  }
  return false;
}

void RoutineScheduler::ResumePhase(WaitKind phase) {
  ++resumeDepth_;
  // Routines started during this pass ran their first step already; they wait for the next pass.
  const size_t count = tasks_.size();
  // Goes by index because a step may append to the list; it cannot shrink meanwhile, as removal
  // waits for depth 0.
  for (size_t i = 0; i < count; ++i) {
    Task& task = *tasks_[i];
    // A task is met running when a step itself sets off a pass; its coroutine is not suspended
    // then and must not be resumed.
    if (task.finished || task.running) continue;
    if (!IsLive(task.host)) {
      Finish(task);
      continue;
    }
    if (IsDue(task, phase)) Step(task);
  }
  --resumeDepth_;
  if (resumeDepth_ == 0) RemoveFinished();
}

// Example: A yields routine B, so B is pushed and runs at once; B yields NextFrame and the task
// parks. In a later pass B ends and is popped, and A goes on in that same pass.
void RoutineScheduler::Step(Task& task) {
  task.running = true;
  while (!task.finished) {
    Routine& top = task.stack.back();
    bool yielded = false;
    std::exception_ptr error;
    try {
      yielded = top.MoveNext();
    } catch (...) {
      error = std::current_exception();
    }
    if (task.finished) break;  // stopped from inside its own step
    if (error || !yielded) {
      // Copied, because the pop destroys the routine that holds the string.
      std::string kind = top.Kind();
      task.stack.pop_back();
      if (task.stack.empty()) {
        if (error) Log::Error("Routine " + kind + " failed and was stopped: " + ExceptionText(error));
        Finish(task);
        break;
      }
      // The parent resumes at once; a failed nested routine throws at the parent's co_yield.
      if (error) task.stack.back().ThrowAtResume(error);
      continue;
    }
    YieldInstruction& instruction = top.Current().instruction;
    if (auto* nested = std::get_if<Routine>(&instruction)) {
      Routine child = std::move(*nested);
      // Growing the stack may move its elements, so top is stale from here on; the loop fetches it
      // anew.
      task.stack.push_back(std::move(child));
      continue;
    }
    Park(task, instruction);
    break;
  }
  task.running = false;
}

void RoutineScheduler::Park(Task& task, YieldInstruction& instruction) {
  task.yieldedFrame = Time::FrameCount();
  task.condition = nullptr;
  std::visit(
      [&task](auto& wait) {
        using T = std::decay_t<decltype(wait)>;
        if constexpr (std::is_same_v<T, NextFrame>) {
          task.wait = WaitKind::NextFrame;
        } else if constexpr (std::is_same_v<T, WaitForSeconds>) {
          task.wait = WaitKind::ScaledTime;
          task.resumeAt = Time::TimeSinceStartAsDouble() + wait.seconds;
        } else if constexpr (std::is_same_v<T, WaitForSecondsRealtime>) {
          task.wait = WaitKind::RealTime;
          task.resumeAt = Time::RealtimeSinceStartupAsDouble() + wait.seconds;
        } else if constexpr (std::is_same_v<T, WaitUntil>) {
          task.wait = WaitKind::Condition;
          task.condition = std::move(wait.condition);
        } else if constexpr (std::is_same_v<T, WaitForEndOfFrame>) {
          task.wait = WaitKind::EndOfFrame;
        } else if constexpr (std::is_same_v<T, WaitForFixedUpdate>) {
          task.wait = WaitKind::FixedStep;
        }
      },
      instruction);
}

void RoutineScheduler::Finish(Task& task) {
  if (!task.finished) ++finishedCount_;
  task.finished = true;
  task.condition = nullptr;
}

void RoutineScheduler::RemoveFinished() {
  if (finishedCount_ == 0) return;
  // A routine's frames are destroyed here, never while one of them is running, and only once the list holds
  // the rest: destroying a frame may stop other routines.
  std::vector<std::unique_ptr<Task>> finished;
  // Stable, so the remaining tasks keep their start order, which is also the order they resume in.
  auto split = std::stable_partition(tasks_.begin(), tasks_.end(), [](const auto& task) { return !task->finished; });
  for (auto it = split; it != tasks_.end(); ++it) finished.push_back(std::move(*it));
  tasks_.erase(split, tasks_.end());
  // Reset before the frames go: a destructor that stops another routine raises the count again and
  // re-enters this function, which then works on the trimmed list.
  finishedCount_ = 0;
  finished.clear();
}

}  // namespace engine
